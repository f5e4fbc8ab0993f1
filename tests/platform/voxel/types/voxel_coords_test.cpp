// World position <-> voxel <-> chunk + index conversions, including negative coordinates.
#include <gtest/gtest.h>

#include "platform/voxel/types/voxel_coords.h"

namespace hm {
namespace {

// Checks that the conversions between world positions, voxels, chunks and in-chunk indices agree.
// The parameterised test feeds one conversion's result into the next, compares it with the case's
// expected value, then goes back from index to voxel. The plain tests cover the whole index range
// and the chunk hash.
struct CoordCase {
    DVec3 position;
    IVec3 voxel;
    ChunkCoord chunk;
    IVec3 local;
};

class VoxelCoordsTest : public ::testing::TestWithParam<CoordCase> {};

TEST_P(VoxelCoordsTest, PositionMapsToVoxelChunkAndIndexAndBack) {
    const CoordCase& c = GetParam();
    const IVec3 voxel = VoxelPosition(c.position);
    EXPECT_EQ(voxel, c.voxel);
    EXPECT_EQ(ChunkOfVoxel(voxel), c.chunk);
    const int index = LocalIndexOfVoxel(voxel);
    // The layout is spelled out here rather than taken from VoxelIndex: local (15, 1, 0) must give
    // 15 + 0 * 16 + 1 * 256 = 271.
    EXPECT_EQ(index, c.local.x + c.local.z * 16 + c.local.y * 256);
    EXPECT_EQ(IndexToLocal(index), c.local);
    EXPECT_EQ(VoxelOfChunkIndex(c.chunk, index), voxel);
}

// Negative positions must round down, not towards zero: -33.25 lies in voxel -34, which is chunk
// -3, local 14, since -3 * 16 + 14 = -34.
INSTANTIATE_TEST_SUITE_P(
    Positions, VoxelCoordsTest,
    ::testing::Values(
        CoordCase{{0.0, 0.0, 0.0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        CoordCase{{15.99, 17.5, 16.0}, {15, 17, 16}, {0, 1, 1}, {15, 1, 0}},
        CoordCase{{-0.5, 3.2, -0.0001}, {-1, 3, -1}, {-1, 0, -1}, {15, 3, 15}},
        CoordCase{{-16.0, 255.9, -17.0}, {-16, 255, -17}, {-1, 15, -2}, {0, 15, 15}},
        CoordCase{{-33.25, 40.0, 1000000.5}, {-34, 40, 1000000}, {-3, 2, 62500}, {14, 8, 0}}));

TEST(VoxelIndexTest, EveryIndexRoundTrips) {
    for (int index = 0; index < CHUNK_VOLUME; ++index) {
        const IVec3 l = IndexToLocal(index);
        ASSERT_EQ(VoxelIndex(l.x, l.y, l.z), index);
    }
    // y-major layers: consecutive indices walk x, then z, then climb a layer.
    EXPECT_EQ(VoxelIndex(1, 0, 0), 1);
    EXPECT_EQ(VoxelIndex(0, 0, 1), 16);
    EXPECT_EQ(VoxelIndex(0, 1, 0), 256);
}

TEST(VoxelIndexTest, ChunkHashSeparatesNeighbours) {
    ChunkCoordHash hash;
    EXPECT_NE(hash({0, 0, 0}), hash({1, 0, 0}));
    EXPECT_NE(hash({1, 0, 0}), hash({0, 0, 1}));
    EXPECT_NE(hash({-1, 0, 0}), hash({0, 0, -1}));
}

} // namespace
} // namespace hm
