// Path search: moves, obstacles, unreachable and unplaceable ends, straightening, limits,
// and paths that open and close when voxels change.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nav_test_world.h"
#include "platform/nav/box_nav_source.h"
#include "platform/nav/nav_path_query.h"
#include "platform/nav/nav_surface.h"

namespace hm::test {
namespace {

class NavPathQueryTest : public ::testing::Test {
protected:
    void SetUp() override { FillGround(source); }
    void Build() { BuildAll(surface, source); }
    NavPathStatus Find(const DVec3& from, const DVec3& to) {
        return query.FindPath(from, to, settings, corners);
    }
    // A wall two cells thick across the whole world at x = 8..9, with an optional gap.
    void WallAcross(int gapZ = -1000) {
        source.FillBox({8, GROUND, WORLD_MIN.z}, {10, GROUND + 3, WORLD_MIN.z + WORLD_SIZE.z});
        if (gapZ > -1000)
            source.FillBox({8, GROUND, gapZ}, {10, GROUND + 3, gapZ + 2}, false);
    }

    // Every point of every leg, and the body's edges beside it, stands on a floor near the
    // leg's height: the straightened path never crosses a wall or a drop too deep.
    void ExpectLegsOnFloors() const {
        for (std::size_t i = 1; i < corners.size(); ++i) {
            const DVec3 a = corners[i - 1];
            const DVec3 b = corners[i];
            const DVec3 d = b - a;
            const double length = std::sqrt(d.x * d.x + d.z * d.z);
            const DVec3 side = length > 0 ? DVec3(-d.z / length, 0, d.x / length) * 0.29 : DVec3(0);
            const int yLo = static_cast<int>(std::min(a.y, b.y)) - settings.DropDown;
            const int yHi = static_cast<int>(std::max(a.y, b.y)) + settings.StepUp;
            for (double t = 0; t <= 1.0; t += 0.02) {
                for (const double s : {0.0, 1.0, -1.0}) {
                    const DVec3 p = a + d * t + side * s;
                    bool isFloor = false;
                    surface.ForFloors(static_cast<int>(std::floor(p.x)),
                                      static_cast<int>(std::floor(p.z)), yLo, yHi,
                                      [&](int, int c) { isFloor |= c >= settings.AgentHeight; });
                    ASSERT_TRUE(isFloor) << "leg " << i << " at t " << t << " side " << s << ": ("
                                         << p.x << ", " << p.z << ")";
                }
            }
        }
    }

    BoxNavSource source{WORLD_MIN, WORLD_SIZE};
    NavSurface surface{&source};
    NavPathQuery query{surface};
    NavQuerySettings settings;
    std::vector<DVec3> corners;
};

TEST_F(NavPathQueryTest, OpenGroundGivesOneStraightLeg) {
    Build();
    const DVec3 from{2.2, GROUND, 3.7};
    const DVec3 to{20.6, GROUND, 11.1};
    ASSERT_EQ(Find(from, to), NavPathStatus::Complete);
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_NEAR(glm::length(corners[0] - from), 0.0, 1e-6);
    EXPECT_NEAR(glm::length(corners[1] - to), 0.0, 1e-6);
}

TEST_F(NavPathQueryTest, PathGoesAroundAWallThroughItsGap) {
    WallAcross(20);
    Build();
    ASSERT_EQ(Find(Stand(4, GROUND, 5), Stand(14, GROUND, 5)), NavPathStatus::Complete);
    EXPECT_GE(corners.size(), 4u) << "two turns to reach the gap and two to come back";
    EXPECT_LE(corners.size(), 6u) << "straightened, not one corner per cell";
    ExpectLegsOnFloors();
    double length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += glm::length(corners[i] - corners[i - 1]);
    // Through the gap at z 20..21: about 2 * sqrt(4^2 + 15^2) plus the wall's thickness.
    EXPECT_LT(length, 2 * std::sqrt(4.0 * 4.0 + 15.0 * 15.0) + 3.0);
}

struct MoveCase {
    std::string name;
    int rise; // height of the far half relative to the near one
    NavPathStatus status;
};

TEST_F(NavPathQueryTest, StepsUpOneAndDropsUpToThree) {
    const std::vector<MoveCase> cases = {
        {"level", 0, NavPathStatus::Complete},      {"step up one", 1, NavPathStatus::Complete},
        {"step up two", 2, NavPathStatus::Partial}, {"drop three", -3, NavPathStatus::Complete},
        {"drop four", -4, NavPathStatus::Partial},
    };
    constexpr int NEAR = 10;
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoxNavSource world(WORLD_MIN, WORLD_SIZE);
        for (int z = WORLD_MIN.z; z < WORLD_MIN.z + WORLD_SIZE.z; ++z)
            for (int x = WORLD_MIN.x; x < WORLD_MIN.x + WORLD_SIZE.x; ++x)
                world.SetColumnHeight(x, z, x < 8 ? NEAR : NEAR + c.rise);
        NavSurface s(&world);
        BuildAll(s, world);
        NavPathQuery q(s);
        ASSERT_EQ(q.FindPath(Stand(3, NEAR, 5), Stand(13, NEAR + c.rise, 5), settings, corners),
                  c.status);
        if (c.status == NavPathStatus::Partial) {
            EXPECT_LT(corners.back().x, 8.0) << "stops at the ledge";
            EXPECT_GT(corners.back().x, 7.0);
        }
    }
}

TEST_F(NavPathQueryTest, ClimbNeedsHeadroomOverTheLedge) {
    // A one-voxel step under a ceiling three above the lower floor: both floors have standing
    // room for a body two high, but crossing the ledge it would need three, either way.
    const IVec3 worldMax = WORLD_MIN + WORLD_SIZE;
    source.FillBox({8, GROUND, WORLD_MIN.z}, {worldMax.x, GROUND + 1, worldMax.z});
    source.FillBox({WORLD_MIN.x, GROUND + 2, WORLD_MIN.z}, {8, GROUND + 3, worldMax.z});
    source.FillBox({8, GROUND + 3, WORLD_MIN.z}, {worldMax.x, GROUND + 4, worldMax.z});
    Build();
    ASSERT_TRUE(surface.IsWalkable({3, GROUND, 5}, 2));
    ASSERT_TRUE(surface.IsWalkable({12, GROUND + 1, 5}, 2));
    EXPECT_EQ(Find(Stand(3, GROUND, 5), Stand(12, GROUND + 1, 5)), NavPathStatus::Partial);
    EXPECT_EQ(Find(Stand(12, GROUND + 1, 5), Stand(3, GROUND, 5)), NavPathStatus::Partial);
    // Lift the low ceiling by one and the ledge can be crossed both ways.
    source.FillBox({WORLD_MIN.x, GROUND + 2, WORLD_MIN.z}, {8, GROUND + 3, worldMax.z}, false);
    source.FillBox({WORLD_MIN.x, GROUND + 3, WORLD_MIN.z}, {8, GROUND + 4, worldMax.z});
    Build();
    EXPECT_EQ(Find(Stand(3, GROUND, 5), Stand(12, GROUND + 1, 5)), NavPathStatus::Complete);
    EXPECT_EQ(Find(Stand(12, GROUND + 1, 5), Stand(3, GROUND, 5)), NavPathStatus::Complete);
}

TEST_F(NavPathQueryTest, NoDiagonalSqueezesBetweenTwoCornersOfSolid) {
    // Two quadrants of wall leave the near and far quadrants touching only at a corner.
    source.FillBox({8, GROUND, WORLD_MIN.z}, {WORLD_MIN.x + WORLD_SIZE.x, GROUND + 3, 8});
    source.FillBox({WORLD_MIN.x, GROUND, 8}, {8, GROUND + 3, WORLD_MIN.z + WORLD_SIZE.z});
    Build();
    ASSERT_EQ(Find(Stand(2, GROUND, 2), Stand(12, GROUND, 12)), NavPathStatus::Partial);
    EXPECT_LT(corners.back().x, 8.0);
    EXPECT_LT(corners.back().z, 8.0);
    ExpectLegsOnFloors();
}

TEST_F(NavPathQueryTest, UnreachableIslandGivesAPartialPathToTheClosestPoint) {
    // An island in a pit five deep and two wide: too deep to step down into.
    source.FillBox({18, 0, 18}, {27, GROUND, 27}, false);
    source.FillBox({20, 0, 20}, {25, GROUND, 25});
    Build();
    const DVec3 target = Stand(22, GROUND, 22);
    ASSERT_EQ(Find(Stand(2, GROUND, 22), target), NavPathStatus::Partial);
    const DVec3 end = corners.back();
    EXPECT_EQ(end.y, GROUND);
    EXPECT_LT(end.x, 18.0) << "on the near rim";
    EXPECT_NEAR(end.z, 22.5, 0.01) << "straight across from the target";
    EXPECT_GT(end.x, 17.0);
    ExpectLegsOnFloors();
}

TEST_F(NavPathQueryTest, EndInsideRockIsPlacedOnTheSurfaceWhenNearIt) {
    // A mesa eight high over all of x >= 10, reached by a staircase.
    const IVec3 worldMax = WORLD_MIN + WORLD_SIZE;
    source.FillBox({10, GROUND, WORLD_MIN.z}, {worldMax.x, GROUND + 8, worldMax.z});
    for (int i = 0; i < 8; ++i)
        source.FillBox({2 + i, GROUND, 0}, {3 + i, GROUND + i + 1, 10});
    Build();
    // A target a little under the mesa's top is lifted onto it...
    ASSERT_EQ(Find(Stand(0, GROUND, 5), {12.5, GROUND + 6.5, 5.5}), NavPathStatus::Complete);
    EXPECT_NEAR(corners.back().y, GROUND + 8, 1e-9);
    EXPECT_NEAR(corners.back().x, 12.5, 1e-9);
    // ...one deep in the rock is not; the path ends at the reached cell nearest to it.
    ASSERT_EQ(Find(Stand(0, GROUND, 5), {14.5, GROUND + 1.0, 5.5}), NavPathStatus::Partial);
    EXPECT_NEAR(corners.back().y, GROUND + 8, 1e-9);
    EXPECT_NEAR(corners.back().x, 14.5, 1e-9);
    EXPECT_NEAR(corners.back().z, 5.5, 1e-9);
}

TEST_F(NavPathQueryTest, StartAwayFromTheSurfaceIsInvalid) {
    Build();
    EXPECT_EQ(Find({3.5, GROUND + 5.0, 3.5}, Stand(10, GROUND, 10)), NavPathStatus::Invalid);
    EXPECT_TRUE(corners.empty());
}

TEST_F(NavPathQueryTest, SearchStopsAtItsRadiusAndNodeBudget) {
    Build();
    settings.SearchRadius = 12;
    ASSERT_EQ(Find(Stand(-10, GROUND, 5), Stand(30, GROUND, 5)), NavPathStatus::Partial);
    EXPECT_EQ(std::floor(corners.back().x), 2.0) << "the box's edge towards the target";
    ASSERT_EQ(Find(corners.back(), Stand(14, GROUND, 5)), NavPathStatus::Complete)
        << "on from there";

    settings.SearchRadius = 32;
    settings.MaxNodes = 5;
    ASSERT_EQ(Find(Stand(-10, GROUND, 5), Stand(10, GROUND, 5)), NavPathStatus::Partial);
    EXPECT_LE(query.LastExpandedCount(), 5);
    EXPECT_GT(corners.back().x, -9.0) << "still the closest cell found";
}

TEST_F(NavPathQueryTest, LandNotYetBuiltIsNotWalked) {
    Build();
    surface.RemoveChunk({1, 0, 0});
    ASSERT_EQ(Find(Stand(2, GROUND, 5), Stand(20, GROUND, 5)), NavPathStatus::Partial);
    EXPECT_LT(corners.back().x, 16.0);
}

TEST_F(NavPathQueryTest, RebuildOpensAndClosesAPath) {
    WallAcross(5);
    Build();
    const DVec3 from = Stand(3, GROUND, 5);
    const DVec3 to = Stand(14, GROUND, 5);
    ASSERT_EQ(Find(from, to), NavPathStatus::Complete);

    for (int z = 5; z < 7; ++z)
        for (int x = 8; x < 10; ++x)
            for (int y = GROUND; y < GROUND + 3; ++y) {
                source.SetSolid({x, y, z});
                surface.MarkDirty({x, y, z});
            }
    EXPECT_EQ(Find(from, to), NavPathStatus::Complete) << "old surface until rebuilt";
    surface.RebuildDirty();
    EXPECT_EQ(Find(from, to), NavPathStatus::Partial);

    // A doorway one cell wide and two high elsewhere opens the way again.
    for (int x = 8; x < 10; ++x)
        for (int y = GROUND; y < GROUND + 2; ++y) {
            source.SetSolid({x, y, 20}, false);
            surface.MarkDirty({x, y, 20});
        }
    surface.RebuildDirty();
    ASSERT_EQ(Find(from, to), NavPathStatus::Complete);
    ExpectLegsOnFloors();
}

} // namespace
} // namespace hm::test
