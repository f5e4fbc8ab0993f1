// ShaderProgram: one linked vertex + fragment program, with the compiler's messages on failure.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math/math.h"
#include "platform/render/glsl_source.h"

namespace hm {

class ShaderProgram {
public:
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Needs a current GL context. On failure returns null and sets `error` to
    // "<name> <stage>: <compiler log>" so the broken shader is named.
    static std::unique_ptr<ShaderProgram> Create(std::string_view name, std::string_view vertexBody,
                                                 std::string_view fragmentBody, GlslDialect dialect,
                                                 std::string& error);

    void Use() const;
    unsigned Id() const { return _program; }
    const std::string& Name() const { return _name; }

    // -1 when the program has no such active uniform (the compiler may drop unused ones);
    // setting -1 is a no-op in GL, so callers need not check.
    int Uniform(std::string_view name) const;
    void Set(std::string_view name, int value) const;
    void Set(std::string_view name, float value) const;
    void Set(std::string_view name, const Vec2& value) const;
    void Set(std::string_view name, const Vec3& value) const;
    void Set(std::string_view name, const Vec4& value) const;
    void Set(std::string_view name, const Mat4& value) const;

private:
    ShaderProgram(std::string name, unsigned program) : _name(std::move(name)), _program(program) {}

    std::string _name;
    unsigned _program = 0;
    mutable std::unordered_map<std::string, int> _uniforms;
};

} // namespace hm
