// Shared drawing steps of the voxel face recipes (16x16 tiles that repeat without seams).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "pixel_art.h"
#include "platform/render/bitmap.h"

namespace hm::texgen {

constexpr int TILE = 16;

// Grain 0 is smooth cloudy noise, 1 is pure per-pixel speckle.
Bitmap Noisy(std::uint32_t seed, std::initializer_list<Rgba8> ramp, float grain);
// Stones of a cell pattern with dark joints between them; `cells` sets how many stones.
Bitmap Cells(std::uint32_t seed, int cells, std::initializer_list<Rgba8> stone, Rgba8 joint);
// A few blobs of ore in a stone tile.
Bitmap Ore(std::uint32_t seed, Tones ore);
Bitmap Bark(std::uint32_t seed, Tones bark, bool isBirch);
Bitmap LogTop(std::uint32_t seed, Tones wood, Tones bark);
Bitmap Leaves(std::uint32_t seed, Tones leaf);
Bitmap Planks(std::uint32_t seed, Tones wood, bool isVertical);
Bitmap Wool(std::uint32_t seed, Rgba8 color);
// A cross-quad plant: stem and a flower head of the given colour.
Bitmap Flower(std::uint32_t seed, Rgba8 petal, Rgba8 heart);
// The side of a block with a cover on its top rows (grass on dirt, snow on dirt).
Bitmap Covered(std::uint32_t seed, const Bitmap& under, std::initializer_list<Rgba8> cover);
// A smooth block with a light top-left bevel and a dark bottom-right one (metal blocks).
Bitmap Bevelled(std::uint32_t seed, Tones tones);
// A one-pixel frame of the given colour.
void Frame(Bitmap& image, Rgba8 color);

Bitmap Stone(std::uint32_t seed);
Bitmap Dirt(std::uint32_t seed);
Bitmap Cobblestone(std::uint32_t seed);

// Natural materials (terrain, plants, water) and crafted ones (furniture, bricks, devices).
// Both return an empty image for a name they have no recipe for.
Bitmap DrawNaturalFace(std::string_view name, std::uint32_t seed);
Bitmap DrawCraftedFace(std::string_view name, std::uint32_t seed);

// Colour of a colour word ("red", "light_blue"...) or nullptr-like false when none is found.
bool ColorWord(std::string_view name, Rgba8& color);

} // namespace hm::texgen
