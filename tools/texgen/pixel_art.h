// Building blocks of the generated pixel art: integer noise that tiles, colour arithmetic, and
// small pictures written as text masks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string_view>
#include <vector>

#include "platform/render/bitmap.h"

namespace hm::texgen {

// 0xRRGGBB, fully opaque.
constexpr Rgba8 Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), alpha};
}
constexpr Rgba8 CLEAR{0, 0, 0, 0};

// Same name, same seed on every machine (no std::hash, whose values are not portable).
std::uint32_t NameSeed(std::string_view name);
std::uint32_t Hash(std::uint32_t seed, int x, int y);
// Uniform in [0, 1).
float Noise01(std::uint32_t seed, int x, int y);
// Smooth noise in [0, 1) on a lattice of `cell` pixels that repeats every `period` pixels, so a
// 16-pixel tile made with period 16 has no seam.
float ValueNoise(std::uint32_t seed, float x, float y, int cell, int period);
// Two octaves of ValueNoise, still in [0, 1).
float Fractal(std::uint32_t seed, float x, float y, int period);

Rgba8 Scale(Rgba8 color, float factor);
Rgba8 Mix(Rgba8 a, Rgba8 b, float t);
Rgba8 WithAlpha(Rgba8 color, std::uint8_t alpha);
// t in 0..1 picks along the colours, without blending between them: hard steps keep pixel art
// crisp.
Rgba8 Step(std::initializer_list<Rgba8> colors, float t);

// A material's three tones for masks and shaded shapes.
struct Tones {
    Rgba8 Dark;
    Rgba8 Mid;
    Rgba8 Light;
};

// Draws rows of text: each character is looked up in `palette`; '.' and ' ' and unknown
// characters stay transparent.
Bitmap FromMask(const std::vector<std::string_view>& rows, const std::map<char, Rgba8>& palette);
// Adds a one-pixel rim, darker than the neighbouring fill, around every opaque shape, so small
// shapes read against any background.
void Outline(Bitmap& image, float darkness = 0.35f);
// Every pixel with alpha below 255 counts as transparent for the cutout pass.
bool HasTransparency(const Bitmap& image);

} // namespace hm::texgen
