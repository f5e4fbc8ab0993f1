// Recipes of the natural faces: terrain, ores, wood, leaves, plants, water and ice.
#include <cmath>
#include <string>

#include "face_drawing.h"

namespace hm::texgen {

namespace {

// Turns a face name and a seed into a finished tile. DrawNaturalFace compares the whole name with
// its known ones and hands the seed to a shared drawing step or to a local helper. Plain materials
// differ only in colour ramp and grain, while plants, water, ice, hay, pumpkin and cactus have
// their own pixel loops. The bark palettes serve both the side and the top of a log, so the rim of
// the cut matches the trunk.
const Tones OAK_BARK{Hex(0x4a3520), Hex(0x5e4429), Hex(0x6e5233)};
const Tones OAK_WOOD{Hex(0x8a6a3e), Hex(0xa8834f), Hex(0xbc965e)};
const Tones BIRCH_BARK{Hex(0xcfcac0), Hex(0xdcd8cf), Hex(0xebe8e1)};
const Tones BIRCH_WOOD{Hex(0xb59d6b), Hex(0xcbb47f), Hex(0xd9c48e)};
const Tones SPRUCE_BARK{Hex(0x33241a), Hex(0x41301f), Hex(0x4e3a26)};
const Tones SPRUCE_WOOD{Hex(0x6a4a2c), Hex(0x7d5a37), Hex(0x8c6842)};
const Tones JUNGLE_BARK{Hex(0x4a3a18), Hex(0x5c4a22), Hex(0x6e5a2c)};
const Tones JUNGLE_WOOD{Hex(0x9a6a44), Hex(0xb07c50), Hex(0xc08c5e)};

// The first three greens are also the cover of grass_side; change them together to keep the top
// and side of the block matching.
Bitmap GrassTop(std::uint32_t seed) {
    return Noisy(seed, {Hex(0x4b7d2b), Hex(0x5a9233), Hex(0x66a33b), Hex(0x76b546)}, 0.55f);
}

Bitmap Snow(std::uint32_t seed) {
    return Noisy(seed, {Hex(0xdfe8f0), Hex(0xecf2f7), Hex(0xf5f8fb), Hex(0xffffff)}, 0.4f);
}

Bitmap Water(std::uint32_t seed) {
    Bitmap image = Noisy(seed, {Hex(0x2a5cb4, 190), Hex(0x3168c0, 190), Hex(0x3a74cc, 190)}, 0.2f);
    // Light ripples: short horizontal strokes on a wavy line.
    for (int row = 2; row < TILE; row += 5) {
        for (int x = 0; x < TILE; ++x) {
            // The rounded sine is -1, 0 or 1, so y stays between 1 and 13. At row 2, x 0, sin(2) *
            // 1.2 is about 1.09, which puts the pixel on row 3.
            const int y =
                (row + static_cast<int>(std::lround(std::sin(x * 0.8f + row) * 1.2))) % TILE;
            // About one pixel in four is left out, which breaks the line into strokes.
            if (Hash(seed, x, row) % 4 != 0)
                image.At(x, y) = Hex(0x5b93e0, 200);
        }
    }
    return image;
}

Bitmap Ice(std::uint32_t seed) {
    Bitmap image = Noisy(seed, {Hex(0x8fb8ea), Hex(0x9cc3f0), Hex(0xa9cdf4), Hex(0xb6d6f8)}, 0.25f);
    for (int i = 0; i < 3; ++i) {
        // One start value serves both axes and i * 5 moves the streaks apart. Each falls two rows
        // per column and wraps: start 14 with i 1 gives (14, 3), (15, 5), (0, 7).
        const int start = static_cast<int>(Hash(seed, i, 20) % TILE);
        for (int k = 0; k < 6; ++k)
            image.At((start + k) % TILE, (start + k * 2 + i * 5) % TILE) = Hex(0xe4f1ff);
    }
    return image;
}

Bitmap TallGrass(std::uint32_t seed) {
    Bitmap image(TILE, TILE);
    for (int blade = 0; blade < 7; ++blade) {
        // Blades start in columns 1 to 14 and lean by at most one, so they stay inside the tile.
        const int x0 = 1 + blade * 2 + static_cast<int>(Hash(seed, blade, 1) % 2);
        const int height = 6 + static_cast<int>(Hash(seed, blade, 2) % 8);
        const int lean = static_cast<int>(Hash(seed, blade, 3) % 3) - 1;
        for (int k = 0; k < height; ++k) {
            // Only the upper part of a blade is shifted. With height 9, pixels 5 to 8 lean, while
            // the shade changes at 3 and 6.
            const int x = x0 + (k > height / 2 ? lean : 0);
            const Rgba8 c = k < height / 3 ? Hex(0x3d7a28)
                                           : (k < height * 2 / 3 ? Hex(0x4f9533) : Hex(0x63ab3f));
            image.Set(x, TILE - 1 - k, c);
        }
    }
    return image;
}

// Five twigs fan out from the same foot at column 8, leaning -1, -0.5, 0, 0.5 and 1 column per
// row.
Bitmap DeadBush(std::uint32_t seed) {
    Bitmap image(TILE, TILE);
    const Rgba8 twig = Hex(0x7a5a30);
    for (int branch = 0; branch < 5; ++branch) {
        float x = 8.0f;
        const float lean = (static_cast<float>(branch) - 2.0f) * 0.5f;
        const int height = 6 + static_cast<int>(Hash(seed, branch, 4) % 7);
        for (int k = 0; k < height; ++k) {
            // Outer twigs can leave the tile: lean -1 and height 12 end at column -3. Set
            // therefore has to cope with coordinates outside the image.
            image.Set(static_cast<int>(x), TILE - 1 - k, k % 3 == 2 ? Hex(0x946c3a) : twig);
            x += lean;
        }
    }
    return image;
}

Bitmap Hay(std::uint32_t seed, bool isTop) {
    Bitmap image(TILE, TILE);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            // The side squeezes the noise across and stretches it downwards, giving upright
            // straws; the top uses the same scale both ways.
            const float v = ValueNoise(seed, static_cast<float>(x) * (isTop ? 1.0f : 3.0f),
                                       static_cast<float>(y) * (isTop ? 1.0f : 0.3f), 2, TILE);
            image.At(x, y) = Step({Hex(0xa88a1e), Hex(0xc8a82a), Hex(0xdcc040)}, v);
        }
    }
    // Two bands, each three rows in from its edge, go over the straw of the side face.
    if (!isTop) {
        for (int x = 0; x < TILE; ++x)
            image.At(x, 3) = image.At(x, 12) = Hex(0x7a3a1a);
    }
    return image;
}

Bitmap Pumpkin(std::uint32_t seed, bool isTop) {
    Bitmap image(TILE, TILE);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            // Ribs fall on every fourth column, and since 16 divides by 4 the spacing holds across
            // the seam.
            Rgba8 c = (x % 4 == 0) ? Hex(0xb8600c) : Hex(0xe08416);
            if (Noise01(seed, x, y) < 0.15f)
                c = Hex(0xf09a2a);
            // The top discards the ribs and speckles chosen above and colours by distance from the
            // centre.
            if (isTop) {
                const float d = std::hypot(x + 0.5f - 8.0f, y + 0.5f - 8.0f);
                // The stalk is the four centre pixels. Around it every third ring is dark: d 3
                // gives 3.9, ring 3, dark; d 2 gives 2.6, ring 2, light.
                c = d < 1.5f
                        ? Hex(0x5a7a2a)
                        : ((static_cast<int>(d * 1.3f) % 3 == 0) ? Hex(0xb8600c) : Hex(0xe08416));
            }
            image.At(x, y) = c;
        }
    }
    return image;
}

Bitmap Cactus(std::uint32_t seed, bool isTop) {
    Bitmap image(TILE, TILE);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            Rgba8 c = (x % 4 == 0) ? Hex(0x2f6a22) : Hex(0x4a8f32);
            if (Noise01(seed, x, y) < 0.2f)
                c = Hex(0x56a03b);
            if (isTop) {
                const float d = std::hypot(x + 0.5f - 8.0f, y + 0.5f - 8.0f);
                // Three nested zones with limits at 3 and 6 pixels; the outermost has the same
                // green as the ribs of the side.
                c = d < 3.0f ? Hex(0x6aad4a) : (d < 6.0f ? Hex(0x4a8f32) : Hex(0x2f6a22));
            }
            image.At(x, y) = c;
        }
    }
    if (!isTop) {
        // Up to six spines, fewer if two share a pixel. The column works out to 1, 5, 9 or 13,
        // right beside a dark rib: a hash remainder of 3 gives 29 % 16 = 13.
        for (int i = 0; i < 6; ++i)
            image.At(static_cast<int>(2 + (Hash(seed, i, 5) % 4) * 4 - 1 + TILE) % TILE,
                     static_cast<int>(Hash(seed, i, 6) % TILE)) = Hex(0xe8e0a0);
    }
    return image;
}

} // namespace

// Names must match exactly, and no name is tested twice, so the order of the tests does not affect
// the result. A new face needs its own test before the final return.
Bitmap DrawNaturalFace(std::string_view name, std::uint32_t seed) {
    const std::string n(name);
    if (n == "grass_top")
        return GrassTop(seed);
    if (n == "grass_side")
        return Covered(seed, Dirt(seed), {Hex(0x4b7d2b), Hex(0x5a9233), Hex(0x66a33b)});
    // The darkest white comes first because Covered scales the first colour for the shade under
    // the edge.
    if (n == "grass_snow_side")
        return Covered(seed, Dirt(seed), {Hex(0xe6edf3), Hex(0xf2f6fa), Hex(0xffffff)});
    if (n == "dirt")
        return Dirt(seed);
    if (n == "stone")
        return Stone(seed);
    if (n == "cobblestone")
        return Cobblestone(seed);
    if (n == "mossy_cobblestone") {
        // The base takes the seed of the plain cobblestone name instead of this face's own, so the
        // stones match a cobblestone tile drawn with that seed. Only the moss follows the seed
        // passed in.
        Bitmap image = Cobblestone(NameSeed("cobblestone"));
        for (int y = 0; y < TILE; ++y) {
            for (int x = 0; x < TILE; ++x) {
                // Smooth noise gathers the moss in patches. The red test keeps joints bare: they
                // are 0x3d, while the darkest stone is 0x5f.
                if (Fractal(seed, static_cast<float>(x), static_cast<float>(y), TILE) > 0.55f &&
                    image.At(x, y).r > 0x50)
                    image.At(x, y) = Noise01(seed, x, y) < 0.5f ? Hex(0x4f7a33) : Hex(0x5e8c3b);
            }
        }
        return image;
    }
    if (n == "sand")
        return Noisy(seed, {Hex(0xcdbb80), Hex(0xd9c98c), Hex(0xe3d49a), Hex(0xecdfaa)}, 0.7f);
    if (n == "sandstone" || n == "sandstone_side") {
        Bitmap image =
            Noisy(seed, {Hex(0xcdb97c), Hex(0xd8c68a), Hex(0xe1d097), Hex(0xe8d9a4)}, 0.4f);
        // Two darker layers, each four rows in from its edge, run the full width and so meet at
        // the side seam.
        for (int x = 0; x < TILE; ++x) {
            image.At(x, 4) = Hex(0xbfa86c);
            image.At(x, 11) = Hex(0xbfa86c);
        }
        return image;
    }
    // Twelve cells instead of the seven of cobblestone give smaller stones.
    if (n == "gravel")
        return Cells(seed, 12, {Hex(0x6f6965), Hex(0x837c77), Hex(0x958e88), Hex(0xa7a09a)},
                     Hex(0x5a5450));
    if (n == "snow")
        return Snow(seed);
    if (n == "ice")
        return Ice(seed);
    if (n == "water")
        return Water(seed);
    if (n == "clay")
        return Noisy(seed, {Hex(0x959baa), Hex(0x9fa5b3), Hex(0xa8aebc)}, 0.3f);
    if (n == "bedrock")
        return Noisy(seed, {Hex(0x262626), Hex(0x3e3e3e), Hex(0x575757), Hex(0x777777)}, 0.8f);
    if (n == "obsidian")
        return Noisy(seed, {Hex(0x120e1c), Hex(0x1d1630), Hex(0x2a2044), Hex(0x3b2d5e)}, 0.6f);
    // The ores share one shape recipe, so the three tones, from dark to light, are what tells them
    // apart besides the seed.
    if (n == "coal_ore")
        return Ore(seed, {Hex(0x161616), Hex(0x262626), Hex(0x393939)});
    if (n == "iron_ore")
        return Ore(seed, {Hex(0xa36d4c), Hex(0xc4926f), Hex(0xdcb294)});
    if (n == "gold_ore")
        return Ore(seed, {Hex(0xc48a12), Hex(0xf2bd2a), Hex(0xfde35c)});
    if (n == "diamond_ore")
        return Ore(seed, {Hex(0x24a29c), Hex(0x4fd6cf), Hex(0x9ff5ee)});
    if (n == "oak_log_side")
        return Bark(seed, OAK_BARK, false);
    if (n == "oak_log_top")
        return LogTop(seed, OAK_WOOD, OAK_BARK);
    // Birch is the one log that asks Bark for the dark dashes.
    if (n == "birch_log_side")
        return Bark(seed, BIRCH_BARK, true);
    if (n == "birch_log_top")
        return LogTop(seed, BIRCH_WOOD, BIRCH_BARK);
    if (n == "spruce_log_side")
        return Bark(seed, SPRUCE_BARK, false);
    if (n == "spruce_log_top")
        return LogTop(seed, SPRUCE_WOOD, SPRUCE_BARK);
    if (n == "oak_leaves")
        return Leaves(seed, {Hex(0x2c661d), Hex(0x3a7d26), Hex(0x4a932f)});
    if (n == "birch_leaves")
        return Leaves(seed, {Hex(0x4c8630), Hex(0x5c9a3b), Hex(0x6dad47)});
    if (n == "spruce_leaves")
        return Leaves(seed, {Hex(0x1d4628), Hex(0x265631), Hex(0x2f653a)});
    // Uses the three lighter colours of the side without the layers, so the block looks like one
    // material.
    if (n == "sandstone_top" || n == "sandstone_bottom")
        return Noisy(seed, {Hex(0xd8c68a), Hex(0xe1d097), Hex(0xe8d9a4)}, 0.3f);
    if (n == "emerald_ore")
        return Ore(seed, {Hex(0x0f8a3a), Hex(0x2ad060), Hex(0x8af8a8)});
    if (n == "jungle_log_side")
        return Bark(seed, JUNGLE_BARK, false);
    if (n == "jungle_log_top")
        return LogTop(seed, JUNGLE_WOOD, JUNGLE_BARK);
    if (n == "jungle_leaves")
        return Leaves(seed, {Hex(0x2a7a1a), Hex(0x34922a), Hex(0x44a834)});
    if (n == "dead_bush")
        return DeadBush(seed);
    // Either name gets here, so a failed comparison with hay_top means the side.
    if (n == "hay_top" || n == "hay_side")
        return Hay(seed, n == "hay_top");
    if (n == "pumpkin_top" || n == "pumpkin_side")
        return Pumpkin(seed, n == "pumpkin_top");
    if (n == "cactus_side")
        return Cactus(seed, false);
    // The bottom shares the recipe of the top.
    if (n == "cactus_top" || n == "cactus_bottom")
        return Cactus(seed, true);
    if (n == "tall_grass")
        return TallGrass(seed);
    // The petal colour comes first, then the heart.
    if (n == "flower_red")
        return Flower(seed, Hex(0xc8282a), Hex(0x7a1416));
    if (n == "flower_yellow")
        return Flower(seed, Hex(0xf0d22c), Hex(0xb8901a));
    if (n == "flower_blue")
        return Flower(seed, Hex(0x4f7fe0), Hex(0xf0e070));
    if (n == "flower_white")
        return Flower(seed, Hex(0xf2f2f2), Hex(0xe8c838));
    // An unknown name ends here with a default-made bitmap, which the caller must check for before
    // using the pixels.
    return {};
}

} // namespace hm::texgen
