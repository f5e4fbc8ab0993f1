// Noise, colour and mask helpers for the generators.
#include "pixel_art.h"

#include <algorithm>
#include <cmath>

namespace hm::texgen {

// Supplies the repeatable randomness, the colour arithmetic and the small bitmap operations the
// drawing code builds on. NameSeed turns a name into a seed with the 32-bit FNV-1a hash, Hash
// mixes that seed with a position, and the noise functions turn the result into values from 0 to
// just under 1, which Step can map to a colour. No state is kept between calls, so equal inputs
// give equal pictures.
std::uint32_t NameSeed(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

// Each coordinate has its own multiplier, so (1, 2) and (2, 1) give different values. The casts
// make negative coordinates wrap in a defined way, and the shifts and multiplications spread each
// input bit over the result.
std::uint32_t Hash(std::uint32_t seed, int x, int y) {
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x27d4eb2du) ^
                      (static_cast<std::uint32_t>(y) * 0x165667b1u);
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// Keeps the top 24 bits, which a float holds exactly. Converting all 32 could round up to 1.0,
// which must stay out of the range.
float Noise01(std::uint32_t seed, int x, int y) {
    return static_cast<float>(Hash(seed, x, y) >> 8) / 16777216.0f;
}

namespace {
// The % operator keeps the sign of the left side: -1 % 4 is -1, which becomes 3 here.
int Wrap(int v, int period) {
    const int m = v % period;
    return m < 0 ? m + period : m;
}
// Flattens the slope at both ends, so no creases show along the grid lines.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

// Blends random values at the four surrounding grid corners. With cell 4 and period 16 there are
// four cells, and corner 4 wraps to corner 0, so the pattern tiles. That needs a period that is a
// multiple of the cell.
float ValueNoise(std::uint32_t seed, float x, float y, int cell, int period) {
    const int cells = std::max(period / std::max(cell, 1), 1);
    const float gx = x / static_cast<float>(cell);
    const float gy = y / static_cast<float>(cell);
    const int x0 = static_cast<int>(std::floor(gx));
    const int y0 = static_cast<int>(std::floor(gy));
    const float tx = Smooth(gx - static_cast<float>(x0));
    const float ty = Smooth(gy - static_cast<float>(y0));
    auto at = [&](int cx, int cy) { return Noise01(seed, Wrap(cx, cells), Wrap(cy, cells)); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return std::min(a + (b - a) * ty, 0.9999f);
}

// Adds finer detail with a second layer at half the cell size. Its changed seed keeps it from
// repeating the first, and the weights add up to 1.
float Fractal(std::uint32_t seed, float x, float y, int period) {
    const float v = 0.65f * ValueNoise(seed, x, y, 4, period) +
                    0.35f * ValueNoise(seed * 31u + 7u, x, y, 2, period);
    return std::clamp(v, 0.0f, 0.9999f);
}

Rgba8 Scale(Rgba8 color, float factor) {
    auto channel = [factor](std::uint8_t c) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(c * factor), 0L, 255L));
    };
    return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

Rgba8 Mix(Rgba8 a, Rgba8 b, float t) {
    auto channel = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(x + (y - x) * t), 0L, 255L));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

Rgba8 WithAlpha(Rgba8 color, std::uint8_t alpha) {
    color.a = alpha;
    return color;
}

// Splits 0 to 1 into equal bands: with three colours, 0.5 gives index 1, and 1.0 is clamped to 2.
// The list must not be empty.
Rgba8 Step(std::initializer_list<Rgba8> colors, float t) {
    const int n = static_cast<int>(colors.size());
    const int i = std::clamp(static_cast<int>(t * static_cast<float>(n)), 0, n - 1);
    return *(colors.begin() + i);
}

// The longest row sets the width. Short rows and characters missing from the palette leave their
// pixels untouched.
Bitmap FromMask(const std::vector<std::string_view>& rows, const std::map<char, Rgba8>& palette) {
    int width = 0;
    for (std::string_view row : rows)
        width = std::max(width, static_cast<int>(row.size()));
    Bitmap image(width, static_cast<int>(rows.size()));
    for (int y = 0; y < image.Height(); ++y) {
        const std::string_view row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            const auto found = palette.find(row[static_cast<std::size_t>(x)]);
            if (found != palette.end())
                image.At(x, y) = found->second;
        }
    }
    return image;
}

void Outline(Bitmap& image, float darkness) {
    // Neighbours are read from a copy. Reading the image being changed would make new outline
    // pixels count as part of the shape and spread the outline.
    const Bitmap source = image;
    static constexpr int DX[4] = {1, -1, 0, 0};
    static constexpr int DY[4] = {0, 0, 1, -1};
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (source.At(x, y).a != 0)
                continue;
            int count = 0;
            int r = 0, g = 0, b = 0;
            for (int i = 0; i < 4; ++i) {
                const int nx = x + DX[i];
                const int ny = y + DY[i];
                if (!source.Contains(nx, ny) || source.At(nx, ny).a == 0)
                    continue;
                const Rgba8 n = source.At(nx, ny);
                r += n.r;
                g += n.g;
                b += n.b;
                ++count;
            }
            if (count == 0)
                continue;
            const Rgba8 average{static_cast<std::uint8_t>(r / count),
                                static_cast<std::uint8_t>(g / count),
                                static_cast<std::uint8_t>(b / count), 255};
            // A smaller factor gives a darker line: 0.3 turns an average of 200 into 60.
            image.At(x, y) = Scale(average, darkness);
        }
    }
}

bool HasTransparency(const Bitmap& image) {
    return std::any_of(image.Pixels().begin(), image.Pixels().end(),
                       [](const Rgba8& p) { return p.a < 255; });
}

} // namespace hm::texgen
