// Torch light and sunlight across chunk borders: falloff, removal, overhangs and edits.
#include <gtest/gtest.h>

#include "platform/voxel/voxel_test_support.h"

namespace hm {
namespace {

using test::TinyKinds;

// A closed cellar: 3 x 1 x 3 chunks of air under a layer of stone chunks, so no sunlight.
class DarkWorldTest : public ::testing::Test {
protected:
    // Voxels of the cellar span x and z from 0 to 47 and y from 0 to 15; the stone layer covers y
    // 16 to 31 above it. Chunk borders therefore lie at 16 and 32 along x and z, which the torch
    // positions below are chosen around.
    DarkWorldTest() : _world(test::MakeTinyCatalogue()) {
        for (int cz = 0; cz < 3; ++cz)
            for (int cx = 0; cx < 3; ++cx)
                _world.InsertLoadedChunk({cx, 1, cz}, test::FilledChunk(TinyKinds::STONE));
        for (int cz = 0; cz < 3; ++cz)
            for (int cx = 0; cx < 3; ++cx)
                _world.InsertLoadedChunk({cx, 0, cz}, std::make_unique<ChunkVoxels>());
    }

    int Torch(int x, int y, int z) const { return _world.GetVoxelAt({x, y, z}).TorchLight(); }
    int Sun(int x, int y, int z) const { return _world.GetVoxelAt({x, y, z}).SunLight(); }

    // Adds up the stored light of every voxel in every chunk, stone included. The tests only
    // compare the sum with zero, so it shows whether light is left anywhere, even where no single
    // position is probed.
    int TotalLight() const {
        int total = 0;
        for (const WorldChunk* chunk : _world.Chunks())
            for (int i = 0; i < CHUNK_VOLUME; ++i)
                total += chunk->LightAt(i);
        return total;
    }

    VoxelWorld _world;
};

// The baseline for the removal tests: they expect the total to return to exactly zero, which
// proves something only if the fixture adds no light itself.
TEST_F(DarkWorldTest, TheCellarStartsDark) {
    EXPECT_EQ(TotalLight(), 0);
}

TEST_F(DarkWorldTest, TorchLightFallsOffByOnePerStepAcrossChunkBorders) {
    ASSERT_TRUE(_world.AddTorchLight({14, 8, 20}));
    EXPECT_EQ(Torch(14, 8, 20), 14);
    EXPECT_EQ(Torch(15, 8, 20), 13);
    EXPECT_EQ(Torch(16, 8, 20), 12); // next chunk along x
    EXPECT_EQ(Torch(19, 8, 20), 9);
    EXPECT_EQ(Torch(14, 8, 15), 9); // next chunk along z
    // The level is 14 less the steps along the axes, not the straight-line distance: 3 in x, 3 in
    // y and 2 in z leave 6.
    EXPECT_EQ(Torch(17, 5, 18), 14 - 3 - 3 - 2);
    // 14 steps away the light has just run out, well before the cellar ends at z = 47.
    EXPECT_EQ(Torch(14, 8, 34), 0);
    EXPECT_EQ(Sun(14, 8, 20), 0);
    EXPECT_EQ(Torch(14, 16, 20), 0) << "stone above stops it";
}

// The wall fills the whole cross-section at x = 20, so the single glass voxel is the only way
// through. Leaves sit between torch and glass and cost one level like air: 14 at the torch, 13 in
// the leaves, 12 in the glass, 11 behind it.
TEST_F(DarkWorldTest, WallsBlockAndClearVoxelsDimLikeAir) {
    for (int y = 0; y < 16; ++y)
        for (int z = 0; z < 48; ++z)
            _world.SetVoxelKind({20, y, z}, TinyKinds::STONE);
    _world.SetVoxelKind({20, 8, 20}, TinyKinds::GLASS);
    _world.SetVoxelKind({19, 8, 20}, TinyKinds::LEAVES);
    ASSERT_TRUE(_world.AddTorchLight({18, 8, 20}));
    EXPECT_EQ(Torch(19, 8, 20), 13);
    EXPECT_EQ(Torch(20, 8, 20), 12) << "glass lets light through";
    EXPECT_EQ(Torch(21, 8, 20), 11);
    EXPECT_EQ(Torch(21, 8, 21), 10) << "only through the glass";
    EXPECT_EQ(Torch(21, 9, 20), 10);
}

TEST_F(DarkWorldTest, RemovingTheTorchRestoresDarkness) {
    // The torch stands in the corner of its chunk at x = 15 and z = 15, so its light spills over
    // both borders and removal has to clear the neighbouring chunks too.
    _world.AddTorchLight({15, 8, 15});
    ASSERT_GT(TotalLight(), 0);
    ASSERT_TRUE(_world.RemoveTorchLight({15, 8, 15}));
    EXPECT_EQ(TotalLight(), 0);
    // With no torch left at the position, a second removal reports false.
    EXPECT_FALSE(_world.RemoveTorchLight({15, 8, 15}));
}

TEST_F(DarkWorldTest, RemovingOneOfTwoTorchesKeepsTheOthersLight) {
    _world.AddTorchLight({10, 8, 10});
    _world.AddTorchLight({16, 8, 10});
    // Three steps from either torch, so both give 11 here. Removing one must not take this voxel's
    // light away, because the other still accounts for it.
    EXPECT_EQ(Torch(13, 8, 10), 11);
    _world.RemoveTorchLight({16, 8, 10});
    // The removed torch's own voxel falls back to what the other sends over 6 steps, 14 - 6 = 8,
    // rather than to zero.
    EXPECT_EQ(Torch(16, 8, 10), 8);
    EXPECT_EQ(Torch(13, 8, 10), 11);
    EXPECT_EQ(Torch(20, 8, 10), 4);
    EXPECT_EQ(Torch(30, 8, 10), 0);
}

TEST_F(DarkWorldTest, ALampKindLightsItselfAndDarkensWhenBroken) {
    _world.SetVoxelKind({24, 4, 24}, TinyKinds::LAMP);
    EXPECT_EQ(Torch(24, 4, 24), 12);
    EXPECT_EQ(Torch(24, 4, 30), 6);
    // Overwriting the lamp with an empty voxel is enough to take its light away; no
    // RemoveTorchLight call is needed.
    _world.SetVoxel({24, 4, 24}, Voxel{});
    EXPECT_EQ(TotalLight(), 0);
}

TEST_F(DarkWorldTest, ABlockBetweenTorchAndRoomShadowsIt) {
    _world.AddTorchLight({8, 8, 8});
    EXPECT_EQ(Torch(9, 8, 8), 13);
    _world.SetVoxelKind({9, 8, 8}, TinyKinds::STONE);
    EXPECT_EQ(Torch(9, 8, 8), 0);
    // The shortest way round the block takes 4 steps, for example up, twice along x and down, so
    // 14 - 4 = 10. Clearing the block restores the direct 2 steps and 12.
    EXPECT_EQ(Torch(10, 8, 8), 10) << "now around the block";
    _world.SetVoxel({9, 8, 8}, Voxel{});
    EXPECT_EQ(Torch(10, 8, 8), 12);
}

// Open sky: 2 x 2 chunks of air on a stone floor chunk row, nothing above them.
class SunnyWorldTest : public ::testing::Test {
protected:
    // Stone fills y 0 to 15 and air y 16 to 31. No chunk is loaded above the air, and the tests
    // rely on that counting as open sky.
    SunnyWorldTest() : _world(test::MakeTinyCatalogue()) {
        for (int cz = 0; cz < 2; ++cz)
            for (int cx = 0; cx < 2; ++cx) {
                _world.InsertLoadedChunk({cx, 0, cz}, test::FilledChunk(TinyKinds::STONE));
                _world.InsertLoadedChunk({cx, 1, cz}, std::make_unique<ChunkVoxels>());
            }
    }
    int Sun(int x, int y, int z) const { return _world.GetVoxelAt({x, y, z}).SunLight(); }

    VoxelWorld _world;
};

TEST_F(SunnyWorldTest, OpenColumnsAreFullyLitDownToTheGround) {
    EXPECT_EQ(Sun(3, 31, 3), 15);
    EXPECT_EQ(Sun(3, 16, 3), 15);
    EXPECT_EQ(Sun(3, 15, 3), 0) << "inside the stone";
}

TEST_F(SunnyWorldTest, UnderAnOverhangLightComesFromTheSide) {
    // A roof over x in [0, 8) at y = 24, reaching across the z chunk border.
    for (int z = 0; z < 32; ++z)
        for (int x = 0; x < 8; ++x)
            _world.SetVoxelKind({x, 24, z}, TinyKinds::STONE);
    // Column x = 8 is just outside the roof and keeps 15; each step under it costs one, so x = 0
    // gets 15 - 8 = 7. No chunk is loaded at x = -1, and the 7 also shows that no light enters
    // from that side.
    EXPECT_EQ(Sun(8, 20, 17), 15);
    EXPECT_EQ(Sun(7, 20, 17), 14);
    EXPECT_EQ(Sun(5, 20, 17), 12);
    EXPECT_EQ(Sun(0, 23, 17), 7);
    EXPECT_EQ(Sun(4, 25, 17), 15) << "above the roof";
    // Taking the roof away lets the sun straight down again.
    for (int z = 0; z < 32; ++z)
        for (int x = 0; x < 8; ++x)
            _world.SetVoxel({x, 24, z}, Voxel{});
    EXPECT_EQ(Sun(0, 23, 17), 15);
    EXPECT_EQ(Sun(5, 16, 17), 15);
}

TEST_F(SunnyWorldTest, LeavesAndWaterDimTheColumn) {
    _world.SetVoxelKind({20, 30, 20}, TinyKinds::LEAVES);
    _world.SetVoxelKind({20, 29, 20}, TinyKinds::WATER);
    EXPECT_EQ(Sun(20, 30, 20), 14);
    // Water costs two levels: 15 from the side gives 13, while 14 from the leaves above would give
    // only 12. The voxel below is likewise lit from the side, 15 - 1 = 14.
    EXPECT_EQ(Sun(20, 29, 20), 13) << "the open columns beside it light it more than the leaves";
    EXPECT_EQ(Sun(20, 28, 20), 14);
}

TEST_F(SunnyWorldTest, AChunkJoiningUnderARoofLosesItsAssumedSky) {
    // A new chunk below an existing stone layer: generated as if open, corrected on insert.
    VoxelWorld world(test::MakeTinyCatalogue());
    world.InsertLoadedChunk({5, 2, 5}, test::FilledChunk(TinyKinds::STONE));
    auto air = std::make_unique<ChunkVoxels>();
    // Marks every voxel as fully sunlit by hand, standing in for a generator that knows nothing of
    // the stone above.
    for (Voxel& v : air->Voxels)
        v.Light = LIGHT_MAX;
    ChunkGenerationInfo info;
    world.InsertGeneratedChunk({5, 1, 5}, std::move(air), info);
    // Voxel 85 lies in chunk 5, which spans 80 to 95. One probe is low in the chunk and one
    // directly under the roof; no side neighbours are loaded, so no light can come in from there
    // either.
    EXPECT_EQ(world.GetVoxelAt({85, 20, 85}).SunLight(), 0);
    EXPECT_EQ(world.GetVoxelAt({85, 31, 85}).SunLight(), 0);
}

TEST(GeneratedLightTest, TerrainChunksArriveLitAndJoinTheirNeighbours) {
    VoxelWorld world(test::GameCatalogue());
    world.SetWorldDefinition(test::GameDefinition(WorldGeneratorType::Flat));
    world.ApplyWorldDefinition();
    const int ground = world.GetWorldDefinition().Terrain.BaseHeight;
    // Goes from the top down, so a chunk's upper neighbour already exists when the chunk is
    // requested.
    for (int cy = WORLD_HEIGHT_CHUNKS - 1; cy >= 0; --cy)
        for (int cz = -1; cz <= 1; ++cz)
            for (int cx = -1; cx <= 1; ++cx)
                ASSERT_NE(world.GetOrCreateChunk(ChunkCoord{cx, cy, cz}), nullptr);
    int lit = 0;
    int columns = 0;
    // Samples 10 by 10 columns across the 3 x 3 chunks, both sides of the borders at 0 and 16.
    for (int z = -16; z < 32; z += 5)
        for (int x = -16; x < 32; x += 5) {
            const Voxel above = world.GetVoxelAt({x, ground, z});
            if (!above.IsEmpty())
                continue; // a plant or a trunk
            ++columns;
            lit += above.SunLight() == LIGHT_MAX ? 1 : 0;
            EXPECT_EQ(world.GetVoxelAt({x, ground - 2, z}).SunLight(), 0);
        }
    // Guards the next check, which would pass with no columns counted at all.
    EXPECT_GT(columns, 50);
    EXPECT_GE(lit, columns - 8) << "only tree crowns shade the ground";
}

} // namespace
} // namespace hm
