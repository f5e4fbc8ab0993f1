// The shader preprocessor and the shared desktop/ES subset check.
#include <gtest/gtest.h>

#include "platform/render/glsl_source.h"
#include "platform/render/shader_sources.h"

namespace hm {
namespace {

// Checks shader text without a GL context: PrepareShaderSource must put the right version and
// precision lines before a body, and SharedSubsetProblem must name a construct that does not fit
// both dialects. The last test runs that check over the built-in shaders.
std::string FirstLine(const std::string& text) {
    // Without a line break find gives npos, and substr then returns the whole text.
    return text.substr(0, text.find('\n'));
}

TEST(GlslSourceTest, EachDialectGetsItsVersionAndPrecision) {
    const std::string body = "void main() {}\n";
    const std::string desktop =
        PrepareShaderSource(body, ShaderStage::Fragment, GlslDialect::Desktop330);
    EXPECT_EQ(FirstLine(desktop), "#version 330 core");
    EXPECT_EQ(desktop.find("precision"), std::string::npos);

    const std::string esFragment =
        PrepareShaderSource(body, ShaderStage::Fragment, GlslDialect::Es300);
    EXPECT_EQ(FirstLine(esFragment), "#version 300 es");
    EXPECT_NE(esFragment.find("precision highp float;"), std::string::npos);
    EXPECT_NE(esFragment.find("precision highp sampler2DArray;"), std::string::npos);
    const std::string esVertex = PrepareShaderSource(body, ShaderStage::Vertex, GlslDialect::Es300);
    // GLSL ES already has a default float precision in vertex shaders, so only the fragment
    // preamble must state it.
    EXPECT_EQ(esVertex.find("precision highp float;"), std::string::npos);

    // The body follows a #line 1, so compiler messages point into the body's own lines.
    for (const std::string& text : {desktop, esFragment, esVertex}) {
        const std::size_t line = text.find("#line 1\n");
        ASSERT_NE(line, std::string::npos);
        EXPECT_EQ(text.substr(line + 8), body);
    }
}

TEST(GlslSourceTest, ConstructsOutsideTheSharedSubsetAreNamed) {
    // Expected is a piece of the message, not the whole of it: the precision case, for example,
    // must point to the preamble.
    const struct {
        const char* Body;
        const char* Expected;
    } cases[] = {
        {"#version 330 core\nvoid main() {}", "#version"},
        {"void main() { gl_FragColor = vec4(1.0); }", "gl_FragColor"},
        {"uniform sampler2D s; void main() { vec4 c = texture2D(s, vec2(0.0)); }", "texture2D"},
        {"attribute vec3 aPosition;", "attribute"},
        {"varying vec2 vUv;", "varying"},
        {"precision mediump float;", "preamble"},
        {"uniform double uTime;", "double"},
    };
    for (const auto& c : cases) {
        const std::string problem = SharedSubsetProblem(c.Body);
        EXPECT_NE(problem.find(c.Expected), std::string::npos)
            << c.Body << " -> \"" << problem << "\"";
    }
    // Words inside longer names and comments are fine.
    EXPECT_EQ(SharedSubsetProblem("// no gl_FragColor here\nin vec2 vVaryingUv;\nout vec4 c;"), "");
}

TEST(GlslSourceTest, BuiltInShadersStayInTheSharedSubset) {
    for (const ShaderSource& source : AllShaderSources()) {
        // An empty string means no problem was found, so a failure prints the offending construct
        // beside the shader's name.
        EXPECT_EQ(SharedSubsetProblem(source.Vertex), "") << source.Name << " vertex";
        EXPECT_EQ(SharedSubsetProblem(source.Fragment), "") << source.Name << " fragment";
    }
}

} // namespace
} // namespace hm
