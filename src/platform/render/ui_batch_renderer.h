// UiBatchRenderer: draws a UiDrawList with one buffer upload and one draw call per command.
#pragma once

#include <memory>
#include <string>

#include "platform/math/math.h"
#include "platform/render/glsl_source.h"
#include "platform/render/render_stats.h"
#include "platform/render/shader_program.h"

namespace hm {

class Texture2D;
class UiDrawList;

class UiBatchRenderer {
public:
    ~UiBatchRenderer();
    UiBatchRenderer(const UiBatchRenderer&) = delete;
    UiBatchRenderer& operator=(const UiBatchRenderer&) = delete;

    // Needs a current GL context; null and the shader's error when it does not compile.
    static std::unique_ptr<UiBatchRenderer> Create(GlslDialect dialect, std::string& error);

    // Draws over whatever the bound framebuffer holds. `targetSize` is the framebuffer in
    // pixels and `pixelsPerUnit` the canvas scale (framebuffer pixels per interface unit): the
    // list is in interface units, so the same list fits any screen density.
    void Draw(const UiDrawList& list, const Texture2D& atlas, const Texture2D& font,
              glm::ivec2 targetSize, float pixelsPerUnit = 1.0f);
    // Not owned; null counts nothing. Each list drawn is one interface batch, each of its
    // commands one draw call.
    void SetStats(RenderStats* stats) { _stats = stats; }

private:
    UiBatchRenderer() = default;

    std::unique_ptr<ShaderProgram> _shader;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    RenderStats* _stats = nullptr;
};

} // namespace hm
