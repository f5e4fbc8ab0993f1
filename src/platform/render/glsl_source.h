// Shader text kept in the subset that both desktop OpenGL 3.3 and OpenGL ES 3.0 accept; the
// version line and the precision defaults are added here for the context in use.
#pragma once

#include <string>
#include <string_view>

namespace hm {

enum class GlslDialect {
    Desktop330, // "#version 330 core"
    Es300,      // "#version 300 es", for the web build
};

enum class ShaderStage { Vertex, Fragment };

// The full text handed to the compiler: version line, precision defaults (ES fragment shaders
// have none for floats), a HM_GLSL_ES define, then `body` unchanged. Line numbers in compiler
// messages are kept equal to the body's own with a #line directive.
std::string PrepareShaderSource(std::string_view body, ShaderStage stage, GlslDialect dialect);

// Empty when `body` stays within the shared subset, else the first problem: a #version line
// of its own, or a construct only one of the two dialects has (gl_FragColor, texture2D,
// attribute/varying, `precision` outside the preamble...). Catches a desktop-only shader before
// the web build does.
std::string SharedSubsetProblem(std::string_view body);

} // namespace hm
