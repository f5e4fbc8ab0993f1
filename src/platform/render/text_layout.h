// Text layout: lines, word wrapping and alignment of a UTF-8 text inside a rectangle, giving one
// quad per visible glyph.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/font_atlas.h"

namespace hm {

enum class TextHorizontal { Left, Center, Right };
enum class TextVertical { Top, Middle, Bottom };

struct TextStyle {
    float FontSize = 16.0f; // line height scale: glyphs are drawn at FontSize / baked size
    TextHorizontal Horizontal = TextHorizontal::Left;
    TextVertical Vertical = TextVertical::Top;
    bool IsWrapping = true; // break lines at spaces to fit the width (a long word still breaks)
    float LineSpacing = 1.0f;
};

struct PlacedGlyph {
    Rect Screen; // y down, in the same units as the layout box
    Vec4 Uv;     // u0, v0, u1, v1
};

struct TextLayout {
    std::vector<PlacedGlyph> Glyphs;
    Vec2 Size{0.0f, 0.0f}; // width of the widest line, height of all lines
    int LineCount = 0;
};

// `box` is in interface units with y growing downwards. Glyphs past the box are still placed
// (a caller that clips uses a scissor); '\n' always starts a new line.
TextLayout LayoutText(const FontAtlas& font, std::string_view utf8, const Rect& box,
                      const TextStyle& style);

// Width and height the text would take, wrapped at `wrapWidth` (no wrapping when <= 0).
Vec2 MeasureText(const FontAtlas& font, std::string_view utf8, float fontSize, float wrapWidth);

} // namespace hm
