// Voxel ray casts and the double-precision ray.
#include <gtest/gtest.h>

#include "platform/voxel/voxel_test_support.h"

namespace hm {
namespace {

using test::TinyKinds;

// Air chunks around the origin (x, z in [-32, 32), y in [0, 32)), with a few voxels set.
class RayCastTest : public ::testing::Test {
protected:
    // The glass stands before the stone on the same line along z, and the leaves share y and z
    // with that stone along x. One line of sight thus meets kinds of different opacity, and the
    // voxel at (-3, 20, -7) covers negative coordinates.
    RayCastTest() : _world(test::MakeTinyCatalogue()) {
        for (int cz = -2; cz < 2; ++cz)
            for (int cy = 0; cy < 2; ++cy)
                for (int cx = -2; cx < 2; ++cx)
                    _world.InsertLoadedChunk({cx, cy, cz}, std::make_unique<ChunkVoxels>());
        _world.SetVoxelKind({5, 3, 5}, TinyKinds::STONE);
        _world.SetVoxelKind({5, 3, 3}, TinyKinds::GLASS);
        _world.SetVoxelKind({-3, 20, -7}, TinyKinds::STONE);
        _world.SetVoxelKind({-20, 3, 5}, TinyKinds::LEAVES);
    }
    VoxelWorld _world;
};

// One ray and its expected result. When hits is false, voxel, normal and distance are not
// compared.
struct RayCase {
    const char* name;
    DVec3 origin;
    Vec3 direction;
    double maxDistance;
    // The lowest opacity that stops the ray: 0 stops at glass, 1 passes glass but stops at leaves,
    // 2 passes leaves and stops at stone.
    int minOpacity;
    bool hits;
    IVec3 voxel;
    // Points out of the face through which the ray enters; zero when the ray starts inside the
    // voxel.
    IVec3 normal;
    double distance;
};

// Takes WithParamInterface rather than TestWithParam, since RayCastTest already derives from Test
// and a second Test base would make the class ambiguous.
class RayCastCaseTest : public RayCastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCastCaseTest, FindsTheExpectedVoxelAndFace) {
    const RayCase& c = GetParam();
    VoxelHit hit;
    const bool found =
        _world.RayCast(Rayd(c.origin, c.direction), hit, c.maxDistance, c.minOpacity);
    ASSERT_EQ(found, c.hits);
    // The hit record has to agree with the return value on a miss as well.
    EXPECT_EQ(hit.IsHit(), c.hits);
    if (!c.hits)
        return;
    EXPECT_EQ(hit.voxel, c.voxel);
    EXPECT_EQ(hit.normal, c.normal);
    EXPECT_NEAR(hit.distance, c.distance, 1e-5);
    // Half a voxel is added to look the chunk up by the voxel's centre, away from any border.
    EXPECT_EQ(hit.chunk, _world.GetChunk(DVec3(c.voxel) + DVec3(0.5)));
    EXPECT_EQ(hit.voxelIndex, LocalIndexOfVoxel(c.voxel));
    // Uses the direction as Rayd normalises it, because distance is in world units. With the raw
    // (1, 1, 1) of the diagonal case the point would lie about 1.73 times too far along.
    const DVec3 expectedPoint =
        c.origin + DVec3(Rayd(c.origin, c.direction).direction()) * c.distance;
    EXPECT_NEAR(hit.point.x, expectedPoint.x, 1e-6);
    EXPECT_NEAR(hit.point.y, expectedPoint.y, 1e-6);
    EXPECT_NEAR(hit.point.z, expectedPoint.z, 1e-6);
    // For a ray that starts inside a voxel the normal is zero, so the adjacent voxel is the hit
    // voxel itself.
    EXPECT_EQ(hit.AdjacentVoxel(), c.voxel + c.normal);
}

// Distances run to the face that is entered: from z = 0.5 to the stone at z = 5 is 4.5, so a limit
// of 4.4 misses it. From x = 9 the face is at x = 6, giving 3. The diagonal ray crosses y = 3
// after 2.3 along each axis, x = 5 after 2.5 and z = 5 last after 2.8, so it enters through the -z
// face at 2.8 times the root of 3, about 4.85.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayCastCaseTest,
    ::testing::Values(
        RayCase{"ThroughGlassToStone",
                {5.5, 3.5, 0.5},
                {0, 0, 1},
                20,
                1,
                true,
                {5, 3, 5},
                {0, 0, -1},
                4.5},
        RayCase{"GlassWithMinOpacityZero",
                {5.5, 3.5, 0.5},
                {0, 0, 1},
                20,
                0,
                true,
                {5, 3, 3},
                {0, 0, -1},
                2.5},
        RayCase{"BeyondMaxDistance", {5.5, 3.5, 0.5}, {0, 0, 1}, 4.4, 1, false, {}, {}, 0},
        RayCase{
            "FromAbove", {5.5, 12.25, 5.5}, {0, -1, 0}, 20, 1, true, {5, 3, 5}, {0, 1, 0}, 8.25},
        RayCase{"FromTheSidePositiveX",
                {9.0, 3.5, 5.5},
                {-1, 0, 0},
                20,
                1,
                true,
                {5, 3, 5},
                {1, 0, 0},
                3.0},
        RayCase{"NegativeCoordinates",
                {-2.5, 10.5, -6.5},
                {0, 1, 0},
                20,
                1,
                true,
                {-3, 20, -7},
                {0, -1, 0},
                9.5},
        RayCase{"LeavesNeedMinOpacityOne",
                {-25.5, 3.5, 5.5},
                {1, 0, 0},
                20,
                1,
                true,
                {-20, 3, 5},
                {-1, 0, 0},
                5.5},
        RayCase{"LeavesSkippedByMinOpacityTwo",
                {-25.5, 3.5, 5.5},
                {1, 0, 0},
                40,
                2,
                true,
                {5, 3, 5},
                {-1, 0, 0},
                30.5},
        RayCase{
            "StartingInside", {5.5, 3.5, 5.5}, {0, 0, 1}, 20, 1, true, {5, 3, 5}, {0, 0, 0}, 0.0},
        RayCase{"Diagonal",
                {2.5, 0.7, 2.2},
                {1, 1, 1},
                20,
                1,
                true,
                {5, 3, 5},
                {0, 0, -1},
                4.849742261192857}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST_F(RayCastTest, NeverCreatesChunksAndPassesThroughUnloadedSpace) {
    const std::size_t before = _world.ChunkCount();
    // From far outside the loaded area, through unloaded chunks, into the stone.
    VoxelHit hit;
    // The stone is 205.5 away and the glass at z = 3 lies on the way, so this also shows that the
    // default opacity limit lets glass pass.
    EXPECT_TRUE(_world.RayCast(Rayd({5.5, 3.5, -200.5}, {0, 0, 1}), hit, 500.0));
    EXPECT_EQ(hit.voxel, IVec3(5, 3, 5));
    // Starts outside the loaded chunks and heads further away, so it meets no voxel before its
    // distance runs out.
    EXPECT_FALSE(_world.RayCast(Rayd({100.5, 3.5, 100.5}, {1, 0.1f, 0}), hit, 300.0));
    EXPECT_FALSE(_world.RayCast(Rayd({0.5, 300.5, 0.5}, {0, 1, 0}), hit, 100.0))
        << "above the world";
    EXPECT_FALSE(_world.RayCast(Rayd({0.5, 3.5, 0.5}, {0, 0, 0}), hit, 100.0)) << "no direction";
    EXPECT_EQ(_world.ChunkCount(), before);
}

TEST(RaydTest, NormalisesAndFormats) {
    Rayd ray({1.0, 2.0, 3.0}, {0.0f, 0.0f, 2.0f});
    EXPECT_EQ(ray.direction(), Vec3(0.0f, 0.0f, 1.0f));
    // The direction given has length 2 but is stored with length 1, so 2.5 along it ends at z =
    // 5.5 and not at 8.
    EXPECT_EQ(ray.GetPoint(2.5), DVec3(1.0, 2.0, 5.5));
    EXPECT_EQ(ray.ToString(), "Origin: (1.0, 2.0, 3.0), Dir: (0.0, 0.0, 1.0)");
    EXPECT_EQ(ray.ToString("F3"), "Origin: (1.000, 2.000, 3.000), Dir: (0.000, 0.000, 1.000)");
    // Setting the direction later normalises it too: length 5 turns (3, 0, 4) into (0.6, 0, 0.8).
    ray.direction({3.0f, 0.0f, 4.0f});
    EXPECT_FLOAT_EQ(ray.direction().x, 0.6f);
    EXPECT_FLOAT_EQ(ray.direction().z, 0.8f);
    const Rayd scene =
        Rayd::FromSceneRay({110.0f, 5.0f, 20.0f}, {1.0f, 0.0f, 0.0f}, {100.0, 7.0, -10.0});
    // The offset is subtracted in x and z only: 110 - 100 = 10 and 20 + 10 = 30, while y stays 5
    // despite the offset of 7.
    EXPECT_EQ(scene.origin(), DVec3(10.0, 5.0, 30.0));
}

// A true result does not mean that the box lies ahead of the origin; a caller that needs this has
// to check it separately.
TEST(RaydTest, SlabTestTreatsTheRayAsALine) {
    const Rayd ray({0.0, 0.0, 0.0}, {1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(ray.Intersects({{4.0, -1.0, -1.0}, {5.0, 1.0, 1.0}}));
    EXPECT_TRUE(ray.Intersects({{-5.0, -1.0, -1.0}, {-4.0, 1.0, 1.0}})) << "behind the origin";
    // The ray has no y component and stays at y = 0, outside the box's y range of 2 to 3, so no x
    // can make it meet the box.
    EXPECT_FALSE(ray.Intersects({{4.0, 2.0, -1.0}, {5.0, 3.0, 1.0}}));
    const Rayd diagonal({0.0, 0.0, 0.0}, {1.0f, 1.0f, 0.0f});
    EXPECT_TRUE(diagonal.Intersects({{2.0, 2.0, -1.0}, {3.0, 3.0, 1.0}}));
    // The line is inside the x range from 2 to 3 and inside the y range only from 5 to 6; the two
    // stretches do not overlap.
    EXPECT_FALSE(diagonal.Intersects({{2.0, 5.0, -1.0}, {3.0, 6.0, 1.0}}));
}

} // namespace
} // namespace hm
