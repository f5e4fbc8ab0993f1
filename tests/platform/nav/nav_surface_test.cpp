// The walkable surface: which cells are floors, position samples, readiness and rebuilds.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nav_test_world.h"
#include "platform/nav/box_nav_source.h"
#include "platform/nav/nav_surface.h"

namespace hm::test {
namespace {

class NavSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { FillGround(source); }
    void Build() { BuildAll(surface, source); }

    BoxNavSource source{WORLD_MIN, WORLD_SIZE};
    NavSurface surface{&source};
};

struct WalkableCase {
    std::string name;
    std::function<void(BoxNavSource&)> edit;
    IVec3 cell;
    int height;
    bool isWalkable;
};

TEST_F(NavSurfaceTest, WalkableCellsNeedSupportHeadroomAndDryFeet) {
    const std::vector<WalkableCase> cases = {
        {"open ground", [](BoxNavSource&) {}, {3, GROUND, 3}, 2, true},
        {"air above the floor is not a floor", [](BoxNavSource&) {}, {3, GROUND + 1, 3}, 2, false},
        {"inside the ground", [](BoxNavSource&) {}, {3, GROUND - 1, 3}, 2, false},
        {"ceiling right above leaves one cell",
         [](BoxNavSource& s) {
             s.SetSolid({3, GROUND + 1, 3});
         },
         {3, GROUND, 3},
         2,
         false},
        {"one cell is enough for a short body",
         [](BoxNavSource& s) {
             s.SetSolid({3, GROUND + 1, 3});
         },
         {3, GROUND, 3},
         1,
         true},
        {"ceiling two above leaves headroom",
         [](BoxNavSource& s) {
             s.SetSolid({3, GROUND + 2, 3});
         },
         {3, GROUND, 3},
         2,
         true},
        {"a tall body needs three",
         [](BoxNavSource& s) {
             s.SetSolid({3, GROUND + 2, 3});
         },
         {3, GROUND, 3},
         3,
         false},
        {"top of a block",
         [](BoxNavSource& s) {
             s.SetSolid({3, GROUND, 3});
         },
         {3, GROUND + 1, 3},
         2,
         true},
        {"water at the feet",
         [](BoxNavSource& s) {
             s.SetLiquid({3, GROUND, 3});
         },
         {3, GROUND, 3},
         2,
         false},
        {"a hole has its floor at the bottom",
         [](BoxNavSource& s) {
             s.FillBox({3, 1, 3}, {4, GROUND, 4}, false);
         },
         {3, 1, 3},
         2,
         true},
    };
    for (const WalkableCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoxNavSource world(WORLD_MIN, WORLD_SIZE);
        FillGround(world);
        c.edit(world);
        NavSurface s(&world);
        BuildAll(s, world);
        EXPECT_EQ(s.IsWalkable(c.cell, c.height), c.isWalkable);
    }
}

TEST_F(NavSurfaceTest, OnlyBuiltChunksAreReadyAndWalkable) {
    EXPECT_FALSE(surface.IsChunkReady({0, 0, 0}));
    EXPECT_FALSE(surface.IsWalkable({3, GROUND, 3}, 2));
    surface.BuildChunk({0, 0, 0});
    EXPECT_TRUE(surface.IsChunkReady({0, 0, 0}));
    EXPECT_TRUE(surface.IsWalkable({3, GROUND, 3}, 2));
    EXPECT_FALSE(surface.IsWalkable({-3, GROUND, 3}, 2)) << "chunk (-1, 0, 0) was never built";
    surface.RemoveChunk({0, 0, 0});
    EXPECT_FALSE(surface.IsChunkReady({0, 0, 0}));
    EXPECT_FALSE(surface.IsWalkable({3, GROUND, 3}, 2));
}

TEST_F(NavSurfaceTest, SampleFindsTheNearestPointOnAFloorFace) {
    // A slab over the ground: floors at GROUND under it and at GROUND + 4 on top.
    source.FillBox({10, GROUND + 3, 0}, {14, GROUND + 4, 4});
    Build();
    DVec3 found;
    IVec3 cell;

    ASSERT_TRUE(surface.SamplePosition({2.3, GROUND + 1.5, 2.8}, 2.0f, 2, found, cell));
    EXPECT_EQ(cell, IVec3(2, GROUND, 2));
    EXPECT_NEAR(found.x, 2.3, 1e-9);
    EXPECT_NEAR(found.y, GROUND, 1e-9);
    EXPECT_NEAR(found.z, 2.8, 1e-9);

    // Just above the slab the top is nearer than the ground below it.
    ASSERT_TRUE(surface.SamplePosition({11.5, GROUND + 4.6, 1.5}, 3.0f, 2, found, cell));
    EXPECT_EQ(cell, IVec3(11, GROUND + 4, 1));
    // Just under the slab the ground is nearer; with three open cells under the slab a body
    // four high finds no floor there and goes to the open ground beside it.
    ASSERT_TRUE(surface.SamplePosition({11.5, GROUND + 0.5, 1.5}, 1.0f, 2, found, cell));
    EXPECT_EQ(cell, IVec3(11, GROUND, 1));
    ASSERT_TRUE(surface.SamplePosition({10.2, GROUND + 0.5, 1.5}, 2.0f, 4, found, cell));
    EXPECT_EQ(cell, IVec3(9, GROUND, 1));

    // Beside a wall: the nearest face is clamped to the column's edge.
    source.FillBox({20, GROUND, 0}, {21, GROUND + 6, 10});
    Build();
    ASSERT_TRUE(surface.SamplePosition({20.5, GROUND + 1.0, 5.5}, 4.0f, 2, found, cell));
    EXPECT_EQ(cell.y, GROUND);
    EXPECT_TRUE(cell.x == 19 || cell.x == 21);
    EXPECT_NEAR(std::abs(found.x - 20.5), 0.5, 1e-2);

    EXPECT_FALSE(surface.SamplePosition({2.5, GROUND + 5.0, 2.5}, 4.0f, 2, found, cell))
        << "the ground is 5 below, beyond the radius";
    EXPECT_FALSE(surface.SamplePosition({2.5, GROUND + 5.0, 2.5}, -1.0f, 2, found, cell));
}

TEST_F(NavSurfaceTest, VoxelEditRebuildsItsChunkOnTheNextRebuild) {
    Build();
    const IVec3 block{5, GROUND, 5};
    source.SetSolid(block);
    surface.MarkDirty(block);
    EXPECT_TRUE(surface.IsChunkDirty({0, 0, 0}));
    EXPECT_TRUE(surface.IsWalkable(block, 2)) << "old answer until rebuilt";
    EXPECT_EQ(surface.RebuildDirty(), 1);
    EXPECT_FALSE(surface.IsWalkable(block, 2));
    EXPECT_TRUE(surface.IsWalkable(block + IVec3(0, 1, 0), 2));
    EXPECT_FALSE(surface.HasDirtyChunks());
    const std::vector<NavChunkCoord> changed = surface.ChangedChunks();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_TRUE(changed[0] == (NavChunkCoord{0, 0, 0}));
}

TEST_F(NavSurfaceTest, EditAtAChunkFaceRebuildsTheChunkAcrossIt) {
    // Ground up to the top layer of chunk y 0: floors stand at y 15, the chunk's last layer.
    source.FillBox(WORLD_MIN, {WORLD_MIN.x + WORLD_SIZE.x, 15, WORLD_MIN.z + WORLD_SIZE.z});
    Build();
    ASSERT_TRUE(surface.IsWalkable({5, 15, 5}, 3));

    // A block on the top layer moves the floor into the chunk above.
    source.SetSolid({5, 15, 5});
    surface.MarkDirty({5, 15, 5});
    EXPECT_TRUE(surface.IsChunkDirty({0, 1, 0}));
    surface.RebuildDirty();
    EXPECT_FALSE(surface.IsWalkable({5, 15, 5}, 1));
    EXPECT_TRUE(surface.IsWalkable({5, 16, 5}, 3));

    // A block two above a floor in the chunk below cuts its headroom to two cells.
    source.SetSolid({6, 17, 5});
    surface.MarkDirty({6, 17, 5});
    EXPECT_TRUE(surface.IsChunkDirty({0, 0, 0}));
    surface.RebuildDirty();
    EXPECT_TRUE(surface.IsWalkable({6, 15, 5}, 2));
    EXPECT_FALSE(surface.IsWalkable({6, 15, 5}, 3));

    // Side neighbours never depend on each other: an edit on the x face leaves x = 1 alone.
    source.SetSolid({15, 15, 5});
    surface.MarkDirty({15, 15, 5});
    EXPECT_FALSE(surface.IsChunkDirty({1, 0, 0}));
}

TEST_F(NavSurfaceTest, BuildingAChunkRefreshesTheReadyChunksAboveAndBelow) {
    Build();
    surface.BuildChunk({0, 0, 0});
    EXPECT_TRUE(surface.IsChunkDirty({0, 1, 0}));
    EXPECT_FALSE(surface.IsChunkReady({0, -1, 0})) << "never built, so nothing to refresh";
    EXPECT_FALSE(surface.IsChunkDirty({1, 0, 0})) << "side neighbours read nothing of it";
}

} // namespace
} // namespace hm::test
