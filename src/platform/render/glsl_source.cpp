// Version lines, precision defaults and the shared-subset check.
#include "platform/render/glsl_source.h"

#include <cctype>

namespace hm {

namespace {

// Lets one shader body serve both desktop GL 3.3 and ES 3.0. PrepareShaderSource puts the
// dialect's preamble in front of the body, while SharedSubsetProblem scans a body for words that
// do not belong in the shared subset. The two are independent: preparing a source does not run the
// check.
bool IsWordChar(char c) {
    // The cast is needed because std::isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whole-word search that skips // and /* */ comments, so a comment may name what it avoids.
bool HasWord(std::string_view text, std::string_view word) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "//") == 0) {
            const std::size_t end = text.find('\n', i);
            i = end == std::string_view::npos ? text.size() : end;
            continue;
        }
        if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 2;
            continue;
        }
        // Both neighbours must be non-word characters, so "texture2D" is not found inside
        // "texture2DArray".
        if (text.compare(i, word.size(), word) == 0 && (i == 0 || !IsWordChar(text[i - 1])) &&
            (i + word.size() >= text.size() || !IsWordChar(text[i + word.size()])))
            return true;
        ++i;
    }
    return false;
}

} // namespace

std::string PrepareShaderSource(std::string_view body, ShaderStage stage, GlslDialect dialect) {
    std::string out;
    // The version line has to come first, because GLSL allows only comments and white space before
    // it.
    if (dialect == GlslDialect::Desktop330) {
        out = "#version 330 core\n";
    } else {
        out = "#version 300 es\n"
              "#define HM_GLSL_ES 1\n";
        // Vertex shaders default to highp; fragment shaders have no float default at all.
        if (stage == ShaderStage::Fragment)
            out += "precision highp float;\n";
        // ES gives sampler2DArray no default precision, so a shader using one would not compile
        // without this.
        out += "precision highp int;\n"
               "precision highp sampler2DArray;\n";
    }
    // Restarts the numbering after the preamble, so compiler messages count lines from the start
    // of the body.
    out += "#line 1\n";
    out += body;
    if (!body.empty() && body.back() != '\n')
        out += '\n';
    return out;
}

std::string SharedSubsetProblem(std::string_view body) {
    // The plain search also catches the text inside comments, which HasWord skips.
    if (HasWord(body, "#version") || body.find("#version") != std::string_view::npos)
        return "has its own #version line; the preprocessor adds it";
    struct Banned {
        std::string_view Word;
        std::string_view Reason;
    };
    static constexpr Banned BANNED[] = {
        {"gl_FragColor", "gl_FragColor is gone in both dialects; declare an out variable"},
        {"gl_FragData", "gl_FragData is gone in both dialects; declare an out variable"},
        {"texture2D", "texture2D is legacy; use texture()"},
        {"texture2DArray", "texture2DArray is legacy; use texture()"},
        {"attribute", "attribute is legacy; use in with layout(location)"},
        {"varying", "varying is legacy; use in/out"},
        {"precision", "precision statements belong to the preamble"},
        {"double", "ES has no double"},
        {"dvec2", "ES has no double vectors"},
        {"dvec3", "ES has no double vectors"},
        {"dvec4", "ES has no double vectors"},
        {"sampler1D", "ES has no 1D textures"},
        {"noperspective", "ES has no noperspective"},
    };
    // The first match in table order decides the reason, not the first in the shader. An empty
    // result means that no listed word was found.
    for (const Banned& banned : BANNED) {
        if (HasWord(body, banned.Word))
            return std::string(banned.Reason);
    }
    return {};
}

} // namespace hm
