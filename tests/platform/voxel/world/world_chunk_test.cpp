// Chunks whose slots all hold one record share their planes until something is written, and
// read and save the same as a chunk with planes of its own.

#include <gtest/gtest.h>

#include "platform/voxel/voxel_test_support.h"
#include "platform/voxel/world/world_chunk.h"

namespace hm {
namespace {

using test::TinyKinds;

// Follows a chunk's voxel planes from shared to owned and back. ShareIfUniform compares the slots
// and, if they hold one record, swaps the chunk's own planes for common ones. A later write copies
// just the plane it touches, so StorageBytes shows how much a chunk owns. The tests do this with
// hand-made chunks, with single differing fields, and with generated sky that a torch lights up.
TEST(WorldChunkTest, AUniformChunkSharesItsPlanesUntilWritten) {
    WorldChunk a({0, 0, 0}, test::FilledChunk(TinyKinds::STONE));
    WorldChunk b({1, 0, 0}, test::FilledChunk(TinyKinds::STONE));
    ASSERT_TRUE(a.ShareIfUniform());
    ASSERT_TRUE(b.ShareIfUniform());
    EXPECT_TRUE(a.IsShared());
    EXPECT_EQ(a.Storage().Plane(VoxelPlane::KindLow), b.Storage().Plane(VoxelPlane::KindLow))
        << "one plane for both";
    // Shared planes are not charged to the chunk, so a fully shared one owns nothing.
    EXPECT_EQ(a.StorageBytes(), 0u);
    EXPECT_EQ(a.At(100).Kind, TinyKinds::STONE);

    // The write must go to a private copy, as b still reads the same plane. One byte per slot
    // makes the copy CHUNK_VOLUME bytes, and the other planes stay shared.
    a.SetKind(5, EMPTY_VOXEL_KIND);
    EXPECT_FALSE(a.IsShared());
    EXPECT_EQ(a.StorageBytes(), std::size_t{CHUNK_VOLUME}) << "only the kinds were copied";
    EXPECT_EQ(a.At(5).Kind, EMPTY_VOXEL_KIND);
    EXPECT_EQ(a.At(6).Kind, TinyKinds::STONE) << "the copy keeps the rest";
    EXPECT_TRUE(b.IsShared());
    EXPECT_EQ(b.At(5).Kind, TinyKinds::STONE) << "the shared plane was written";
    EXPECT_FALSE(a.ShareIfUniform()) << "no longer one record";
    // Putting the old kind back makes all slots equal again. Sharing is not regained by the write
    // itself, only by asking again.
    a.SetKind(5, TinyKinds::STONE);
    EXPECT_TRUE(a.ShareIfUniform()) << "one record again";

    // Handing the voxels over gives them whole and leaves the chunk empty.
    const std::unique_ptr<ChunkVoxels> released = b.ReleaseVoxels();
    ASSERT_NE(released, nullptr);
    EXPECT_EQ(released->At(4095).Kind, TinyKinds::STONE);
    EXPECT_TRUE(b.At(5).IsEmpty());
    EXPECT_EQ(b.StorageBytes(), 0u);
}

// One slot differing in one field is enough to forbid sharing, since the shared record would lose
// that difference. The first, last and middle slots are used so that a comparison that stops early
// or skips an end is caught.
TEST(WorldChunkTest, EveryFieldOfEverySlotMustMatchToShare) {
    const struct {
        const char* Name;
        int Index;
        void (*Change)(Voxel&);
        bool IsUniform;
    } cases[] = {
        {"all alike", 0, [](Voxel&) {}, true},
        {"the last slot lit differently", CHUNK_VOLUME - 1, [](Voxel& v) { v.SetSunLight(3); },
         false},
        {"the first slot damaged", 0, [](Voxel& v) { v.Damage = 1; }, false},
        {"a middle slot turned", 2048, [](Voxel& v) { v.SetRotation(1); }, false},
        {"a slot with water", 77, [](Voxel& v) { v.SetWaterLevel(4); }, false},
    };
    for (const auto& c : cases) {
        auto voxels = std::make_unique<ChunkVoxels>();
        for (Voxel& v : voxels->Voxels)
            v.SetSunLight(LIGHT_MAX);
        // The change is made before the voxels move into the chunk, so ShareIfUniform sees it as
        // part of the original data.
        c.Change(voxels->At(c.Index));
        WorldChunk chunk({0, 5, 0}, std::move(voxels));
        EXPECT_EQ(chunk.ShareIfUniform(), c.IsUniform) << c.Name;
        EXPECT_EQ(chunk.IsShared(), c.IsUniform) << c.Name;
    }
}

TEST(WorldChunkTest, GeneratedSkyIsSharedAndLightsUpWhenATorchIsPlaced) {
    VoxelWorld world(test::GameCatalogue());
    world.SetWorldDefinition(test::GameDefinition(WorldGeneratorType::Flat));
    world.ApplyWorldDefinition();
    // Chunks are created from the top down, with a ring of neighbours around the middle column so
    // the light can cross into them.
    for (int cy = WORLD_HEIGHT_CHUNKS - 1; cy >= 0; --cy)
        for (int cz = -1; cz <= 1; ++cz)
            for (int cx = -1; cx <= 1; ++cx)
                ASSERT_NE(world.GetOrCreateChunk(ChunkCoord{cx, cy, cz}), nullptr);
    // Sunlit air high above the flat ground, its neighbours joined without a change.
    WorldChunk* sky = world.GetChunk(ChunkCoord{0, 10, 0});
    ASSERT_NE(sky, nullptr);
    EXPECT_TRUE(sky->IsShared());
    EXPECT_EQ(world.GetVoxelAt({8, 168, 8}).SunLight(), LIGHT_MAX);

    ASSERT_TRUE(world.AddTorchLight({8, 168, 8}));
    EXPECT_FALSE(sky->IsShared()) << "light written into the chunk gives it its own light";
    EXPECT_EQ(sky->StorageBytes(), std::size_t{CHUNK_VOLUME}) << "and nothing else of its own";
    // Torch light starts at 14 and loses 1 per voxel: three steps away it is 11, and at x 17, nine
    // steps away and past the border at x 16, it is 5.
    EXPECT_EQ(world.GetVoxelAt({8, 168, 8}).TorchLight(), 14);
    EXPECT_EQ(world.GetVoxelAt({8, 168, 11}).TorchLight(), 11);
    // The chunk beside it that the light reaches owns its buffer too; the others stay shared.
    EXPECT_EQ(world.GetVoxelAt({17, 168, 8}).TorchLight(), 5);
    EXPECT_FALSE(world.GetChunk(ChunkCoord{1, 10, 0})->IsShared());
    // This chunk starts at y 192, 24 above the torch, which is out of reach of a light of 14.
    EXPECT_TRUE(world.GetChunk(ChunkCoord{-1, 12, -1})->IsShared());
    EXPECT_EQ(world.GetVoxelAt({-8, 200, -8}).TorchLight(), 0);
}

} // namespace
} // namespace hm
