// FontAtlas: glyph rasterising and packing through the stb single-file libraries, compiled
// privately here.
#include "platform/render/font_atlas.h"

#include <algorithm>
#include <limits>

#include "platform/res/resources.h"

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace hm {

namespace {
// Turns a TrueType font into one picture plus a table of glyph placements. Load reads the bytes
// through Resources and hands them to Bake, which checks its input, builds one packing request per
// code point range and repeats the packing in growing pictures until the glyphs fit. Coverage then
// becomes the alpha of a white bitmap, and the packed rectangles become the entries that GlyphOf
// looks up. Failure gives nullopt with a reason in the error string.
constexpr int MAX_ATLAS = 4096;
// A gap between packed glyphs keeps filtered sampling at a quad's edge from picking up a
// neighbour.
constexpr int PADDING = 1;
} // namespace

const std::vector<CodePointRange>& FontAtlas::DefaultRanges() {
    static const std::vector<CodePointRange> RANGES{
        {0x20, 0x7E},     {0xA0, 0xFF},     {0x100, 0x17F},   {0x400, 0x4FF},   {0x2010, 0x2027},
        {0x2030, 0x203A}, {0x20AC, 0x20AC}, {0x2116, 0x2116}, {0xFFFD, 0xFFFD},
    };
    return RANGES;
}

std::optional<FontAtlas> FontAtlas::Bake(std::span<const std::uint8_t> fontFile, float pixelHeight,
                                         const std::vector<CodePointRange>& ranges,
                                         std::string& error) {
    // The upper bound keeps the size within int, the type stb_truetype uses for its offsets.
    if (fontFile.size() < 12 ||
        fontFile.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "font file is too small or too large to be a TrueType font";
        return std::nullopt;
    }
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // rejected too.
    if (!(pixelHeight >= 4.0f && pixelHeight <= 256.0f)) {
        error = "font size " + std::to_string(pixelHeight) + " is out of range";
        return std::nullopt;
    }
    // The info keeps a pointer into fontFile, so the bytes must stay alive until Bake returns; the
    // finished atlas no longer needs them.
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(fontFile.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, fontFile.data(), offset)) {
        error = "not a usable TrueType font";
        return std::nullopt;
    }

    // Each request points into the buffer of the matching element of `packed`, so those inner
    // vectors must not be resized before the quads are read. Both lists grow together, so index r
    // means the same range in each even after an inverted range is skipped.
    std::vector<stbtt_pack_range> packRanges;
    std::vector<std::vector<stbtt_packedchar>> packed;
    packed.reserve(ranges.size());
    for (const CodePointRange& range : ranges) {
        if (range.Last < range.First)
            continue;
        // Last is inclusive, hence the + 1: 0x20 to 0x7E gives 95 entries.
        packed.emplace_back(static_cast<std::size_t>(range.Last - range.First + 1));
        stbtt_pack_range r{};
        r.font_size = pixelHeight;
        r.first_unicode_codepoint_in_range = static_cast<int>(range.First);
        r.num_chars = static_cast<int>(packed.back().size());
        r.chardata_for_range = packed.back().data();
        packRanges.push_back(r);
    }

    // Grow the picture until every glyph fits; start small so a small font stays small.
    for (int width = 256, height = 256; width <= MAX_ATLAS;) {
        std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, coverage.data(), width, height, 0, PADDING, nullptr)) {
            error = "cannot start packing glyphs";
            return std::nullopt;
        }
        // Doubles the horizontal resolution in the picture only; stbtt_GetPackedQuad divides it
        // out again, so quads keep their size on screen. PackBegin resets this setting, so it must
        // be made on each attempt.
        stbtt_PackSetOversampling(&context, 2, 1);
        const int ok = stbtt_PackFontRanges(&context, fontFile.data(), 0, packRanges.data(),
                                            static_cast<int>(packRanges.size()));
        // Frees the packer's own memory before the result is tested, so a retry leaks nothing.
        stbtt_PackEnd(&context);
        if (!ok) {
            // Sizes go 256x256, 512x256, 512x512 and so on. When 4096x4096 fails, the width
            // becomes 8192 and the loop ends.
            if (height < width)
                height *= 2;
            else
                width *= 2;
            continue;
        }
        FontAtlas atlas;
        atlas._pixelHeight = pixelHeight;
        // Converts font units to pixels. With ascent 900, descent -100 and a height of 20 the
        // scale is 0.02, giving an ascent of 18 and, after the sign flip, a descent of 2.
        const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        atlas._ascent = static_cast<float>(ascent) * scale;
        atlas._descent = static_cast<float>(-descent) * scale;
        atlas._lineGap = static_cast<float>(lineGap) * scale;
        atlas._pixels = Bitmap(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                atlas._pixels.At(x, y) = {255, 255, 255,
                                          coverage[static_cast<std::size_t>(y) * width + x]};
        }
        for (std::size_t r = 0; r < packRanges.size(); ++r) {
            const char32_t first =
                static_cast<char32_t>(packRanges[r].first_unicode_codepoint_in_range);
            for (std::size_t i = 0; i < packed[r].size(); ++i) {
                // Missing code points get no entry, which is what sends GlyphOf to the fallback.
                // Space is exempt, so it keeps an entry and an advance.
                const char32_t code = first + static_cast<char32_t>(i);
                // A glyph the font does not have comes back as glyph 0 (the empty box).
                if (code != U' ' && stbtt_FindGlyphIndex(&info, static_cast<int>(code)) == 0)
                    continue;
                // Starting the pen at zero makes the quad relative to it. The call also advances
                // x, which is dropped here because the advance is stored separately.
                float x = 0, y = 0;
                stbtt_aligned_quad quad;
                stbtt_GetPackedQuad(packed[r].data(), width, height, static_cast<int>(i), &x, &y,
                                    &quad, 0);
                atlas._glyphs[code] = {quad.s0, quad.t0, quad.s1,
                                       quad.t1, quad.x0, quad.y0,
                                       quad.x1, quad.y1, packed[r][i].xadvance};
            }
        }
        // A font without '?' leaves the fallback as a zero Glyph, with an empty quad and no
        // advance.
        if (const auto question = atlas._glyphs.find(U'?'); question != atlas._glyphs.end())
            atlas._fallback = question->second;
        return atlas;
    }
    error = "the glyphs do not fit a " + std::to_string(MAX_ATLAS) + " pixel picture";
    return std::nullopt;
}

std::optional<FontAtlas> FontAtlas::Load(const Resources& resources, std::string_view path,
                                         float pixelHeight, std::string& error) {
    const std::optional<std::vector<std::uint8_t>> bytes = resources.ReadBytes(path);
    if (!bytes) {
        error =
            std::string(path) + ": missing (the build copies the font into the generated folder)";
        return std::nullopt;
    }
    std::string reason;
    std::optional<FontAtlas> atlas = Bake(*bytes, pixelHeight, DefaultRanges(), reason);
    if (!atlas)
        error = std::string(path) + ": " + reason;
    return atlas;
}

// The reference points into this atlas, so it must not be kept after the atlas is destroyed or
// assigned to.
const Glyph& FontAtlas::GlyphOf(char32_t codePoint) const {
    const auto found = _glyphs.find(codePoint);
    return found != _glyphs.end() ? found->second : _fallback;
}

} // namespace hm
