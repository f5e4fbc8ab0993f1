// The chunk store, position queries, raw edits, detail generators and the world's random range.
#include <vector>

#include <gtest/gtest.h>

#include "platform/voxel/voxel_test_support.h"

namespace hm {
namespace {

using test::TinyKinds;

// Drives VoxelWorld from the outside, first with chunks inserted by hand and then with generated
// ones. The store test checks that table, list, neighbour links and Refs agree after inserts and
// removals. StandartWorldTest sets a definition with a fixed seed and applies it, in that order,
// so lookups that may create chunks get repeatable terrain for the height, edit, water, detail and
// random tests. The last test places a camera in scene coordinates to check culling under a moved
// origin.
TEST(VoxelWorldStoreTest, ChunksAreFoundInsertedAndRemovedWithRefsGoingEmpty) {
    VoxelWorld world(test::MakeTinyCatalogue());
    // Enough chunks to make the table grow several times, with negative coordinates.
    for (int cz = -6; cz < 6; ++cz)
        for (int cx = -6; cx < 6; ++cx)
            for (int cy = 0; cy < 3; ++cy)
                ASSERT_NE(world.InsertLoadedChunk({cx, cy, cz}, std::make_unique<ChunkVoxels>()),
                          nullptr);
    EXPECT_EQ(world.ChunkCount(), 12u * 12u * 3u);
    WorldChunk* chunk = world.GetChunk(ChunkCoord{-3, 1, 4});
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->Coord(), (ChunkCoord{-3, 1, 4}));
    // Position is the chunk's centre: -3 * 16 + 8 = -40, 1 * 16 + 8 = 24 and 4 * 16 + 8 = 72.
    EXPECT_EQ(chunk->Position(), DVec3(-40.0, 24.0, 72.0));
    EXPECT_EQ(chunk->Neighbor(ChunkFace::PosX), world.GetChunk(ChunkCoord{-2, 1, 4}));
    EXPECT_EQ(chunk->Neighbor(ChunkFace::NegY), world.GetChunk(ChunkCoord{-3, 0, 4}));
    const Ref<WorldChunk> ref(chunk);

    // Removes the middle layer in every second row: six values of cz with twelve chunks each, 72
    // of the 432. Row 4 is among them, and with it the chunk that ref points at.
    for (int cz = -6; cz < 6; cz += 2)
        for (int cx = -6; cx < 6; ++cx)
            world.RemoveChunk({cx, 1, cz});
    EXPECT_TRUE(ref.IsEmpty());
    EXPECT_EQ(world.ChunkCount(), 12u * 12u * 3u - 6u * 12u);
    EXPECT_EQ(world.GetChunk(ChunkCoord{-3, 1, 4}), nullptr);
    // The chunk above this one was removed, and the link to it must be cleared as well, or it
    // would point at a freed chunk.
    EXPECT_EQ(world.GetChunk(ChunkCoord{-2, 0, 4})->Neighbor(ChunkFace::PosY), nullptr);
    for (int cz = -6; cz < 6; ++cz)
        for (int cx = -6; cx < 6; ++cx) {
            // The remainder of a negative odd number is -1 in C++, so the test is against 0 and
            // not against 1.
            const bool removed = (cz % 2 == 0);
            ASSERT_EQ(world.GetChunk(ChunkCoord{cx, 1, cz}) == nullptr, removed) << cx << "," << cz;
            ASSERT_NE(world.GetChunk(ChunkCoord{cx, 0, cz}), nullptr);
        }
    // Table and list must still agree after the removals: looking up the coordinate of a listed
    // chunk gives that very chunk.
    for (std::size_t i = 0; i < world.Chunks().size(); ++i)
        ASSERT_EQ(world.GetChunk(world.Chunks()[i]->Coord()), world.Chunks()[i]);
    // Valid chunk heights end at WORLD_HEIGHT_CHUNKS - 1, so this is the first one above the world
    // and is refused.
    EXPECT_EQ(world.InsertLoadedChunk({0, WORLD_HEIGHT_CHUNKS, 0}, nullptr), nullptr);
}

class StandartWorldTest : public ::testing::Test {
protected:
    StandartWorldTest() : _world(test::GameCatalogue()) {
        WorldDefinition definition = test::GameDefinition(WorldGeneratorType::Standart);
        // Set before the definition is applied, since terrain and random range follow from it.
        definition.Seed = 2024;
        _world.SetWorldDefinition(definition);
        _world.ApplyWorldDefinition();
    }
    VoxelWorld _world;
};

TEST_F(StandartWorldTest, LookupsCreateChunksOnlyWhenAsked) {
    // Rounding must go down, not towards zero: -20.3 is in voxel -21, which is chunk -2 (from -32)
    // at local 11. 40 gives chunk 2, local 8, and 7.9 gives chunk 0, local 7.
    const DVec3 p(-20.3, 40.0, 7.9);
    EXPECT_EQ(_world.GetChunk(p), nullptr);
    EXPECT_FALSE(_world.GetVoxelIndex(p, false));
    EXPECT_FALSE(_world.GetVoxel(p).has_value());
    EXPECT_EQ(_world.ChunkCount(), 0u);
    const VoxelLocation location = _world.GetVoxelIndex(p, true);
    ASSERT_TRUE(location);
    EXPECT_EQ(location.chunk->Coord(), (ChunkCoord{-2, 2, 0}));
    EXPECT_EQ(location.voxelIndex, VoxelIndex(11, 8, 7));
    EXPECT_EQ(_world.ChunkCount(), 1u);
    ASSERT_TRUE(_world.GetVoxel(p).has_value());
    EXPECT_EQ(*_world.GetVoxel(p), location.Get());
    EXPECT_EQ(_world.GetOrCreateChunk(ChunkCoord{0, -1, 0}), nullptr);
    EXPECT_EQ(_world.GetOrCreateChunk(ChunkCoord{0, WORLD_HEIGHT_CHUNKS, 0}), nullptr);
}

// The height is that of the first free voxel above the ground, so ground whose top voxel is at y 9
// has height 10.
TEST_F(StandartWorldTest, TerrainHeightReadsTheWorldAndFallsBackToTheGenerator) {
    const int x = 37;
    const int z = -91;
    const int generated = _world.Generator()->TerrainHeight(x, z);
    EXPECT_EQ(_world.GetTerrainHeight(x, z), generated);
    // Loads the whole column, so the same question is now answered from voxels. Both ways must
    // give the same number.
    for (int cy = WORLD_HEIGHT_CHUNKS - 1; cy >= 0; --cy)
        _world.GetOrCreateChunk(ChunkOfVoxel({x, cy * CHUNK_SIZE, z}));
    EXPECT_EQ(_world.GetTerrainHeight(x, z), generated);
    // With the flag set, water counts as ground, so the result cannot be below the water level.
    EXPECT_EQ(_world.GetTerrainHeight(x, z, true), std::max(generated, _world.WaterLevel()));
    // A pillar on top raises it; taking the ground away lowers it.
    ASSERT_TRUE(
        _world.SetVoxelKind({x, generated + 5, z}, _world.Catalogue().FindKind("Stone")->Index));
    // The pillar's voxel is at generated + 5, so its top is one higher. The five empty voxels
    // under it do not matter, as the topmost one decides.
    EXPECT_EQ(_world.GetTerrainHeight(DVec3(x + 0.5, 0.0, z + 0.5)), generated + 6);
    _world.SetVoxel({x, generated + 5, z}, Voxel{});
    // Takes away the top three ground voxels, generated - 1 down to generated - 3, which lowers
    // the height by three.
    for (int y = generated - 1; y >= generated - 3; --y)
        _world.SetVoxel({x, y, z}, Voxel{});
    EXPECT_EQ(_world.GetTerrainHeight(x, z), generated - 3);
}

TEST_F(StandartWorldTest, EditsMarkTheChunkAndItsBorderNeighbours) {
    WorldChunk* a = _world.GetOrCreateChunk(ChunkCoord{0, 8, 0});
    WorldChunk* b = _world.GetOrCreateChunk(ChunkCoord{1, 8, 0});
    ASSERT_TRUE(a && b);
    // Generation may have set these flags already, so they are cleared to leave only what the edit
    // does.
    a->IsDirty = b->IsDirty = a->IsModified = b->IsModified = false;
    const std::uint16_t stone = _world.Catalogue().FindKind("Stone")->Index;
    // x 15 is the last column of chunk a, so the voxel touches b. Chunk b needs redrawing, but
    // none of its voxels change, so it has nothing new to save.
    ASSERT_TRUE(_world.SetVoxelKind({15, 130, 3}, stone, 2));
    EXPECT_TRUE(a->IsModified);
    EXPECT_TRUE(a->IsDirty);
    EXPECT_FALSE(b->IsModified);
    EXPECT_TRUE(b->IsDirty) << "its face next to the new voxel must be redrawn";
    const Voxel v = _world.GetVoxelAt({15, 130, 3});
    EXPECT_EQ(v.Kind, stone);
    EXPECT_EQ(v.Rotation(), 2);
    EXPECT_FALSE(_world.SetVoxelKind({15, 130, 300}, stone)) << "no chunk there, none is made";
    EXPECT_EQ(_world.GetChunk(DVec3(15, 130, 300)), nullptr);
}

TEST_F(StandartWorldTest, BiomeAndWaterQueries) {
    const std::string_view biome = _world.GetBiomeName(DVec3(100.0, 0.0, 100.0));
    EXPECT_TRUE(biome == "Desert" || biome == "Forest" || biome == "Hills" || biome == "Plains")
        << biome;
    // Find a sea column and ask about its water.
    for (int z = -2048; z < 2048; z += 64) {
        for (int x = -2048; x < 2048; x += 64) {
            // Skips columns unless the ground is at least two below the water level, so the voxel
            // just under the surface is sure to be water.
            if (_world.Generator()->TerrainHeight(x, z) >= _world.WaterLevel() - 1)
                continue;
            const DVec3 water(x + 0.5, _world.WaterLevel() - 0.5, z + 0.5);
            EXPECT_FALSE(_world.IsWater(water)) << "not loaded yet";
            _world.GetOrCreateChunk(water);
            EXPECT_TRUE(_world.IsWater(water));
            EXPECT_EQ(_world.GetWaterLevel(water), WATER_LEVEL_FULL);
            // One voxel higher is above the surface.
            EXPECT_FALSE(_world.IsWater(water + DVec3(0.0, 1.0, 0.0)));
            return;
        }
    }
    FAIL() << "no sea found";
}

// Records the calls it receives, so a test can tell how often and for which chunks the world ran
// it.
class CountingDetails : public DetailGenerator {
public:
    void Init() override { ++inits; }
    void AddDetail(WorldChunk& chunk) override { chunks.push_back(chunk.Coord()); }
    int inits = 0;
    std::vector<ChunkCoord> chunks;
};

TEST_F(StandartWorldTest, DetailGeneratorsRunOncePerGeneratedChunk) {
    CountingDetails details;
    _world.AddDetailGenerator(details);
    // Adding the same generator twice must not make it run twice. Init also waits until a chunk is
    // generated, as the count of 0 shows.
    _world.AddDetailGenerator(details);
    EXPECT_EQ(details.inits, 0);
    WorldChunk* chunk = _world.GetOrCreateChunk(ChunkCoord{2, 4, 2});
    _world.GetOrCreateChunk(ChunkCoord{2, 4, 2});
    // 40 / 16 and 70 / 16 round down to 2 and 4, so this is the chunk that already exists. The
    // inserted chunk after it was not generated, so it gets no details either.
    _world.GetOrCreateChunk(DVec3(40.0, 70.0, 40.0));
    _world.InsertLoadedChunk({9, 4, 9}, std::make_unique<ChunkVoxels>());
    EXPECT_EQ(details.inits, 1);
    EXPECT_EQ(details.chunks, (std::vector<ChunkCoord>{{2, 4, 2}}));
    EXPECT_TRUE(chunk->IsPopulated);
    _world.RemoveDetailGenerator(details);
    _world.GetOrCreateChunk(ChunkCoord{3, 4, 2});
    EXPECT_EQ(details.chunks.size(), 1u);
}

TEST_F(StandartWorldTest, TheRandomRangeFollowsTheSeed) {
    std::vector<int> first;
    for (int i = 0; i < 32; ++i) {
        const int v = _world.RandomRange(0, 16);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 16);
        first.push_back(v);
    }
    // Applying the definition again restarts the sequence from the seed, so the same 32 numbers
    // must follow.
    _world.ApplyWorldDefinition();
    std::vector<int> again;
    for (int i = 0; i < 32; ++i)
        again.push_back(_world.RandomRange(0, 16));
    EXPECT_EQ(first, again);
}

TEST(VoxelWorldViewTest, FrustumCullsChunksBehindTheCamera) {
    VoxelWorld world(test::MakeTinyCatalogue());
    WorldChunk* front = world.InsertLoadedChunk({0, 0, 2}, nullptr);
    WorldChunk* behind = world.InsertLoadedChunk({0, 0, -3}, nullptr);
    // The pivot is added on the way from world to scene: world x 8 becomes scene x 1008, where the
    // camera stands. If culling used world positions for the chunk boxes, the one in front would
    // be missed.
    world.SetOriginPivot({1000.0, 0.0, 0.0});
    const Mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 200.0f);
    // Scene camera at the pivot looking down +z.
    const Mat4 view =
        glm::lookAt(Vec3(1008.0f, 8.0f, 0.0f), Vec3(1008.0f, 8.0f, 1.0f), Vec3(0.0f, 1.0f, 0.0f));
    const Frustum frustum = Frustum::FromViewProjection(projection * view);
    EXPECT_TRUE(world.IsChunkInView(*front, frustum));
    EXPECT_FALSE(world.IsChunkInView(*behind, frustum));
    EXPECT_EQ(world.ToWorldPosition({1008.0f, 8.0f, 3.0f}), DVec3(8.0, 8.0, 3.0));
    EXPECT_EQ(world.ToScenePosition({8.0, 8.0, 3.0}), Vec3(1008.0f, 8.0f, 3.0f));
}

} // namespace
} // namespace hm
