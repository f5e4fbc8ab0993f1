// The preset worlds' buildings, placed over their generated terrain.
#include "presets.h"

#include <algorithm>
#include <cmath>

namespace hm::worldgen {

namespace {

// Levels the square around (cx, cz) to `ground`: grass on top, soil below down to the old
// ground, open air above, so nothing floats and nothing is buried.
void Flatten(WorldCanvas& c, int cx, int cz, int radius, int ground, std::string_view top) {
    // Both ends are included, so a radius of 5 levels 11 by 11 columns.
    for (int x = cx - radius; x <= cx + radius; ++x) {
        for (int z = cz - radius; z <= cz + radius; ++z) {
            const int old = c.GroundHeight(x, z);
            // `ground` is the first open height, so the top block lies at ground - 1. With old 60
            // and ground 64, soil fills 57 to 62, the top goes to 63 and 64 to 88 is cleared. With
            // old 70, soil fills only 61 and 62, and the clearing runs up to 94.
            for (int y = std::min(old, ground) - 3; y < ground - 1; ++y)
                c.Set(x, y, z, "Dirt");
            c.Set(x, ground - 1, z, top);
            c.ClearBox({x, ground, z}, {x, std::max(old, ground) + 24, z});
        }
    }
}

// A stepped roof over the rectangle, each step one voxel in from the one below.
void Roof(WorldCanvas& c, int x0, int z0, int x1, int z1, int y, std::string_view kind) {
    // Only the rim of each step is placed, so the roof is hollow. The loop ends when the shorter
    // side is used up: 9 by 8 gives steps of 9x8, 7x6, 5x4 and 3x2.
    while (x0 <= x1 && z0 <= z1) {
        for (int x = x0; x <= x1; ++x) {
            c.Set(x, y, z0, kind);
            c.Set(x, y, z1, kind);
        }
        for (int z = z0; z <= z1; ++z) {
            c.Set(x0, y, z, kind);
            c.Set(x1, y, z, kind);
        }
        ++x0, ++z0, --x1, --z1, ++y;
    }
}

// Walls with log corners, glass windows, a door facing the path (−z side), a roof and a few
// pieces of furniture inside.
void House(WorldCanvas& c, int x0, int z0, int width, int depth, int ground, bool doorSouth) {
    // The far corner is inclusive: x0 6 with width 7 ends at x1 12. Walls fill ground to ground +
    // 3, and the floor replaces the surface at ground - 1.
    const int x1 = x0 + width - 1, z1 = z0 + depth - 1, height = 4;
    c.Box({x0, ground - 1, z0}, {x1, ground - 1, z1}, "OakPlanks");
    for (int y = ground; y < ground + height; ++y) {
        for (int x = x0; x <= x1; ++x) {
            c.Set(x, y, z0, "OakPlanks");
            c.Set(x, y, z1, "OakPlanks");
        }
        for (int z = z0; z <= z1; ++z) {
            c.Set(x0, y, z, "OakPlanks");
            c.Set(x1, y, z, "OakPlanks");
        }
        // Placed after the planks of both wall pairs, so the logs win at the shared corners.
        for (const auto& [x, z] : {std::pair{x0, z0}, {x0, z1}, {x1, z0}, {x1, z1}})
            c.Set(x, y, z, "OakLog");
    }
    // Needs a width and depth of at least 3. ClearBox sorts its corners, so a narrower house would
    // have its walls cleared instead of its inside.
    c.ClearBox({x0 + 1, ground, z0 + 1}, {x1 - 1, ground + height - 1, z1 - 1});
    // Windows in the middle of each long wall.
    const int mx = (x0 + x1) / 2, mz = (z0 + z1) / 2;
    for (int y = ground + 1; y <= ground + 2; ++y) {
        c.Set(x0, y, mz, "Glass");
        c.Set(x1, y, mz, "Glass");
        // This third window sits in the wall opposite the door, two voxels off the middle. A width
        // of 6 keeps it clear of the corner: x 4 to 9 has its middle at 6 and the window at 8.
        c.Set(mx + 2, y, doorSouth ? z1 : z0, "Glass");
    }
    // doorSouth selects the low-z wall. A house at z 4 to 9 needs true to face the street along z
    // 0; one at z -10 to -5 needs false, which puts the door at z -5.
    const int doorZ = doorSouth ? z0 : z1;
    // The door is set in the lower voxel only, so the plank above it is removed to make the
    // opening two high.
    c.Clear(mx, ground + 1, doorZ);
    c.Set(mx, ground, doorZ, "Door", doorSouth ? 0 : 2);
    Roof(c, x0 - 1, z0 - 1, x1 + 1, z1 + 1, ground + height, "SprucePlanks");
    c.Set(x0 + 1, ground, z1 - 1 == doorZ ? z0 + 1 : z1 - 1, "Bed");
    // The table takes the corner away from the door wall, on the same side as the bookshelf.
    c.Set(x1 - 1, ground, doorSouth ? z1 - 1 : z0 + 1, "WoodenTable");
    c.Set(x1 - 1, ground, mz, "Bookshelf");
}

// Builds a nave of 11 by 17 with a tower standing in front of its low-z wall, so the whole reaches
// from z0 - 4 to z0 + 16, plus the roof's overhang. Later steps overwrite earlier ones, which
// makes their order matter.
void Church(WorldCanvas& c, int x0, int z0, int ground) {
    const int x1 = x0 + 10, z1 = z0 + 16, height = 7;
    c.Box({x0, ground - 1, z0}, {x1, ground - 1, z1}, "StoneBricks");
    for (int y = ground; y < ground + height; ++y) {
        for (int x = x0; x <= x1; ++x) {
            c.Set(x, y, z0, "StoneBricks");
            c.Set(x, y, z1, "StoneBricks");
        }
        for (int z = z0; z <= z1; ++z) {
            c.Set(x0, y, z, "StoneBricks");
            c.Set(x1, y, z, "StoneBricks");
        }
    }
    c.ClearBox({x0 + 1, ground, z0 + 1}, {x1 - 1, ground + height - 1, z1 - 1});
    // Gives four windows a side, at z0 + 3, 7, 11 and 15, each three voxels high.
    for (int z = z0 + 3; z < z1; z += 4) {
        for (int y = ground + 2; y <= ground + 4; ++y) {
            c.Set(x0, y, z, "Glass");
            c.Set(x1, y, z, "Glass");
        }
    }
    // Pews and an altar.
    for (int z = z0 + 3; z < z1 - 4; z += 2) {
        // The two blocks of pews cover x0 + 2 to 4 and x0 + 6 to 8, which leaves x0 + 5, the
        // middle column, free as an aisle leading to the altar.
        c.Box({x0 + 2, ground, z}, {x0 + 4, ground, z}, "SprucePlanks");
        c.Box({x1 - 4, ground, z}, {x1 - 2, ground, z}, "SprucePlanks");
    }
    c.Box({(x0 + x1) / 2 - 1, ground, z1 - 2}, {(x0 + x1) / 2 + 1, ground, z1 - 2}, "StoneTable");
    c.Set((x0 + x1) / 2, ground + 1, z1 - 2, "CarpetRed");
    // The door in the front wall, then the tower over it.
    const int mx = (x0 + x1) / 2;
    c.ClearBox({mx, ground, z0}, {mx, ground + 2, z0});
    c.Set(mx, ground, z0, "Door", 0);
    Roof(c, x0 - 1, z0 - 1, x1 + 1, z1 + 1, ground + height, "Cobblestone");
    // The tower is five voxels square and shares the row z0 with the nave's front wall.
    const int tx0 = mx - 2, tx1 = mx + 2, tz0 = z0 - 4, tz1 = z0;
    for (int y = ground; y < ground + height + 8; ++y) {
        for (int x = tx0; x <= tx1; ++x) {
            c.Set(x, y, tz0, "Cobblestone");
            c.Set(x, y, tz1, "Cobblestone");
        }
        for (int z = tz0; z <= tz1; ++z) {
            c.Set(tx0, y, z, "Cobblestone");
            c.Set(tx1, y, z, "Cobblestone");
        }
    }
    // Also cuts away the strip of nave roof that overhangs into the tower at z0 - 1, so it has to
    // come after that roof.
    c.ClearBox({tx0 + 1, ground, tz0 + 1}, {tx1 - 1, ground + height + 6, tz1 - 1});
    c.ClearBox({mx, ground, tz0}, {mx, ground + 2, tz0});
    c.Set(mx, ground + height + 5, tz0, "Glass");
    c.Set(mx, ground + height + 5, tz1, "Glass");
    // Without an overhang the 5 by 5 top closes in three steps: 5, 3 and a single voxel.
    Roof(c, tx0, tz0, tx1, tz1, ground + height + 8, "Bricks");
}

void Fields(WorldCanvas& c, int x0, int z0, int x1, int z1, int ground) {
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) {
            // Every fifth row is water, starting at the third: for z 14 to 30 these are 16, 21 and
            // 26.
            const bool isChannel = (z - z0) % 5 == 2;
            c.Set(x, ground - 1, z, isChannel ? "Water" : "Dirt");
            // Makes diagonal stripes on the soil rows only. Negative sums work too, since a
            // multiple of 3 leaves 0 whatever its sign: x -20 and z 14 give -6, which is planted.
            if (!isChannel && (x + z) % 3 == 0)
                c.Set(x, ground, z, "TallGrass");
        }
    }
    // A fence of logs around the fields, open towards the path.
    for (int x = x0 - 1; x <= x1 + 1; ++x) {
        c.Set(x, ground, z0 - 1, "OakLog");
        c.Set(x, ground, z1 + 1, "OakLog");
    }
    for (int z = z0 - 1; z <= z1 + 1; ++z) {
        // Leaves a gap of three in the high-x fence: for z 14 to 30 the middle is 22, so 21 to 23
        // stay open.
        if (std::abs(z - (z0 + z1) / 2) > 1)
            c.Set(x1 + 1, ground, z, "OakLog");
        c.Set(x0 - 1, ground, z, "OakLog");
    }
    c.Box({x0, ground, z1 + 2}, {x0 + 1, ground + 1, z1 + 3}, "HayBale");
    c.Set(x1, ground, z0 - 2, "Pumpkin");
    c.Set(x1 - 2, ground, z0 - 2, "Pumpkin");
}

// Each step of i places one column on each of the four sides, so the square closes in a single
// pass; the corners are simply set twice.
void TownWall(WorldCanvas& c, int radius, int ground) {
    for (int i = -radius; i <= radius; ++i) {
        for (const auto& [x, z] : {std::pair{i, -radius}, {i, radius}, {-radius, i}, {radius, i}}) {
            // Tests the coordinate that runs along the side: z on the two x sides, x on the
            // others. At (36, 1) z is 1, so it is a gate; at (5, -36) x is 5, so it is wall. The
            // gates are three wide, like the streets that run into them.
            const bool isGate = std::abs(x == -radius || x == radius ? z : x) <= 1;
            if (isGate)
                continue;
            c.Box({x, ground, z}, {x, ground + 3, z}, "Cobblestone");
            // Even positions get an extra block, which makes the battlements; the bit test holds
            // for negative i as well.
            if ((i & 1) == 0)
                c.Set(x, ground + 4, z, "MossyCobblestone");
        }
    }
    // Towers at the corners.
    for (const int sx : {-radius, radius}) {
        for (const int sz : {-radius, radius}) {
            // Reaches one voxel beyond the wall line and replaces the wall ends, so it must follow
            // the loop above.
            c.Box({sx - 1, ground, sz - 1}, {sx + 1, ground + 6, sz + 1}, "StoneBricks");
            c.Set(sx, ground + 7, sz, "Cobblestone");
        }
    }
}

} // namespace

// Works from the ground up: level, pave, wall in, then build. All positions are fixed around (0,
// 0), so changing RADIUS means checking the buildings against the wall.
void BuildMedievalVillage(WorldCanvas& c) {
    constexpr int RADIUS = 36;
    // Stays at least three above the water level even where the terrain at the centre is low.
    const int ground = std::max(c.GroundHeight(0, 0), c.WaterLevel() + 3);
    // The margin of 2 puts the corner towers, which reach 37, on levelled ground that ends at 38.
    Flatten(c, 0, 0, RADIUS + 2, ground, "Grass");
    // Paths: the two streets crossing at the square, gravel with a cobbled square.
    for (int i = -RADIUS; i <= RADIUS; ++i) {
        for (int w = -1; w <= 1; ++w) {
            c.Set(i, ground - 1, w, "Gravel");
            c.Set(w, ground - 1, i, "Gravel");
        }
    }
    // Has to follow the streets, whose gravel it replaces at the crossing.
    c.Box({-4, ground - 1, -4}, {4, ground - 1, 4}, "Cobblestone");
    c.Set(0, ground, 0, "Cobblestone");
    c.Set(0, ground + 1, 0, "Water");
    TownWall(c, RADIUS, ground);
    // Houses along the streets, doors towards them.
    House(c, 6, 4, 7, 6, ground, true);
    // Starts at x 16 because the house before it ends at 12: with one voxel of eaves each, the
    // roofs at 13 and 15 stay apart.
    House(c, 16, 4, 8, 6, ground, true);
    House(c, -13, 4, 7, 6, ground, true);
    House(c, 6, -10, 7, 6, ground, false);
    House(c, -24, -10, 8, 6, ground, false);
    House(c, -13, -10, 7, 6, ground, false);
    House(c, 4, 18, 6, 6, ground, true);
    // The tower reaches z -34, two voxels inside the wall at -36.
    Church(c, 14, -30, ground);
    // The fence runs one voxel outside these bounds, so its gap is at x -7, towards the street
    // along x 0.
    Fields(c, -30, 14, -8, 30, ground);
    // Just above the surface, on the street and short of the square, which begins at z -4.
    c.Spawn = {0.5f, static_cast<float>(ground) + 0.1f, -8.5f};
}

void BuildSurvivalIsland(WorldCanvas& c, const std::string& worldName, PresetRecords& records) {
    // The camp stands on the first dry column found going out from the island's middle.
    int cx = 0, cz = 0;
    const int dry = c.WaterLevel() + 2;
    // Tries 16 directions on rings two voxels apart; 16 steps of 0.3927 radians make a full turn.
    // Radius 10 with a = 4 gives (0, 10). Both loops test the same condition, so the first dry
    // column ends the search with cx and cz still on it.
    for (int r = 0; r < 200 && c.GroundHeight(cx, cz) < dry; r += 2) {
        for (int a = 0; a < 16 && c.GroundHeight(cx, cz) < dry; ++a) {
            cx = static_cast<int>(std::lround(r * std::cos(a * 0.3927)));
            cz = static_cast<int>(std::lround(r * std::sin(a * 0.3927)));
        }
    }
    // If no column was dry, cx and cz hold the last one tried, and this lifts the camp to the dry
    // height there.
    const int ground = std::max(c.GroundHeight(cx, cz), dry);
    Flatten(c, cx, cz, 5, ground, "Grass");
    // A lean-to of logs and planks, a fire before it and the chest under its roof.
    for (int x = cx - 2; x <= cx + 2; ++x) {
        // The two rows form a slope, and the posts below end right under them: two high at cz + 2,
        // three high at cz + 3.
        c.Set(x, ground + 2, cz + 2, "OakPlanks");
        c.Set(x, ground + 3, cz + 3, "OakPlanks");
    }
    for (const int x : {cx - 2, cx + 2}) {
        c.Box({x, ground, cz + 2}, {x, ground + 1, cz + 2}, "OakLog");
        c.Box({x, ground, cz + 3}, {x, ground + 2, cz + 3}, "OakLog");
    }
    c.Set(cx, ground, cz - 2, "Bonfire");
    c.Box({cx - 4, ground - 1, cz - 4}, {cx - 3, ground - 1, cz - 3}, "Sand");
    c.Set(cx - 1, ground, cz + 3, "Chest");
    c.Set(cx + 1, ground, cz + 3, "WoodenTable");

    // Must name the same voxel as the chest placed above, or the loot's key points elsewhere.
    const IVec3 chest{cx - 1, ground, cz + 3};
    const ChunkCoord chunk = ChunkOfVoxel(chest);
    // The camp's place depends on the terrain, so the key is computed. Chunk (0, 2, -1) with local
    // index 77 ends it in "SurvivalModeChestData@0,2,-1#77".
    const std::string key = worldName + "SurvivalMode" + "ChestData" + "@" +
                            std::to_string(chunk.x) + "," + std::to_string(chunk.y) + "," +
                            std::to_string(chunk.z) + "#" +
                            std::to_string(LocalIndexOfVoxel(chest));
    // The adjoining literals join into one string holding a JSON array of eight items, so the
    // commas at their ends matter. The value stays a string when main writes the records.
    records[key] = R"([{"Title":"PickaxeWood","Quality":1.0},{"Title":"AxeWood","Quality":1.0},)"
                   R"({"Title":"SwordWood","Quality":1.0},{"Title":"Apple","Quality":6.0},)"
                   R"({"Title":"Bread","Quality":3.0},{"Title":"Torch","Quality":8.0},)"
                   R"({"Title":"OakPlanks","Quality":16.0},{"Title":"Stick","Quality":8.0}])";
    // Falls in the row cz - 5, the last levelled one, with the fire between it and the lean-to.
    c.Spawn = {static_cast<float>(cx) + 0.5f, static_cast<float>(ground) + 0.1f,
               static_cast<float>(cz) - 4.5f};
}

void BuildSandbox(WorldCanvas& c, const VoxelCatalogue& catalogue) {
    constexpr int RADIUS = 30;
    const int ground = std::max(c.GroundHeight(0, 0), c.WaterLevel() + 2);
    Flatten(c, 0, 0, RADIUS, ground, "Grass");
    // A paved ring to build inside, with a show row of every block there is.
    for (int i = -RADIUS; i <= RADIUS; ++i) {
        for (const auto& [x, z] : {std::pair{i, -RADIUS}, {i, RADIUS}, {-RADIUS, i}, {RADIUS, i}})
            c.Set(x, ground - 1, z, "StoneBricks");
    }
    // The row runs from x -27 to 27 in steps of 2, which gives room for 28 blocks.
    int x = -RADIUS + 3;
    for (std::size_t k = 1; k < catalogue.KindCount(); ++k) {
        const VoxelKind& kind = catalogue.Kind(static_cast<std::uint16_t>(k));
        // A kind passed over here doesn't advance x, so the row has no gaps.
        if (kind.IsCustomModel() || kind.name == "Water" || kind.name == "Bedrock" ||
            x > RADIUS - 3)
            continue;
        c.Set(x, ground - 1, -RADIUS + 3, "StoneBricks");
        // The canvas looks the name up again and throws if it is unknown, so `catalogue` should be
        // the one the canvas was made with.
        c.Set(x, ground, -RADIUS + 3, kind.name);
        c.Set(x, ground + 1, -RADIUS + 3, kind.name);
        x += 2;
    }
    // A half-built tower and a glass dome show what can be made.
    c.Box({-6, ground, 6}, {-2, ground + 8, 10}, "Bricks");
    // Stops one below the top, leaving walls one voxel thick and a brick layer at ground + 8 as a
    // lid.
    c.ClearBox({-5, ground, 7}, {-3, ground + 7, 9});
    c.ClearBox({-4, ground, 6}, {-4, ground + 1, 6});
    for (int dx = -5; dx <= 5; ++dx)
        for (int dy = 0; dy <= 5; ++dy)
            for (int dz = -5; dz <= 5; ++dz) {
                // Keeps offsets more than 4 and at most 5 from the centre, a thin shell: (5,0,0)
                // gives 25 and (3,3,0) gives 18, both glass, while (4,0,0) gives 16 and stays
                // open. dy starts at 0, so only the upper half is built.
                const int d2 = dx * dx + dy * dy + dz * dz;
                if (d2 <= 25 && d2 >= 17)
                    c.Set(12 + dx, ground + dy, 10 + dz, "Glass");
            }
    c.Spawn = {0.5f, static_cast<float>(ground) + 0.1f, -4.5f};
}

} // namespace hm::worldgen
