// The drawing steps the face recipes are made of.
#include "face_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace hm::texgen {

// Paints 16x16 tiles pixel by pixel from seeded noise. The usual pattern is a base layer first and
// details stamped on top, so a later write wins and the order of the loops shapes the result.
// Noisy is the base of several steps, Stone is in turn the ground for Ore, and Cells asks
// NearestCells about each pixel. No changing state is kept between calls: variation comes from the
// seed, the coordinates and small salt numbers that keep one random choice apart from another.
Bitmap Noisy(std::uint32_t seed, std::initializer_list<Rgba8> ramp, float grain) {
    Bitmap image(TILE, TILE);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const float smooth = Fractal(seed, static_cast<float>(x), static_cast<float>(y), TILE);
            // A second seed keeps the speckle from following the clouds.
            const float speck = Noise01(seed ^ 0x9e3779b9u, x, y);
            // The two weights add up to one: with grain 0.3, smooth 0.6 and speck 0.2 give 0.42 +
            // 0.06 = 0.48.
            image.At(x, y) = Step(ramp, smooth * (1.0f - grain) + speck * grain);
        }
    }
    return image;
}

namespace {

// Index of the closest centre and the two smallest distances. The large start values lose to any
// distance inside a tile; with a single cell Second stays at 1e9, so no joint is drawn.
struct CellHit {
    int Nearest = 0;
    float First = 1e9f;
    float Second = 1e9f;
};

// Distances wrap around the tile so the stones continue across the seam.
CellHit NearestCells(std::uint32_t seed, int cells, float x, float y) {
    CellHit hit;
    for (int i = 0; i < cells; ++i) {
        const float cx = Noise01(seed, i, 1) * TILE;
        const float cy = Noise01(seed, i, 2) * TILE;
        float dx = std::fabs(x - cx);
        float dy = std::fabs(y - cy);
        // The shorter way round wins: from x 0.5 to a centre at 15.5 the gap is 15, which becomes
        // 1.
        dx = std::min(dx, TILE - dx);
        dy = std::min(dy, TILE - dy);
        // Vertical distance weighs more, which makes the stones wider than they are tall.
        const float d = std::sqrt(dx * dx + dy * dy * 1.3f);
        // The old nearest must move down to second before it is overwritten, or the joint width
        // would be measured against the wrong stone.
        if (d < hit.First) {
            hit.Second = hit.First;
            hit.First = d;
            hit.Nearest = i;
        } else if (d < hit.Second) {
            hit.Second = d;
        }
    }
    return hit;
}

} // namespace

Bitmap Cells(std::uint32_t seed, int cells, std::initializer_list<Rgba8> stone, Rgba8 joint) {
    Bitmap image(TILE, TILE);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const CellHit hit = NearestCells(seed, cells, x + 0.5f, y + 0.5f);
            // The difference is zero halfway between two centres. Between stones side by side it
            // changes by 2 per pixel, so 0.9 gives a joint about one pixel wide.
            if (hit.Second - hit.First < 0.9f) {
                image.At(x, y) = joint;
                continue;
            }
            // Each stone has its own tone, lit from the top-left inside its outline.
            float tone = 0.25f + 0.5f * Noise01(seed, hit.Nearest, 9);
            tone += 0.25f * (Noise01(seed ^ 0x51u, x, y) - 0.5f);
            // The darker band depends on distance alone, so it runs round the whole stone. It can
            // push the tone below zero, hence the clamp.
            if (hit.Second - hit.First < 1.8f)
                tone -= 0.2f;
            image.At(x, y) = Step(stone, std::clamp(tone, 0.0f, 0.999f));
        }
    }
    return image;
}

Bitmap Stone(std::uint32_t seed) {
    Bitmap image = Noisy(seed, {Hex(0x6b6b6b), Hex(0x7a7a7a), Hex(0x858585), Hex(0x8f8f8f)}, 0.3f);
    // A few short dark scratches break the cloudiness.
    for (int i = 0; i < 4; ++i) {
        const int x = static_cast<int>(Hash(seed, i, 40) % TILE);
        const int y = static_cast<int>(Hash(seed, i, 41) % TILE);
        // Two to four pixels; x wraps when drawing, so a scratch continues across the side seam.
        const int length = 2 + static_cast<int>(Hash(seed, i, 42) % 3);
        for (int k = 0; k < length; ++k)
            image.At((x + k) % TILE, y) = Hex(0x5e5e5e);
    }
    return image;
}

Bitmap Dirt(std::uint32_t seed) {
    Bitmap image = Noisy(seed, {Hex(0x5b3b24), Hex(0x6e4a2e), Hex(0x7d5636), Hex(0x8c6340)}, 0.5f);
    for (int i = 0; i < 6; ++i) {
        const int x = static_cast<int>(Hash(seed, i, 50) % TILE);
        const int y = static_cast<int>(Hash(seed, i, 51) % TILE);
        // Even steps leave a dark pebble and odd ones a light pebble.
        image.At(x, y) = (i % 2) ? Hex(0x9a7a5c) : Hex(0x4a2f1c);
    }
    return image;
}

// The joint must stay darker than red 0x50 and the stones brighter: the mossy face uses that limit
// to keep moss off the joints.
Bitmap Cobblestone(std::uint32_t seed) {
    return Cells(seed, 7, {Hex(0x5f5f5f), Hex(0x737373), Hex(0x878787), Hex(0x9a9a9a)},
                 Hex(0x3d3d3d));
}

Bitmap Ore(std::uint32_t seed, Tones ore) {
    Bitmap image = Stone(seed ^ 0x0a0au);
    const int blobs = 3 + static_cast<int>(Hash(seed, 0, 60) % 2);
    for (int i = 0; i < blobs; ++i) {
        // Centres lie between 2 and 14 and a blob reaches at most 2.1, so it stays within the tile
        // and needs no wrapping.
        const float cx = 2.0f + Noise01(seed, i, 61) * 12.0f;
        const float cy = 2.0f + Noise01(seed, i, 62) * 12.0f;
        for (int y = 0; y < TILE; ++y) {
            for (int x = 0; x < TILE; ++x) {
                const float dx = x + 0.5f - cx;
                const float dy = y + 0.5f - cy;
                const float d = std::sqrt(dx * dx + dy * dy);
                // The radius varies per pixel for a ragged edge; the offset of 100 keeps these
                // samples clear of those used for the centres.
                if (d > 1.6f + Noise01(seed, x, y + 100) * 0.5f)
                    continue;
                const float n = Noise01(seed ^ 0x77u, x, y);
                image.At(x, y) = n < 0.3f ? ore.Dark : (n < 0.75f ? ore.Mid : ore.Light);
            }
        }
    }
    return image;
}

Bitmap Bark(std::uint32_t seed, Tones bark, bool isBirch) {
    Bitmap image(TILE, TILE);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            // Stretched noise gives long vertical fibres.
            const float v = ValueNoise(seed, static_cast<float>(x) * 2.0f,
                                       static_cast<float>(y) * 0.35f, 4, TILE * 2);
            // Speckle takes 0.3 and the fibres 0.7, so the sum spans the same range as the noise.
            const float speck = Noise01(seed, x, y) * 0.3f;
            image.At(x, y) = Step({bark.Dark, bark.Mid, bark.Light}, v * 0.7f + speck);
        }
    }
    // Birch gets seven dark horizontal dashes, two to four pixels long, wrapped at the side edge.
    if (isBirch) {
        for (int i = 0; i < 7; ++i) {
            const int x = static_cast<int>(Hash(seed, i, 70) % TILE);
            const int y = static_cast<int>(Hash(seed, i, 71) % TILE);
            const int length = 2 + static_cast<int>(Hash(seed, i, 72) % 3);
            for (int k = 0; k < length; ++k)
                image.At((x + k) % TILE, y) = Hex(0x2b2b2b);
        }
    }
    return image;
}

Bitmap LogTop(std::uint32_t seed, Tones wood, Tones bark) {
    Bitmap image(TILE, TILE);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const float dx = std::fabs(x + 0.5f - 8.0f);
            const float dy = std::fabs(y + 0.5f - 8.0f);
            // Mixing round and square distance gives rings shaped like rounded squares: pixel (1,
            // 7) comes to about 6.5 and the corner pixel (1, 1) to about 8.
            const float d = 0.55f * std::sqrt(dx * dx + dy * dy) + 0.45f * std::max(dx, dy);
            if (x == 0 || y == 0 || x == TILE - 1 || y == TILE - 1) {
                image.At(x, y) = Noise01(seed, x, y) < 0.5f ? bark.Mid : bark.Dark;
                continue;
            }
            // Noise lifts some pixels into the next ring and frays the edges: at d 2.5, noise 0.5
            // stays in ring 2, noise 0.9 lands in ring 3.
            const int ring = static_cast<int>(d + Noise01(seed, x, y) * 0.6f);
            image.At(x, y) = ring % 2 == 0 ? wood.Light : wood.Mid;
            // Only the four centre pixels, at about 0.61, are this close; the next ones are at
            // about 1.54.
            if (d < 1.2f)
                image.At(x, y) = wood.Dark;
        }
    }
    return image;
}

Bitmap Leaves(std::uint32_t seed, Tones leaf) {
    // Mid is listed twice to take a larger share of the ramp.
    Bitmap image = Noisy(seed, {leaf.Dark, leaf.Mid, leaf.Mid, leaf.Light}, 0.6f);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            if (Noise01(seed ^ 0x1eafu, x, y) < 0.17f)
                image.At(x, y) = CLEAR;
        }
    }
    return image;
}

Bitmap Planks(std::uint32_t seed, Tones wood, bool isVertical) {
    Bitmap image(TILE, TILE);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const int along = isVertical ? y : x;
            const int across = isVertical ? x : y;
            const int board = across / 4;
            // Each board has its own seed, so the grain breaks at the joints; it changes slowly
            // along the board and quickly across it.
            const float grain = ValueNoise(seed + static_cast<std::uint32_t>(board),
                                           static_cast<float>(along) * 0.5f,
                                           static_cast<float>(across) * 2.0f, 4, TILE);
            Rgba8 c = Step({wood.Dark, wood.Mid, wood.Mid, wood.Light}, grain * 0.8f + 0.15f);
            // Boards 0 to 3 get their end joint in columns 3-6, 10-13, 1-4 and 8-11, so
            // neighbouring boards never line up.
            const int joint = (board * 7 + 3 + static_cast<int>(Hash(seed, board, 80) % 4)) % TILE;
            if (across % 4 == 3 || along == joint)
                c = Scale(wood.Dark, 0.8f);
            image.At(x, y) = c;
        }
    }
    return image;
}

Bitmap Wool(std::uint32_t seed, Rgba8 color) {
    Bitmap image(TILE, TILE);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const float v = Fractal(seed, static_cast<float>(x), static_cast<float>(y), TILE);
            // Every fifth pixel of a row is a fibre. The row number and a per-row jitter shift the
            // pattern, so the threads slant unevenly.
            const bool fibre = ((x + y * 2 + static_cast<int>(Hash(seed, y, 90) % 3)) % 5) == 0;
            float factor = 0.88f + v * 0.2f;
            if (fibre)
                factor -= 0.07f;
            image.At(x, y) = Scale(color, factor);
        }
    }
    return image;
}

Bitmap Flower(std::uint32_t seed, Rgba8 petal, Rgba8 heart) {
    Bitmap image(TILE, TILE);
    const Rgba8 stem = Hex(0x3f8a2b);
    const Rgba8 leaf = Hex(0x4fa034);
    // The stem moves one pixel right on every fifth row; the seed's parity picks rows 10 and 15 or
    // rows 9 and 14.
    for (int y = 7; y < TILE; ++y)
        image.At(7 + ((y + static_cast<int>(seed % 2)) % 5 == 0 ? 1 : 0), y) = stem;
    for (int k = 0; k < 3; ++k) {
        image.Set(6 - k, 12 - k, leaf);
        image.Set(9 + k, 11 - k, leaf);
    }
    // Drawn after the stem so that the head covers its top pixel. The loop bounds enclose the full
    // radius of 3.3 around (8, 5).
    for (int y = 0; y < 9; ++y) {
        for (int x = 3; x < 13; ++x) {
            const float dx = x + 0.5f - 8.0f;
            const float dy = y + 0.5f - 5.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < 1.2f)
                image.At(x, y) = heart;
            else if (d < 3.3f)
                image.At(x, y) = Noise01(seed, x, y) < 0.3f ? Scale(petal, 0.8f) : petal;
        }
    }
    return image;
}

// Works on a copy of the ground, which must be at least TILE wide and six rows high. The cover
// needs at least one colour, since its first one also makes the shade.
Bitmap Covered(std::uint32_t seed, const Bitmap& under, std::initializer_list<Rgba8> cover) {
    Bitmap image = under;
    for (int x = 0; x < TILE; ++x) {
        const int depth = 3 + static_cast<int>(Hash(seed, x, 30) % 3);
        for (int y = 0; y < depth; ++y)
            image.At(x, y) = Step(cover, Noise01(seed, x, y));
        // About a third of the columns get a shaded pixel just below the cover; depth is at most
        // 5, so the row exists.
        if (Hash(seed, x, 31) % 3 == 0)
            image.At(x, depth) = Scale(*cover.begin(), 0.85f);
    }
    return image;
}

Bitmap Bevelled(std::uint32_t seed, Tones tones) {
    Bitmap image = Noisy(seed, {tones.Mid, tones.Mid, tones.Light}, 0.2f);
    for (int i = 0; i < TILE; ++i) {
        // The top-right and bottom-left corners are written both ways; the last pass leaves them
        // light.
        image.At(i, 0) = tones.Light;
        image.At(0, i) = tones.Light;
        image.At(i, TILE - 1) = tones.Dark;
        image.At(TILE - 1, i) = tones.Dark;
    }
    for (int i = 2; i < 6; ++i)
        image.At(i, 2) = Mix(tones.Light, Hex(0xffffff), 0.5f);
    return image;
}

// Uses the image's own size instead of TILE, so other sizes can be framed too.
void Frame(Bitmap& image, Rgba8 color) {
    for (int i = 0; i < image.Width(); ++i) {
        image.At(i, 0) = color;
        image.At(i, image.Height() - 1) = color;
    }
    for (int i = 0; i < image.Height(); ++i) {
        image.At(0, i) = color;
        image.At(image.Width() - 1, i) = color;
    }
}

bool ColorWord(std::string_view name, Rgba8& color) {
    // Longer words first: "light_blue" must win over "blue".
    static const std::array<std::pair<std::string_view, std::uint32_t>, 16> WORDS{{
        {"light_blue", 0x6a9ee0},
        {"light_gray", 0xa5a5a5},
        {"magenta", 0xc04fc0},
        {"purple", 0x7e3db5},
        {"orange", 0xe07b28},
        {"yellow", 0xe6cf33},
        {"brown", 0x7a5030},
        {"black", 0x262626},
        {"white", 0xe9e9e9},
        {"green", 0x4b6e23},
        {"lime", 0x75c32a},
        {"cyan", 0x2a8e96},
        {"pink", 0xe88fb0},
        {"gray", 0x4e4e4e},
        {"blue", 0x34449e},
        {"red", 0xa83232},
    }};
    // Table order decides, not the position in the name: "red_white" gives white. Matches are
    // plain substrings, and color stays untouched when nothing is found.
    for (const auto& [word, rgb] : WORDS) {
        if (name.find(word) != std::string_view::npos) {
            color = Hex(rgb);
            return true;
        }
    }
    if (name.find("grey") != std::string_view::npos) {
        color = Hex(0x4e4e4e);
        return true;
    }
    return false;
}

} // namespace hm::texgen
