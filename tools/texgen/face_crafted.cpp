// Recipes of the crafted faces: planks, bricks, glass, wool, furniture and devices, pictures
// and the crack overlays of damaged voxels.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "face_drawing.h"
#include "shapes.h"

namespace hm::texgen {

namespace {

// Draws one tile-sized picture per crafted face name. DrawCraftedFace compares the name with its
// known ones and calls the matching painter, or returns an empty bitmap. Painters work in layers,
// a base such as Planks or Wool first and details over it, so the order of the drawing calls
// matters. Variation comes from a seed combined with coordinates rather than from a running
// generator. Where a painter serves several faces, a small face number picks the variant, and its
// meaning is set by the calls in DrawCraftedFace.
const Tones OAK_PLANKS{Hex(0x8a6538), Hex(0xa37a47), Hex(0xb88d55)};
const Tones BIRCH_PLANKS{Hex(0xbba46e), Hex(0xcdb680), Hex(0xdcc690)};
const Tones SPRUCE_PLANKS{Hex(0x5e4127), Hex(0x705033), Hex(0x805d3b)};
const Tones JUNGLE_PLANKS{Hex(0x8e5e3a), Hex(0xa46e46), Hex(0xb47c52)};
const Rgba8 IRON = Hex(0xa8a8a8);
const Rgba8 IRON_DARK = Hex(0x5c5c5c);

// Two diagonal streaks rise to the right, from (3,6) to (6,3) and from (9,12) to (12,9). The seed
// only shifts the lone glint in row 13, to x 2, 3 or 4.
Bitmap Glass(std::uint32_t seed) {
    Bitmap image(TILE, TILE, CLEAR);
    Frame(image, Hex(0xcfe6ee));
    for (int k = 0; k < 4; ++k) {
        image.Set(3 + k, 6 - k, Hex(0xffffff, 230));
        image.Set(9 + k, 12 - k, Hex(0xffffff, 230));
    }
    image.Set(static_cast<int>(2 + seed % 3), 13, Hex(0xffffff, 230));
    return image;
}

Bitmap Bricks(std::uint32_t seed, int rowHeight, int brickWidth, std::initializer_list<Rgba8> brick,
              Rgba8 mortar) {
    Bitmap image(TILE, TILE);
    for (int y = 0; y < TILE; ++y) {
        const int row = y / rowHeight;
        // Odd rows shift by half a brick so that joints do not line up. With bricks 8 wide and
        // rows 4 high, even rows have joints at x 7 and 15, odd rows at 3 and 11, and mortar rows
        // fall on y 3, 7, 11 and 15.
        const int offset = (row % 2) * (brickWidth / 2);
        for (int x = 0; x < TILE; ++x) {
            const int column = (x + offset) / brickWidth;
            if (y % rowHeight == rowHeight - 1 || (x + offset) % brickWidth == brickWidth - 1) {
                image.At(x, y) = mortar;
                continue;
            }
            // The first noise term is keyed by brick, so a whole brick shares a base tone; the
            // second varies by pixel. Multiplying row by 7 keeps the keys of neighbouring rows
            // apart, as a row has at most three columns at the sizes used here. The cap keeps tone
            // below 1 for Step.
            const float tone = 0.2f + 0.5f * Noise01(seed, column + row * 7, 3) +
                               0.3f * Noise01(seed ^ 0x33u, x, y);
            image.At(x, y) = Step(brick, std::min(tone, 0.999f));
        }
    }
    return image;
}

Bitmap Torch() {
    Bitmap image(TILE, TILE, CLEAR);
    for (int y = 7; y < TILE; ++y) {
        image.At(7, y) = Hex(0x6e4f2c);
        image.At(8, y) = Hex(0x87633a);
    }
    image.FillRect(7, 4, 2, 3, Hex(0xf08a1c));
    image.FillRect(7, 5, 2, 1, Hex(0xffd040));
    image.At(7, 3) = Hex(0xffe890);
    image.At(8, 3) = Hex(0xffd040);
    image.At(8, 2) = Hex(0xfff4c0);
    return image;
}

Bitmap Door(std::uint32_t seed, bool isTop) {
    Bitmap image = Planks(seed, OAK_PLANKS, true);
    Frame(image, Hex(0x5a3f22));
    if (isTop) {
        image.FillRect(3, 3, 4, 5, Hex(0xb9dbe6));
        image.FillRect(9, 3, 4, 5, Hex(0xb9dbe6));
        image.At(3, 3) = image.At(9, 3) = Hex(0xffffff);
    } else {
        image.FillRect(12, 2, 2, 2, IRON);
        image.At(13, 3) = IRON_DARK;
        for (int x = 2; x < 14; ++x)
            image.At(x, 8) = Hex(0x5a3f22);
    }
    return image;
}

// Face 0 is the front, 1 the side and 2 the top. The line in row 5 is on front and side alike, so
// it runs on around the corner; the latch comes after it because it covers part of that line.
Bitmap Chest(std::uint32_t seed, int face) {
    Bitmap image = Planks(seed, OAK_PLANKS, false);
    Frame(image, Hex(0x4a321b));
    if (face != 2) {
        for (int x = 1; x < TILE - 1; ++x)
            image.At(x, 5) = Hex(0x4a321b);
    }
    if (face == 0) {
        image.FillRect(7, 4, 2, 4, IRON);
        image.At(7, 7) = image.At(8, 7) = IRON_DARK;
    }
    return image;
}

Bitmap Workbench(std::uint32_t seed, int face) {
    Bitmap image = Planks(seed, OAK_PLANKS, face != 0);
    if (face == 0) {
        Frame(image, Hex(0x5a3f22));
        for (int i = 1; i < TILE - 1; ++i) {
            image.At(5, i) = image.At(10, i) = Hex(0x6e4e2b);
            image.At(i, 5) = image.At(i, 10) = Hex(0x6e4e2b);
        }
        return image;
    }
    for (int x = 0; x < TILE; ++x)
        image.At(x, 0) = image.At(x, 1) = Hex(0x5a3f22);
    // A saw on the side and a hammer on the front.
    if (face == 1) {
        image.FillRect(3, 4, 7, 3, Hex(0xc8c8c8));
        for (int x = 3; x < 10; x += 2)
            image.At(x, 7) = Hex(0x8a8a8a);
        image.FillRect(10, 4, 3, 3, Hex(0x6b3d1c));
    } else {
        image.FillRect(4, 4, 6, 3, Hex(0x7a7a7a));
        image.FillRect(6, 7, 2, 6, Hex(0x6b3d1c));
    }
    return image;
}

// Face 0 is the cold front, 1 the lit front, 2 the top and 3 the bare side. The stone uses a fixed
// seed of its own, not the caller's, so both fronts and the side have identical stones, and
// lighting changes nothing but the opening.
Bitmap Furnace(std::uint32_t seed, int face) {
    Bitmap image = face == 2 ? Noisy(seed, {Hex(0x6a6a6a), Hex(0x787878), Hex(0x828282)}, 0.4f)
                             : Cobblestone(NameSeed("furnace_stone"));
    if (face == 0 || face == 1) {
        image.FillRect(4, 8, 8, 6, Hex(0x1b1b1b));
        image.FillRect(3, 7, 10, 1, Hex(0x4a4a4a));
        image.FillRect(4, 3, 8, 2, Hex(0x4a4a4a));
        if (face == 1) {
            for (int x = 4; x < 12; ++x) {
                // Flames are 2 to 5 pixels high and grow up from row 13, so they reach row 9 at
                // most and stay inside the opening in rows 8 to 13.
                const int h = 2 + static_cast<int>(Hash(seed, x, 7) % 4);
                for (int k = 0; k < h; ++k)
                    image.At(x, 13 - k) =
                        k == 0 ? Hex(0xffe070) : (k < 2 ? Hex(0xf59a1e) : Hex(0xc5401a));
            }
        }
    }
    return image;
}

Bitmap Bonfire(std::uint32_t seed) {
    Bitmap image(TILE, TILE, CLEAR);
    for (int k = 0; k < 12; ++k) {
        image.Set(2 + k, 15 - k / 3, Hex(0x5e4429));
        image.Set(2 + k, 14 - k / 3, Hex(0x6e5233));
        image.Set(13 - k, 15 - k / 3, Hex(0x4a3520));
        image.Set(13 - k, 14 - k / 3, Hex(0x5e4429));
    }
    for (int y = 3; y < 12; ++y) {
        const int half = (y - 2) / 2 + static_cast<int>(Hash(seed, 0, y) % 2);
        for (int x = 8 - half; x < 8 + half; ++x) {
            // Heat grows towards the base and a little towards the middle: row 3 stays below 0.5
            // and is red, row 11 starts at 0.89 and is pale.
            const float heat = static_cast<float>(y - 3) / 9.0f +
                               0.15f * (1.0f - std::fabs(x + 0.5f - 8.0f) / (half + 0.5f));
            image.Set(x, y,
                      heat > 0.8f ? Hex(0xffe890) : (heat > 0.5f ? Hex(0xffb030) : Hex(0xe0501a)));
        }
    }
    return image;
}

Bitmap Tnt(int face) {
    Bitmap image(TILE, TILE, Hex(0xc22a1e));
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            if (x % 4 == 3)
                image.At(x, y) = Hex(0xa32218);
        }
    }
    if (face == 0) {
        image.FillRect(0, 5, TILE, 6, Hex(0xe6e6e6));
        // The loops index 4 rows of 12 characters, so the strings must keep that size. Drawn from
        // (2,6), the letters fill columns 2 to 13 and rows 6 to 9, inside the pale band of rows 5
        // to 10.
        static const std::vector<std::string_view> LETTERS{
            "###.#..#.###",
            ".#..##.#..#.",
            ".#..#.##..#.",
            ".#..#..#..#.",
        };
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 12; ++x) {
                if (LETTERS[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
                    image.At(2 + x, 6 + y) = Hex(0x1e1e1e);
            }
        }
    } else if (face == 1) {
        image.FillRect(5, 5, 6, 6, Hex(0x8a1c14));
        image.FillRect(7, 7, 2, 2, Hex(0x3a3a3a));
        image.At(8, 6) = Hex(0xd8d8d8);
    }
    return image;
}

Bitmap Bed(std::uint32_t seed, int face) {
    const Rgba8 blanket = Hex(0xb02e2e);
    Bitmap image = Wool(seed, blanket);
    if (face == 0) {
        image.FillRect(2, 1, 12, 5, Hex(0xeeeeee));
        image.FillRect(2, 5, 12, 1, Hex(0xc8c8c8));
    } else if (face == 1) {
        image.FillRect(0, 10, TILE, 2, Hex(0xe8e8e8));
    } else {
        // The side is carved from the full blanket: rows 0 to 6 are cleared, rows 8 to 10 keep the
        // wool, and the last fill clears the gap between the legs.
        image.FillRect(0, 0, TILE, 7, CLEAR);
        for (int x = 0; x < TILE; ++x)
            image.At(x, 7) = Hex(0xe8e8e8);
        image.FillRect(0, 11, TILE, 2, Hex(0x8a6538));
        image.FillRect(0, 13, 2, 3, Hex(0x6e4f2c));
        image.FillRect(14, 13, 2, 3, Hex(0x6e4f2c));
        image.FillRect(2, 13, 12, 3, CLEAR);
    }
    return image;
}

// A small framed landscape; the number picks the scene's palette and shapes.
Bitmap Picture(int number) {
    // Each number has its own seed, so numbers 0 and 6, which share a palette through the modulo
    // below, can still differ in sun and hills.
    const std::uint32_t seed = NameSeed("picture") + static_cast<std::uint32_t>(number) * 977u;
    struct Scene {
        std::uint32_t SkyTop, SkyLow, Far, Near, Sun;
    };
    static const Scene SCENES[] = {
        {0x5d8fd8, 0xa6c8f0, 0x6e8fa8, 0x4f8a3a, 0xfff2a0}, // day over hills
        {0xe0603a, 0xf6c070, 0x8a4a5a, 0x3e2a3a, 0xfff0c0}, // sunset
        {0x101838, 0x2a3868, 0x3a4470, 0x1c2238, 0xe8e8f0}, // night with a moon
        {0x6fb0e0, 0xc6e4f4, 0x2f70b0, 0xd8c890, 0xffffff}, // sea and a beach
        {0x8ab8d8, 0xe8f0f8, 0xf0f4f8, 0x6a7a8a, 0xffffff}, // snowy peaks
        {0x3a7840, 0x78b060, 0x2f5a30, 0x1f3a20, 0xf0e070}, // forest
    };
    const Scene& scene = SCENES[static_cast<std::size_t>(number) % std::size(SCENES)];
    Bitmap image(TILE, TILE);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x)
            image.At(x, y) = Mix(Hex(scene.SkyTop), Hex(scene.SkyLow), y / 15.0f);
    }
    const int sunX = 3 + static_cast<int>(Hash(seed, 1, 1) % 9);
    for (int y = 2; y < 6; ++y) {
        for (int x = sunX - 2; x < sunX + 2; ++x) {
            // Pixel centres at a corner of the 4 by 4 box lie 2.12 away and fail the test, the
            // others at most 1.58, so 12 pixels form a round disc.
            if (std::hypot(x + 0.5f - sunX, y + 0.5f - 4.0f) < 1.8f)
                image.Set(x, y, Hex(scene.Sun));
        }
    }
    for (int x = 0; x < TILE; ++x) {
        // Far hills vary around row 7 and near ones around row 10. Both are filled down to the
        // bottom, far first, so the near ones cover them.
        const int far =
            7 + static_cast<int>(std::lround(
                    2.0 * std::sin(x * 0.6 + static_cast<double>(Hash(seed, 2, 2) % 7))));
        const int near =
            10 + static_cast<int>(std::lround(
                     1.5 * std::sin(x * 0.9 + static_cast<double>(Hash(seed, 3, 3) % 5))));
        for (int y = far; y < TILE; ++y)
            image.At(x, y) = Hex(scene.Far);
        for (int y = near; y < TILE; ++y)
            image.At(x, y) = Hex(scene.Near);
    }
    Frame(image, Hex(0x6b4422));
    for (int i = 1; i < TILE - 1; ++i) {
        image.At(i, 1) = Scale(image.At(i, 1), 0.8f);
        image.At(1, i) = Scale(image.At(1, i), 0.8f);
    }
    return image;
}

// A framed head-and-shoulders portrait for the upright picture.
Bitmap Portrait() {
    Bitmap image(TILE, TILE);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x)
            image.At(x, y) = Mix(Hex(0x3a2a4a), Hex(0x6a4a5a), y / 15.0f);
    }
    Ellipse(image, {8.0f, 6.0f}, 2.6f, 3.0f, Hex(0xe0b090));
    for (int y = 2; y < 5; ++y) {
        for (int x = 5; x < 11; ++x) {
            if (y < 4 || x < 6 || x > 9)
                image.At(x, y) = Hex(0x4a2a18);
        }
    }
    for (int y = 10; y < TILE; ++y) {
        const int half = 2 + (y - 10);
        for (int x = 8 - half; x < 8 + half; ++x)
            image.Set(x, y, Hex(0x2a4a8a));
    }
    Frame(image, Hex(0xb08a2a));
    return image;
}

Bitmap Sofa(std::uint32_t seed, Rgba8 color) {
    Bitmap image = Wool(seed, color);
    // Rows 14 and 15 are cleared across the whole width, so the feet have to be drawn afterwards.
    for (int x = 0; x < TILE; ++x) {
        image.At(x, 7) = Scale(color, 0.7f);
        image.At(x, 13) = Hex(0x5a3f22);
        image.At(x, 14) = image.At(x, 15) = CLEAR;
    }
    for (int y = 0; y < 7; ++y)
        image.At(7, y) = image.At(8, y) = Scale(color, 0.8f);
    image.FillRect(1, 14, 2, 2, Hex(0x5a3f22));
    image.FillRect(13, 14, 2, 2, Hex(0x5a3f22));
    return image;
}

Bitmap Table(std::uint32_t seed, bool isStone) {
    Bitmap image =
        isStone ? Bricks(seed, 16, 16, {Hex(0x7c7c7c), Hex(0x888888), Hex(0x949494)}, Hex(0x5a5a5a))
                : Planks(seed, OAK_PLANKS, false);
    Frame(image, isStone ? Hex(0x4a4a4a) : Hex(0x5a3f22));
    return image;
}

Bitmap Bookshelf(std::uint32_t seed) {
    Bitmap image = Planks(seed, OAK_PLANKS, false);
    static const std::uint32_t SPINES[] = {0x7a2a2a, 0x2a4a7a, 0x3a6a2a, 0x7a6a2a, 0x5a2a6a};
    for (int shelf = 0; shelf < 2; ++shelf) {
        const int top = 1 + shelf * 8;
        for (int x = 1; x < TILE - 1; ++x) {
            // Keying by x / 2 gives both columns of a book the same colour and height; the odd
            // column is darkened. Books end at row 6 or 14, and heights of 5 or 6 start them one
            // row apart.
            const Rgba8 spine = Hex(SPINES[Hash(seed, x / 2, shelf) % std::size(SPINES)]);
            const int height = 5 + static_cast<int>(Hash(seed, x / 2, shelf + 5) % 2);
            for (int y = top + 6 - height; y < top + 6; ++y)
                image.At(x, y) = x % 2 ? Scale(spine, 0.8f) : spine;
        }
    }
    return image;
}

// Stage 0 has the fewest cracks; each further stage adds more, so the voxel reads as closer to
// breaking.
Bitmap Crack(int stage) {
    Bitmap image(TILE, TILE, CLEAR);
    const std::uint32_t seed = NameSeed("crack");
    // Stage is not part of any hash, so a later stage retraces the same strands, makes them longer
    // and adds one more. Stage 0 has 2 strands of 3 steps, stage 9 has 11 of 12.
    const int strands = 2 + stage;
    for (int s = 0; s < strands; ++s) {
        int x = 6 + static_cast<int>(Hash(seed, s, 0) % 4);
        int y = 6 + static_cast<int>(Hash(seed, s, 1) % 4);
        const int steps = 3 + stage;
        for (int k = 0; k < steps; ++k) {
            image.Set(x, y, Hex(0x101010, 200));
            const std::uint32_t h = Hash(seed, s, k + 10);
            // The hashed part moves by -1, 0 or 1; on odd steps a fixed push is added whose signs
            // depend on s, sending strands 0 to 3 towards four different corners. y uses other
            // bits of h so that it is not tied to x.
            x += static_cast<int>(h % 3) - 1 + ((s % 2) ? 1 : -1) * static_cast<int>(k % 2);
            y += static_cast<int>((h >> 4) % 3) - 1 +
                 ((s / 2 % 2) ? 1 : -1) * static_cast<int>(k % 2);
        }
    }
    return image;
}

} // namespace

Bitmap DrawCraftedFace(std::string_view name, std::uint32_t seed) {
    // Copied into a string because atoi below needs a terminated buffer, which a string_view does
    // not promise.
    const std::string n(name);
    if (n == "oak_planks")
        return Planks(seed, OAK_PLANKS, false);
    if (n == "birch_planks")
        return Planks(seed, BIRCH_PLANKS, false);
    if (n == "spruce_planks")
        return Planks(seed, SPRUCE_PLANKS, false);
    if (n == "jungle_planks")
        return Planks(seed, JUNGLE_PLANKS, false);
    // Must come before the "picture_" prefix test, where atoi would read "portrait" as 0 and draw
    // the first landscape.
    if (n == "picture_portrait")
        return Portrait();
    if (n == "sofa_blue")
        return Sofa(seed, Hex(0x34449e));
    if (n == "sofa_red")
        return Sofa(seed, Hex(0xa83232));
    if (n == "stone_table" || n == "wooden_table")
        return Table(seed, n == "stone_table");
    if (n == "glass")
        return Glass(seed);
    if (n == "bricks")
        return Bricks(seed, 4, 8, {Hex(0x8c3a2b), Hex(0x9e432f), Hex(0xb04e37)}, Hex(0xb4aa9a));
    if (n == "stone_bricks")
        return Bricks(seed, 8, 16, {Hex(0x707070), Hex(0x7c7c7c), Hex(0x888888)}, Hex(0x4a4a4a));
    if (n.rfind("wool_", 0) == 0) {
        Rgba8 color;
        if (ColorWord(n, color))
            return Wool(seed, color);
    }
    if (n == "torch")
        return Torch();
    // Parts of one object take their seed from a shared name, so that their planks match.
    if (n == "door_top")
        return Door(NameSeed("door"), true);
    if (n == "door_bottom")
        return Door(NameSeed("door"), false);
    if (n == "chest_front")
        return Chest(NameSeed("chest"), 0);
    if (n == "chest_side")
        return Chest(NameSeed("chest"), 1);
    if (n == "chest_top")
        return Chest(NameSeed("chest"), 2);
    if (n == "workbench_top")
        return Workbench(seed, 0);
    if (n == "workbench_side")
        return Workbench(seed, 1);
    if (n == "workbench_front")
        return Workbench(seed, 2);
    if (n == "furnace_front")
        return Furnace(seed, 0);
    if (n == "furnace_front_lit")
        return Furnace(seed, 1);
    if (n == "furnace_top")
        return Furnace(seed, 2);
    if (n == "furnace_side")
        return Furnace(seed, 3);
    if (n == "bonfire")
        return Bonfire(seed);
    if (n == "tnt_side")
        return Tnt(0);
    if (n == "tnt_top")
        return Tnt(1);
    if (n == "tnt_bottom")
        return Tnt(2);
    if (n == "bed_head_top")
        return Bed(NameSeed("bed"), 0);
    if (n == "bed_foot_top")
        return Bed(NameSeed("bed"), 1);
    if (n == "bed_side")
        return Bed(NameSeed("bed"), 2);
    // Names count from 1 and scenes from 0: "picture_3" gives 2. Text that is not a number reads
    // as 0, and max lifts the resulting -1 to 0.
    if (n.rfind("picture_", 0) == 0 && n.size() > 8)
        return Picture(std::max(std::atoi(n.c_str() + 8) - 1, 0));
    if (n == "bookshelf")
        return Bookshelf(seed);
    if (n == "iron_block")
        return Bevelled(seed, {Hex(0x9a9a9a), Hex(0xd2d2d2), Hex(0xeeeeee)});
    if (n == "gold_block")
        return Bevelled(seed, {Hex(0xc8901a), Hex(0xf4c83a), Hex(0xfde88a)});
    if (n == "diamond_block")
        return Bevelled(seed, {Hex(0x2aa8a2), Hex(0x6fe0d8), Hex(0xb8fbf4)});
    // Stages are held to 0 to 9, so "crack_12" draws stage 9.
    if (n.rfind("crack_", 0) == 0 && n.size() > 6)
        return Crack(std::clamp(std::atoi(n.c_str() + 6), 0, 9));
    return {};
}

} // namespace hm::texgen
