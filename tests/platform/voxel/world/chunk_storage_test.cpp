// Chunk storage in planes: records split and joined back unchanged, and a write copies only the
// plane it touches.
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/voxel/world/chunk_storage.h"

namespace hm {
namespace {

// Every field differs from slot to slot, and some kinds need their high byte.
std::unique_ptr<ChunkVoxels> MixedRecords() {
    auto voxels = std::make_unique<ChunkVoxels>();
    for (int i = 0; i < CHUNK_VOLUME; ++i) {
        Voxel& v = voxels->At(i);
        // Slots divisible by 3 get a kind from 0x1200 up and the others stay below 7, so both the
        // low and the high kind plane vary.
        v.Kind = static_cast<std::uint16_t>(i % 3 == 0 ? 0x1200 + i : i % 7);
        v.Flags = static_cast<std::uint8_t>(i % 5);
        // The cast keeps the low byte of the product. 37 is odd, so 256 slots in a row get 256
        // different light values: slot 7 gets 259, stored as 3.
        v.Light = static_cast<std::uint8_t>(i * 37);
        v.Water = static_cast<std::uint8_t>(i % 16);
        v.Damage = static_cast<std::uint8_t>(i % 11);
    }
    return voxels;
}

TEST(ChunkStorageTest, RecordsComeBackAsTheyWentIn) {
    const auto voxels = MixedRecords();
    const ChunkStorage storage(*voxels);
    // No field is uniform in these records, so no plane can be shared and each one costs a byte
    // per slot.
    EXPECT_EQ(storage.OwnedBytes(), std::size_t{VOXEL_PLANE_COUNT * CHUNK_VOLUME});
    for (const int i : {0, 1, 3, 255, 256, 2049, CHUNK_VOLUME - 1}) {
        EXPECT_EQ(storage.Get(i), voxels->At(i)) << "slot " << i;
        EXPECT_EQ(storage.Kind(i), voxels->At(i).Kind) << "slot " << i;
    }
    ChunkVoxels back;
    storage.CopyTo(back);
    EXPECT_EQ(back.Voxels, voxels->Voxels);
}

// The run is read into the middle of a buffer with one fence record at each end, so a read that
// starts early or overshoots changes a fence and is caught even when the run itself is right.
TEST(ChunkStorageTest, RunsAreWrittenWholeAndNothingBesideThem) {
    const auto voxels = MixedRecords();
    const ChunkStorage storage(*voxels);
    const Voxel fence{0xBEEF, 0xAA, 0xBB, 0xCC, 0xDD};
    // One slot (the mesher's shell), one row, and runs that end between the vector steps.
    for (const int count : {1, 15, CHUNK_SIZE, 37, 3 * CHUNK_SIZE}) {
        // This is slot 7 * 256 + 9 * 16 + 3 = 1939. Starting 3 voxels into a row makes even a run
        // of CHUNK_SIZE cross into the next row.
        const int first = VoxelIndex(0, 7, 9) + 3;
        std::vector<Voxel> out(static_cast<std::size_t>(count) + 2, fence);
        // A single slot has its own entry point, ReadOne, which must give the same record as Read
        // would.
        if (count == 1)
            storage.ReadOne(first, &out[1]);
        else
            storage.Read(first, count, &out[1]);
        EXPECT_EQ(out.front(), fence) << count << ": written before the run";
        EXPECT_EQ(out.back(), fence) << count << ": written past the run";
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(out[static_cast<std::size_t>(i) + 1], voxels->At(first + i))
                << count << ", slot " << i;
    }
}

TEST(ChunkStorageTest, OnlyTheFieldsThatVaryAreStored) {
    // Stone everywhere, lit from the top half down: kinds and everything else are one value.
    auto voxels = std::make_unique<ChunkVoxels>();
    for (int i = 0; i < CHUNK_VOLUME; ++i) {
        voxels->At(i).Kind = 1;
        // Light is the one field with two values, 0 below y = 8 and 15 from there up, so its plane
        // alone has to be owned.
        voxels->At(i).Light = IndexY(i) >= 8 ? 15 : 0;
    }
    const ChunkStorage lit(*voxels);
    EXPECT_FALSE(lit.IsPlaneShared(VoxelPlane::Light));
    for (const VoxelPlane plane : {VoxelPlane::KindLow, VoxelPlane::KindHigh, VoxelPlane::Flags,
                                   VoxelPlane::Water, VoxelPlane::Damage})
        EXPECT_TRUE(lit.IsPlaneShared(plane)) << static_cast<int>(plane);
    // One owned plane at one byte per slot; the shared planes do not count towards OwnedBytes.
    EXPECT_EQ(lit.OwnedBytes(), std::size_t{CHUNK_VOLUME});
    EXPECT_EQ(lit.Get(VoxelIndex(3, 12, 4)).Light, 15);
    EXPECT_EQ(lit.Get(VoxelIndex(3, 2, 4)).Light, 0);
    EXPECT_EQ(lit.Kind(100), 1);

    // Two storages of one value read the same plane.
    const ChunkStorage other(*voxels);
    EXPECT_EQ(lit.Plane(VoxelPlane::KindLow), other.Plane(VoxelPlane::KindLow));
}

// Each value differs from the empty voxel in one byte only, so exactly one plane may stop being
// shared. Kind 0x0300 has a low byte of 0, which the shared low plane already holds, so only
// KindHigh is copied; kind 7 is the reverse.
TEST(ChunkStorageTest, AWriteCopiesOnlyThePlaneItChanges) {
    const struct {
        const char* Name;
        Voxel Value;
        VoxelPlane Copied;
    } cases[] = {
        {"a kind below 256", Voxel{7, 0, 0, 0, 0}, VoxelPlane::KindLow},
        {"a kind above 255", Voxel{0x0300, 0, 0, 0, 0}, VoxelPlane::KindHigh},
        {"a turn", Voxel{0, 2, 0, 0, 0}, VoxelPlane::Flags},
        {"light", Voxel{0, 0, 0x3C, 0, 0}, VoxelPlane::Light},
        {"water", Voxel{0, 0, 0, 9, 0}, VoxelPlane::Water},
        {"damage", Voxel{0, 0, 0, 0, 4}, VoxelPlane::Damage},
    };
    for (const auto& c : cases) {
        ChunkStorage storage;
        storage.Set(1000, c.Value);
        EXPECT_EQ(storage.Get(1000), c.Value) << c.Name;
        EXPECT_EQ(storage.Get(999), Voxel{}) << c.Name << ": a neighbour changed";
        EXPECT_EQ(storage.Get(1001), Voxel{}) << c.Name << ": a neighbour changed";
        for (int p = 0; p < VOXEL_PLANE_COUNT; ++p) {
            const auto plane = static_cast<VoxelPlane>(p);
            EXPECT_EQ(storage.IsPlaneShared(plane), plane != c.Copied) << c.Name << ", plane " << p;
        }
        // Putting the old value back makes the plane uniform again; sharing lets it go.
        storage.Set(1000, Voxel{});
        // Set does not look for planes that have become uniform, so the copy stays owned until
        // ShareUniformPlanes is called, which returns true because it released one.
        EXPECT_FALSE(storage.IsShared()) << c.Name;
        EXPECT_TRUE(storage.ShareUniformPlanes()) << c.Name;
        EXPECT_EQ(storage.OwnedBytes(), 0u) << c.Name;
        EXPECT_EQ(storage.Get(1000), Voxel{}) << c.Name;
    }
}

// A default storage reads as empty voxels from shared planes. Writing the value a slot already
// has, whether by Set, SetKind or SetByte, must not trigger a copy, or harmless writes would cost
// a plane each.
TEST(ChunkStorageTest, WritingWhatASharedPlaneHoldsKeepsItShared) {
    ChunkStorage storage;
    storage.Set(5, Voxel{});
    storage.SetKind(6, EMPTY_VOXEL_KIND);
    storage.SetByte(VoxelPlane::Light, 7, 0);
    EXPECT_TRUE(storage.IsShared());
    EXPECT_EQ(storage.OwnedBytes(), 0u);
}

TEST(ChunkStorageTest, AssignAndClearReplaceEverySlot) {
    // Starts with planes owned, so the assignment of uniform stone below has something to release.
    ChunkStorage storage(*MixedRecords());
    auto stone = std::make_unique<ChunkVoxels>();
    for (Voxel& v : stone->Voxels)
        v.Kind = 1;
    storage.Assign(*stone);
    EXPECT_TRUE(storage.IsShared()) << "owned planes of the old content are let go";
    EXPECT_EQ(storage.Get(3), (Voxel{1, 0, 0, 0, 0}));

    storage.Assign(*MixedRecords());
    // The planes must travel with the move. The moved-from storage is not read again.
    ChunkStorage moved(std::move(storage));
    EXPECT_EQ(moved.Get(3), MixedRecords()->At(3));
    moved.Clear();
    EXPECT_TRUE(moved.IsShared());
    EXPECT_EQ(moved.Get(3), Voxel{});
}

} // namespace
} // namespace hm
