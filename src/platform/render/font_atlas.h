// FontAtlas: the interface font rasterised once at start into one coverage picture, with the
// placement of every glyph of the ranges the shipped languages need.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/bitmap.h"

namespace hm {

class Resources;

struct Glyph {
    // Texture coordinates in the atlas, 0..1, v down.
    float U0 = 0, V0 = 0, U1 = 0, V1 = 0;
    // The quad relative to the pen on the baseline, in pixels at the baked size, y down.
    float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    float Advance = 0;
};

struct CodePointRange {
    char32_t First;
    char32_t Last; // inclusive
};

class FontAtlas {
public:
    static constexpr std::string_view DEFAULT_FONT = "Fonts/DejaVuSans.ttf";
    // Latin with Latin-1 and Extended-A (German, French, Spanish), Cyrillic (Russian), the
    // dashes, quotes and ellipsis, the euro and numero signs, and the replacement character.
    static const std::vector<CodePointRange>& DefaultRanges();

    // Rasterises `ranges` of the font at `pixelHeight` (the height of the tallest glyphs, in
    // pixels). A font file that is not a usable TrueType font gives nullopt and a reason.
    static std::optional<FontAtlas> Bake(std::span<const std::uint8_t> fontFile, float pixelHeight,
                                         const std::vector<CodePointRange>& ranges,
                                         std::string& error);
    // Reads the font through the data root (the build copies it into the generated folder).
    static std::optional<FontAtlas> Load(const Resources& resources, std::string_view path,
                                         float pixelHeight, std::string& error);

    // The glyph for a code point; characters the font lacks show as '?' (never as nothing,
    // so a missing translation glyph is visible).
    const Glyph& GlyphOf(char32_t codePoint) const;
    bool Has(char32_t codePoint) const { return _glyphs.count(codePoint) != 0; }
    std::size_t GlyphCount() const { return _glyphs.size(); }

    float PixelHeight() const { return _pixelHeight; }
    // Distances from the baseline, in pixels at the baked size: ascent up (positive), descent
    // down (positive), and the advised gap between lines.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineHeight() const { return _ascent + _descent + _lineGap; }

    // White with the glyph coverage in alpha.
    const Bitmap& Pixels() const { return _pixels; }

private:
    FontAtlas() = default;

    std::unordered_map<char32_t, Glyph> _glyphs;
    Glyph _fallback;
    Bitmap _pixels;
    float _pixelHeight = 0;
    float _ascent = 0;
    float _descent = 0;
    float _lineGap = 0;
};

} // namespace hm
