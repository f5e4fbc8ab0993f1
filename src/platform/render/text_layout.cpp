// Text layout: break into lines, then place each line by the alignment.
#include "platform/render/text_layout.h"

#include <algorithm>
#include <string>

#include "platform/render/utf8.h"

namespace hm {

namespace {

// Turns UTF-8 text into positioned glyph quads. LayoutText decodes the text, has BreakLines cut it
// into index ranges with widths, then walks each range with a pen that starts where the alignment
// puts it. MeasureText runs the same path on a box without height and keeps only the size.
// Breaking, alignment and pen movement all use the same scaled advances, so they agree on how wide
// a line is.
struct Line {
    std::size_t Begin = 0; // into the decoded text
    std::size_t End = 0;   // exclusive; trailing spaces excluded
    float Width = 0.0f;
};

float Advance(const FontAtlas& font, char32_t c, float scale) {
    return font.GlyphOf(c).Advance * scale;
}

// Walks the text once, remembering the last space as the place to break. With advances of 10 and a
// width of 50, "ab cde" overflows at e: the first line becomes [0, 2) with width 20, c and d are
// summed again to 20, and e brings the second line to 30. Empty text still gives one empty line.
std::vector<Line> BreakLines(const FontAtlas& font, const std::u32string& text, float scale,
                             float wrapWidth) {
    std::vector<Line> lines;
    Line line;
    std::size_t lastSpace = std::u32string::npos;
    float widthAtSpace = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            line.End = i;
            lines.push_back(line);
            line = {i + 1, i + 1, 0.0f};
            lastSpace = std::u32string::npos;
            continue;
        }
        const float advance = Advance(font, c, scale);
        // A space never triggers a wrap; a run of them may hang past the width until it is
        // trimmed. The test against Begin stops a glyph wider than the box from pushing an empty
        // line ahead of itself.
        if (wrapWidth > 0.0f && c != U' ' && line.Width + advance > wrapWidth && i > line.Begin) {
            if (lastSpace != std::u32string::npos) {
                // Break at the last space; the word that did not fit starts the next line.
                lines.push_back({line.Begin, lastSpace, widthAtSpace});
                float rest = 0.0f;
                for (std::size_t k = lastSpace + 1; k < i; ++k)
                    rest += Advance(font, text[k], scale);
                line = {lastSpace + 1, i, rest};
            } else {
                // One word wider than the box: break inside it rather than overflow.
                line.End = i;
                lines.push_back(line);
                line = {i, i, 0.0f};
            }
            // That space now lies on a finished line; a later break must not go back to it.
            lastSpace = std::u32string::npos;
        }
        if (c == U' ') {
            lastSpace = i;
            widthAtSpace = line.Width;
        }
        line.Width += advance;
    }
    // Text ending in a line break gets a last, empty line here, which counts towards the height.
    line.End = text.size();
    lines.push_back(line);
    // Trailing spaces do not count towards alignment.
    for (Line& l : lines) {
        while (l.End > l.Begin && text[l.End - 1] == U' ') {
            --l.End;
            l.Width -= Advance(font, U' ', scale);
        }
    }
    return lines;
}

} // namespace

TextLayout LayoutText(const FontAtlas& font, std::string_view utf8, const Rect& box,
                      const TextStyle& style) {
    TextLayout layout;
    // Both sizes go into the scale, so without them the result stays empty with a line count of 0.
    if (font.PixelHeight() <= 0.0f || style.FontSize <= 0.0f)
        return layout;
    const float scale = style.FontSize / font.PixelHeight();
    const std::u32string text = DecodeUtf8(utf8);
    const std::vector<Line> lines =
        BreakLines(font, text, scale, style.IsWrapping ? box.width : 0.0f);
    const float lineHeight = font.LineHeight() * scale * style.LineSpacing;
    const float textHeight = lineHeight * static_cast<float>(lines.size());
    float top = box.y;
    if (style.Vertical == TextVertical::Middle)
        top = box.y + (box.height - textHeight) * 0.5f;
    else if (style.Vertical == TextVertical::Bottom)
        top = box.y + box.height - textHeight;

    layout.LineCount = static_cast<int>(lines.size());
    layout.Size.y = textHeight;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        layout.Size.x = std::max(layout.Size.x, line.Width);
        float x = box.x;
        if (style.Horizontal == TextHorizontal::Center)
            x = box.x + (box.width - line.Width) * 0.5f;
        else if (style.Horizontal == TextHorizontal::Right)
            x = box.x + box.width - line.Width;
        // Glyph boxes are relative to the baseline, so the ascent leads down to it from the top of
        // the line. LineSpacing stretches the step between lines but not the ascent.
        const float baseline = top + lineHeight * static_cast<float>(n) + font.Ascent() * scale;
        for (std::size_t i = line.Begin; i < line.End; ++i) {
            const Glyph& g = font.GlyphOf(text[i]);
            // A glyph without area gives no quad but still moves the pen.
            if (g.X1 > g.X0 && g.Y1 > g.Y0) {
                layout.Glyphs.push_back({{x + g.X0 * scale, baseline + g.Y0 * scale,
                                          (g.X1 - g.X0) * scale, (g.Y1 - g.Y0) * scale},
                                         {g.U0, g.V0, g.U1, g.V1}});
            }
            x += g.Advance * scale;
        }
    }
    return layout;
}

// Alignment moves glyphs without changing the size, so the default style and a box of height 0 are
// enough.
Vec2 MeasureText(const FontAtlas& font, std::string_view utf8, float fontSize, float wrapWidth) {
    TextStyle style;
    style.FontSize = fontSize;
    style.IsWrapping = wrapWidth > 0.0f;
    return LayoutText(font, utf8, {0.0f, 0.0f, std::max(wrapWidth, 0.0f), 0.0f}, style).Size;
}

} // namespace hm
