// ShaderProgram: compile, link, uniform lookup.
#include "platform/render/shader_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/render/gl_api.h"

namespace hm {

namespace {

// Compiles a vertex and a fragment stage, links them into one program and sets its uniforms by
// name. Create passes each body through PrepareShaderSource and Compile, and wraps the program in
// a ShaderProgram only once linking has succeeded; a failure returns null with the driver's log in
// the error. The Set overloads find locations through Uniform's cache but write to the program
// currently in use, so Use must come first.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL reports length 0 when there is no log; at least one zero byte keeps the buffer a valid
    // empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return std::string(text.data());
}

// Link errors are stored on the program object, not on its shaders, and need their own pair of
// queries.
std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return std::string(text.data());
}

// Returns 0 on failure, which GL never uses as a shader's name, and fills `log` only then. The
// caller owns a shader that is returned.
GLuint Compile(GLenum type, const std::string& source, std::string& log) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader object, so it is copied out before the delete.
        log = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (_program != 0)
        glDeleteProgram(_program);
}

std::unique_ptr<ShaderProgram> ShaderProgram::Create(std::string_view name,
                                                     std::string_view vertexBody,
                                                     std::string_view fragmentBody,
                                                     GlslDialect dialect, std::string& error) {
    std::string log;
    const GLuint vertex = Compile(
        GL_VERTEX_SHADER, PrepareShaderSource(vertexBody, ShaderStage::Vertex, dialect), log);
    if (vertex == 0) {
        error = std::string(name) + " vertex shader: " + log;
        return nullptr;
    }
    const GLuint fragment = Compile(
        GL_FRAGMENT_SHADER, PrepareShaderSource(fragmentBody, ShaderStage::Fragment, dialect), log);
    if (fragment == 0) {
        // The vertex stage has already compiled and nothing owns it yet, so this early exit must
        // free it.
        glDeleteShader(vertex);
        error = std::string(name) + " fragment shader: " + log;
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it when the program goes. Doing so
    // before the status check covers both outcomes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(name) + " link: " + ProgramLog(program);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(std::string(name), program));
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

// Locations are fixed once a program is linked, so each name is asked of the driver once. A name
// the program lacks is cached as -1, and the glUniform calls silently ignore that location.
int ShaderProgram::Uniform(std::string_view name) const {
    const std::string key(name);
    if (const auto found = _uniforms.find(key); found != _uniforms.end())
        return found->second;
    const int location = glGetUniformLocation(_program, key.c_str());
    _uniforms.emplace(key, location);
    return location;
}

// Samplers take this overload too, since GL sets them to a texture unit's index as an integer.
void ShaderProgram::Set(std::string_view name, int value) const {
    glUniform1i(Uniform(name), value);
}
void ShaderProgram::Set(std::string_view name, float value) const {
    glUniform1f(Uniform(name), value);
}
void ShaderProgram::Set(std::string_view name, const Vec2& value) const {
    glUniform2fv(Uniform(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(std::string_view name, const Vec3& value) const {
    glUniform3fv(Uniform(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(std::string_view name, const Vec4& value) const {
    glUniform4fv(Uniform(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(std::string_view name, const Mat4& value) const {
    // GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace hm
