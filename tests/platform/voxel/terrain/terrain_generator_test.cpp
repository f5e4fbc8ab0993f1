// The five generators make the terrain their names promise, and the same seed makes the
// same world whatever the order or thread of generation.
#include <algorithm>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/voxel/voxel_test_support.h"

namespace hm {
namespace {

using test::GameCatalogue;
using test::GameDefinition;
using test::GeneratedVoxels;

// Builds terrain from fixed seeds and checks it through column queries, single voxels and hashes
// of whole chunks. A parameterised test hands each world type to its own check function, while the
// later tests look at ores, cacti, tree crowns and repeatability. Throughout, a column's height is
// the first y above the ground, so the top ground voxel lies at height - 1. Kinds are compared by
// catalogue index, and a name the catalogue lacks becomes 0xFFFF.
std::uint16_t KindIndex(const char* name) {
    const VoxelKind* kind = GameCatalogue()->FindKind(name);
    return kind != nullptr ? kind->Index : 0xFFFF;
}

// Works on its own copy of the definition, so one test's seed does not reach another's world.
WorldDefinition Seeded(WorldGeneratorType type, std::int32_t seed) {
    WorldDefinition definition = GameDefinition(type);
    definition.Seed = seed;
    return definition;
}

// Samples a square from -half up to but not including half on both axes. Peaks between the samples
// are missed, so the result is a lower bound: half 768 with step 8 looks at 192 x 192 columns.
int MaxHeight(const TerrainGenerator& generator, int half, int step) {
    int best = 0;
    for (int z = -half; z < half; z += step)
        for (int x = -half; x < half; x += step)
            best = std::max(best, generator.TerrainHeight(x, z));
    return best;
}

// Pairs a world type with the check that knows its terrain. The checks return void because the
// ASSERT macros leave the function with a plain return.
struct GeneratorCase {
    const char* name;
    WorldGeneratorType type;
    std::function<void(const TerrainGenerator&)> check;
};

class GeneratorTerrainTest : public ::testing::TestWithParam<GeneratorCase> {};

TEST_P(GeneratorTerrainTest, MakesPlausibleTerrain) {
    const GeneratorCase& c = GetParam();
    const TerrainGenerator generator(Seeded(c.type, 1234), *GameCatalogue());
    EXPECT_EQ(generator.Type(), c.type);
    c.check(generator);
}

void CheckFlat(const TerrainGenerator& generator) {
    GeneratedVoxels voxels(generator);
    const int height = generator.Definition().Terrain.BaseHeight;
    // Starting below zero takes in negative coordinates as well, where rounding to chunks is
    // easiest to get wrong.
    for (int z = -40; z < 40; z += 3) {
        for (int x = -40; x < 40; x += 3) {
            ASSERT_EQ(generator.TerrainHeight(x, z), height);
            ASSERT_EQ(voxels.At(x, height - 1, z).Kind, KindIndex("Grass"));
            ASSERT_EQ(voxels.At(x, height - 2, z).Kind, KindIndex("Dirt"));
            ASSERT_EQ(voxels.At(x, height - 6, z).Kind, KindIndex("Stone"));
            ASSERT_EQ(voxels.At(x, 0, z).Kind, KindIndex("Bedrock"));
            const Voxel& above = voxels.At(x, height + 1, z);
            ASSERT_TRUE(above.IsEmpty() || GameCatalogue()->KindOf(above).IsPlant);
        }
    }
}

void CheckIsland(const TerrainGenerator& generator) {
    GeneratedVoxels voxels(generator);
    const int water = generator.WaterLevel();
    EXPECT_GT(generator.TerrainHeight(0, 0), water) << "land at the centre";
    int land = 0;
    for (int z = -24; z <= 24; z += 8)
        for (int x = -24; x <= 24; x += 8)
            land += generator.TerrainHeight(x, z) > water ? 1 : 0;
    // The loops take 7 x 7 = 49 samples, so up to 9 of them may be at or below the water level.
    EXPECT_GE(land, 40) << "the centre is an island, not a rock";
    // Walks all four sides of the square at once: 17 values of a give 68 checks, with each corner
    // visited twice. The topmost water voxel is at water - 1 and must be full.
    for (int a = -320; a <= 320; a += 40) {
        for (const IVec3& edge :
             {IVec3(a, 0, -320), IVec3(a, 0, 320), IVec3(-320, 0, a), IVec3(320, 0, a)}) {
            ASSERT_LT(generator.TerrainHeight(edge.x, edge.z), water) << edge.x << "," << edge.z;
            ASSERT_EQ(voxels.At(edge.x, water - 1, edge.z).Kind, KindIndex("Water"));
            ASSERT_EQ(voxels.At(edge.x, water - 1, edge.z).WaterLevel(), WATER_LEVEL_FULL);
        }
    }
}

void CheckWinter(const TerrainGenerator& generator) {
    GeneratedVoxels voxels(generator);
    const int water = generator.WaterLevel();
    int snowTops = 0;
    int iceTops = 0;
    for (int z = -384; z < 384; z += 12) {
        for (int x = -384; x < 384; x += 12) {
            const int h = generator.TerrainHeight(x, z);
            // A column with h equal to water is neither snow nor ice here and is passed over by
            // both branches.
            if (h > water) {
                ASSERT_EQ(voxels.At(x, h - 1, z).Kind, KindIndex("Snow")) << x << "," << z;
                ++snowTops;
            } else if (h < water) {
                ASSERT_EQ(voxels.At(x, water - 1, z).Kind, KindIndex("Ice")) << x << "," << z;
                // Water is expected under the ice only if there is room for it. With h = water - 1
                // the top ground voxel is at water - 2, directly below the ice.
                if (h < water - 1) {
                    ASSERT_EQ(voxels.At(x, water - 2, z).Kind, KindIndex("Water"));
                }
                ++iceTops;
            }
        }
    }
    // Without these counts the test would also pass if one of the branches were never entered.
    EXPECT_GT(snowTops, 100);
    EXPECT_GT(iceTops, 10);
}

void CheckMountains(const TerrainGenerator& generator) {
    // Uses the same seed as the mountain world under test, so the two peaks differ by world type
    // and not by seed.
    const TerrainGenerator standart(Seeded(WorldGeneratorType::Standart, 1234), *GameCatalogue());
    const int mountains = MaxHeight(generator, 768, 8);
    const int plains = MaxHeight(standart, 768, 8);
    EXPECT_GE(mountains, 140);
    // A relative bound beside the fixed one: if the plains reached 115, the mountains would need
    // 145.
    EXPECT_GE(mountains, plains + 30);
    // Keeps the sampled peaks more than 16 voxels below the world's ceiling.
    EXPECT_LT(mountains, WORLD_HEIGHT - 16);
}

void CheckStandart(const TerrainGenerator& generator) {
    std::set<std::string> biomes;
    int land = 0;
    int sea = 0;
    for (int z = -2048; z < 2048; z += 32) {
        for (int x = -2048; x < 2048; x += 32) {
            // A column exactly at the water level counts as sea below, since land must be higher
            // than it.
            const TerrainColumn column = generator.SampleColumn(x, z);
            biomes.insert(generator.BiomeName(column.BiomeIndex));
            (column.Height > generator.WaterLevel() ? land : sea)++;
        }
    }
    // The sets must match exactly, so an extra biome fails the test just as a missing one does.
    EXPECT_EQ(biomes, (std::set<std::string>{"Desert", "Forest", "Hills", "Plains"}));
    EXPECT_GT(land, sea);
    EXPECT_GT(sea, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Generators, GeneratorTerrainTest,
    ::testing::Values(GeneratorCase{"Flat", WorldGeneratorType::Flat, CheckFlat},
                      GeneratorCase{"Island", WorldGeneratorType::Island, CheckIsland},
                      GeneratorCase{"Winter", WorldGeneratorType::Winter, CheckWinter},
                      GeneratorCase{"Mountains", WorldGeneratorType::Mountains, CheckMountains},
                      GeneratorCase{"Standart", WorldGeneratorType::Standart, CheckStandart}),
    [](const ::testing::TestParamInfo<GeneratorCase>& info) {
        // Becomes part of the test's name, so it must be unique and made of letters, digits or
        // underscores.
        return std::string(info.param.name);
    });

// Counts kinds in the chunks of a square of columns, from bedrock to the sky.
std::vector<int> CountKinds(const TerrainGenerator& generator, int chunksAcross) {
    // One counter for each kind, addressed directly by the voxel's kind index.
    std::vector<int> counts(GameCatalogue()->KindCount(), 0);
    for (int cz = 0; cz < chunksAcross; ++cz)
        for (int cx = 0; cx < chunksAcross; ++cx)
            for (int cy = 0; cy < WORLD_HEIGHT_CHUNKS; ++cy) {
                // Generate fills this in, but counting needs only the voxels.
                ChunkGenerationInfo info;
                const auto voxels = generator.Generate({cx, cy, cz}, info);
                for (const Voxel& v : voxels->Voxels)
                    counts[v.Kind]++;
            }
    return counts;
}

TEST(TerrainDetailTest, StandartHasOresTreesAndPlants) {
    const TerrainGenerator generator(Seeded(WorldGeneratorType::Standart, 77), *GameCatalogue());
    // Covers 8 x 8 chunk columns at full height. The names below are used as indices into the
    // result, so each must exist in the catalogue.
    const std::vector<int> counts = CountKinds(generator, 8);
    for (const char* name :
         {"CoalOre", "IronOre", "GoldOre", "Bedrock", "Stone", "Dirt", "Grass", "TallGrass"})
        EXPECT_GT(counts[KindIndex(name)], 0) << name;
    // The three logs are summed because any one species is enough; which trees grow may depend on
    // the place.
    EXPECT_GT(counts[KindIndex("OakLog")] + counts[KindIndex("BirchLog")] +
                  counts[KindIndex("SpruceLog")],
              0);
    EXPECT_GT(counts[KindIndex("FlowerRed")] + counts[KindIndex("FlowerYellow")] +
                  counts[KindIndex("FlowerBlue")],
              0);
}

TEST(TerrainDetailTest, DesertsGrowCactiAndOtherBiomesDoNot) {
    const TerrainGenerator generator(Seeded(WorldGeneratorType::Standart, 1234), *GameCatalogue());
    GeneratedVoxels voxels(generator);
    int desertChunks = 0;
    int otherChunks = 0;
    int cacti = 0;
    // Whole chunks of surface, picked by the biome at their corner.
    for (int cz = -128; cz < 128 && (desertChunks < 12 || otherChunks < 12); cz += 5) {
        for (int cx = -128; cx < 128; cx += 7) {
            const TerrainColumn corner = generator.SampleColumn(cx * CHUNK_SIZE, cz * CHUNK_SIZE);
            const bool desert = generator.BiomeName(corner.BiomeIndex) == "Desert";
            // Refers to the counter of this chunk's biome group, so the limit and the increment
            // below apply to the right one.
            int& taken = desert ? desertChunks : otherChunks;
            // The outer loop looks at the limits only between rows, so this keeps a group from
            // passing 12 within a row.
            if (taken >= 12)
                continue;
            ++taken;
            for (int z = cz * CHUNK_SIZE; z < (cz + 1) * CHUNK_SIZE; ++z) {
                for (int x = cx * CHUNK_SIZE; x < (cx + 1) * CHUNK_SIZE; ++x) {
                    // The biome is sampled again for each column because a chunk picked by its
                    // corner can reach into another biome.
                    const TerrainColumn column = generator.SampleColumn(x, z);
                    if (voxels.At(x, column.Height, z).Kind != KindIndex("Cactus"))
                        continue;
                    ++cacti;
                    EXPECT_EQ(generator.BiomeName(column.BiomeIndex), "Desert") << x << "," << z;
                    EXPECT_EQ(voxels.At(x, column.Height - 1, z).Kind, KindIndex("Sand"));
                }
            }
        }
    }
    // Fewer than 12 means the scan ended before finding enough desert, which would make the cactus
    // checks weak.
    EXPECT_EQ(desertChunks, 12);
    EXPECT_GT(cacti, 0);
}

// Trees rooted near a border put their crown into the neighbouring chunk too.
TEST(TerrainDetailTest, TreeCrownsAreWholeAcrossChunkBorders) {
    const TerrainGenerator generator(Seeded(WorldGeneratorType::Standart, 5), *GameCatalogue());
    GeneratedVoxels voxels(generator);
    const std::set<std::uint16_t> logs{KindIndex("OakLog"), KindIndex("BirchLog"),
                                       KindIndex("SpruceLog")};
    int trees = 0;
    int nearBorder = 0;
    for (int z = -256; z < 256; ++z) {
        for (int x = -256; x < 256; ++x) {
            const TerrainColumn column = generator.SampleColumn(x, z);
            // Only a log standing directly on ground above the water level counts as a trunk.
            if (column.Height <= generator.WaterLevel() ||
                !logs.count(voxels.At(x, column.Height, z).Kind))
                continue;
            // Climbs to the last log of the trunk. With Height 70 and logs up to 74, top ends at
            // 74 and crown is 75; the crown must then fill 75 above the trunk and both x
            // neighbours at 74.
            int top = column.Height;
            while (logs.count(voxels.At(x, top + 1, z).Kind))
                ++top;
            const int crown = top + 1;
            ++trees;
            // Position within the chunk, also right for negative x: -1 gives CHUNK_MASK, the last
            // column. At either end one of the two neighbours checked below lies in the next
            // chunk.
            const int lx = x & CHUNK_MASK;
            if (lx == 0 || lx == CHUNK_MASK)
                ++nearBorder;
            EXPECT_FALSE(voxels.At(x, crown, z).IsEmpty()) << x << "," << z;
            EXPECT_FALSE(voxels.At(x + 1, crown - 1, z).IsEmpty()) << x << "," << z;
            EXPECT_FALSE(voxels.At(x - 1, crown - 1, z).IsEmpty()) << x << "," << z;
        }
    }
    EXPECT_GT(trees, 20);
    // Makes sure the border case really occurred and not just trees well inside a chunk.
    EXPECT_GT(nearBorder, 0);
}

// Hashes 4 x 4 x 8 = 128 chunks one by one and folds the results into one number. Only the order
// of generation depends on reverse; the folding order does not.
std::uint64_t RegionHash(const TerrainGenerator& generator, bool reverse) {
    std::vector<ChunkCoord> coords;
    for (int cz = -2; cz < 2; ++cz)
        for (int cx = -2; cx < 2; ++cx)
            for (int cy = 0; cy < 8; ++cy)
                coords.push_back({cx, cy, cz});
    if (reverse)
        std::reverse(coords.begin(), coords.end());
    std::vector<std::uint64_t> hashes(coords.size());
    for (std::size_t i = 0; i < coords.size(); ++i) {
        ChunkGenerationInfo info;
        hashes[i] = test::HashVoxels(*generator.Generate(coords[i], info));
    }
    // Entry i belongs to coords[i], so turning the list round restores the forward order. A
    // different result then means a chunk's content depended on what was generated before it.
    if (reverse)
        std::reverse(hashes.begin(), hashes.end());
    std::uint64_t h = 0;
    // Multiplying before each XOR makes the position of a hash count, so two swapped chunks change
    // the result. The unsigned arithmetic simply wraps.
    for (std::uint64_t v : hashes)
        h = h * 1099511628211ull ^ v;
    return h;
}

TEST(TerrainDeterminismTest, SameSeedSameWorldInAnyOrderAndThread) {
    for (int t = 0; t < WORLD_GENERATOR_TYPE_COUNT; ++t) {
        // The cast relies on the world types being numbered from 0 without gaps.
        const auto type = static_cast<WorldGeneratorType>(t);
        SCOPED_TRACE(std::string(WorldGeneratorTypeName(type)));
        const TerrainGenerator first(Seeded(type, 42), *GameCatalogue());
        // A separate instance, so equal hashes cannot come from state kept inside the first one.
        const TerrainGenerator second(Seeded(type, 42), *GameCatalogue());
        const std::uint64_t expected = RegionHash(first, false);
        EXPECT_EQ(RegionHash(second, true), expected);
        // Both tasks use the same generator at once and in opposite orders, so Generate must not
        // depend on unguarded shared state. The get calls wait for them before the generator goes
        // out of scope.
        auto a = std::async(std::launch::async, [&] { return RegionHash(first, true); });
        auto b = std::async(std::launch::async, [&] { return RegionHash(first, false); });
        EXPECT_EQ(a.get(), expected);
        EXPECT_EQ(b.get(), expected);
        // Flat ground stays at BaseHeight, so a different world for another seed is not demanded
        // of it.
        if (type != WorldGeneratorType::Flat) {
            const TerrainGenerator other(Seeded(type, 43), *GameCatalogue());
            EXPECT_NE(RegionHash(other, false), expected);
        }
    }
}

TEST(TerrainDeterminismTest, ColumnQueriesAgreeWithGeneratedChunks) {
    const TerrainGenerator generator(Seeded(WorldGeneratorType::Mountains, 9), *GameCatalogue());
    GeneratedVoxels voxels(generator);
    // The uneven steps give 20 x 28 = 560 columns at varied positions on both sides of zero.
    for (int z = -70; z < 70; z += 7) {
        for (int x = -70; x < 70; x += 5) {
            const int h = generator.TerrainHeight(x, z);
            // Ties the query to the voxels from both sides: h - 1 must be filled, and h may hold
            // nothing but air, a plant or water.
            ASSERT_FALSE(voxels.At(x, h - 1, z).IsEmpty());
            const Voxel& above = voxels.At(x, h, z);
            ASSERT_TRUE(above.IsEmpty() || GameCatalogue()->KindOf(above).IsPlant ||
                        GameCatalogue()->KindOf(above).IsWater())
                << x << "," << z;
        }
    }
}

} // namespace
} // namespace hm
