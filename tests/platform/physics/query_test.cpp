// Ray casts and sphere overlaps through the physics world: nearest hit, layer masks, triggers,
// voxels in the way, and the overlap limit.
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"

namespace hm {
namespace {

// Checks what ray casts and sphere overlaps report for colliders and solid cells placed around the
// origin. Tests make objects through the fixture and query the physics world directly, mostly
// without ticking the engine, and compare hits with distances worked out from sizes and centers.
// Where an object moves after it has been queried, a new frame or SyncTransforms comes before the
// next query. Several tests create objects in an order unlike their distance, so a result in
// creation order cannot pass for a sorted one.
class QueryTest : public PhysicsFixture {};

constexpr int PLAYER_LAYER = 9;
// Has each bit set except bit 9: 1 << 9 is 512, and ~512 is -513. It must change along with
// PLAYER_LAYER.
constexpr int ALL_BUT_PLAYER = -513;

TEST_F(QueryTest, RayReportsNearestColliderWithPointNormalAndDistance) {
    // The farther box is made first, so returning the first collider found would fail.
    AddBox(Make("far", {9.0f, 0.0f, 0.0f}));
    BoxCollider& near = AddBox(Make("near", {4.0f, 0.0f, 0.0f}));
    AddBox(Make("behind", {-4.0f, 0.0f, 0.0f}));
    AddBox(Make("aside", {4.0f, 3.0f, 0.0f}));

    RaycastHit hit;
    // The direction has length 2, yet the distance must come out in scene units: the near box's
    // face is at 4 - 0.5 = 3.5.
    ASSERT_TRUE(physics.Raycast({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, hit));
    EXPECT_EQ(hit.Collider, &near);
    EXPECT_FALSE(hit.IsVoxel);
    EXPECT_FLOAT_EQ(hit.Distance, 3.5f);
    EXPECT_NEAR(hit.Point.x, 3.5f, 1e-5f);
    EXPECT_NEAR(hit.Normal.x, -1.0f, 1e-5f);

    EXPECT_FALSE(physics.Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, 3.0f))
        << "the nearest box starts beyond the ray's length";
}

TEST_F(QueryTest, LayerMaskAndTriggerFlagChooseWhatTheRaySees) {
    // The three boxes stand on one line at x 2, 4 and 6, so each mask and trigger setting shows up
    // as a different nearest collider.
    BoxCollider& player = AddBox(Make("player", {2.0f, 0.0f, 0.0f}, PLAYER_LAYER));
    BoxCollider& zone = AddBox(Make("zone", {4.0f, 0.0f, 0.0f}), Vec3(1.0f), true);
    BoxCollider& enemy = AddBox(Make("enemy", {6.0f, 0.0f, 0.0f}));

    struct Case {
        const char* name;
        int mask;
        QueryTriggers triggers;
        Collider* expected;
    };
    const Case cases[] = {
        {"all layers", ALL_LAYERS, QueryTriggers::Ignore, &player},
        {"all but the player", ALL_BUT_PLAYER, QueryTriggers::Ignore, &enemy},
        {"all but the player, triggers too", ALL_BUT_PLAYER, QueryTriggers::Collide, &zone},
        {"only the player layer", LayerBit(PLAYER_LAYER), QueryTriggers::Collide, &player},
        {"a layer nobody is on", LayerBit(3), QueryTriggers::Collide, nullptr},
    };
    for (const Case& c : cases) {
        // A new hit for each case keeps an earlier collider from remaining where a miss is
        // expected to leave null.
        RaycastHit hit;
        const bool isHit = physics.Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, 100.0f,
                                           c.mask, c.triggers);
        EXPECT_EQ(isHit, c.expected != nullptr) << c.name;
        EXPECT_EQ(hit.Collider, c.expected) << c.name;
    }
}

TEST_F(QueryTest, SolidVoxelStopsTheRayUnlessItsLayerIsMaskedOut) {
    BoxCollider& target = AddBox(Make("target", {6.5f, 0.5f, 0.5f}));
    voxels.SetSolid({3, 0, 0});
    // Gives the solid cells a layer of their own, which the second ray leaves out of its mask to
    // reach the box behind them.
    physics.VoxelLayer = 4;

    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0.5f, 0.5f, 0.5f}, {1.0f, 0.0f, 0.0f}, hit));
    EXPECT_TRUE(hit.IsVoxel);
    EXPECT_EQ(hit.Collider, nullptr);
    EXPECT_EQ(hit.Voxel, IVec3(3, 0, 0));
    // Cell 3 spans x 3 to 4, so a ray from x 0.5 enters it after 2.5.
    EXPECT_FLOAT_EQ(hit.Distance, 2.5f);
    EXPECT_EQ(hit.Normal, Vec3(-1.0f, 0.0f, 0.0f));

    ASSERT_TRUE(physics.Raycast({0.5f, 0.5f, 0.5f}, {1.0f, 0.0f, 0.0f}, hit, 100.0f,
                                ALL_LAYERS & ~LayerBit(4)));
    EXPECT_EQ(hit.Collider, &target);

    // A voxel grid placed elsewhere in the scene moves its cells with it.
    voxels.SetGridOrigin({-2.0, 0.0, 0.0});
    // The grid now starts at x -2, so cell 3 covers x 1 to 2 and the ray from 0.5 meets it after
    // 0.5.
    ASSERT_TRUE(physics.Raycast({0.5f, 0.5f, 0.5f}, {1.0f, 0.0f, 0.0f}, hit));
    EXPECT_TRUE(hit.IsVoxel);
    EXPECT_FLOAT_EQ(hit.Distance, 0.5f);
}

TEST_F(QueryTest, RayFromInsideAColliderSeesPastIt) {
    AddBox(Make("own body", {0.0f, 0.0f, 0.0f}), Vec3(2.0f));
    BoxCollider& wall = AddBox(Make("wall", {5.0f, 0.0f, 0.0f}));
    voxels.SetSolid({-1, -1, -1}); // the origin's own cell never counts either
    RaycastHit hit;
    // The start lies inside both the box, which reaches 1 from the origin, and the solid cell. The
    // ray then runs at y and z -0.5, along an edge of the wall, so touching the boundary counts as
    // a hit.
    ASSERT_TRUE(physics.Raycast({-0.5f, -0.5f, -0.5f}, {1.0f, 0.0f, 0.0f}, hit));
    EXPECT_EQ(hit.Collider, &wall);
}

TEST_F(QueryTest, RayMeetsTurnedBoxesSpheresAndCapsulesOnTheirSurfaces) {
    GameObject& turned = Make("turned", {5.0f, 0.0f, 0.0f});
    turned.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    // Turned by 45 degrees, the box points an edge at the origin. Half its diagonal is the square
    // root of 2, so the ray meets it at about 5 - 1.414 = 3.586.
    AddBox(turned, Vec3(2.0f));
    GameObject& ball = Make("ball", {0.0f, 5.0f, 0.0f});
    ball.GetTransform().SetLocalScale(Vec3(2.0f)); // radius 0.5 scaled to 1
    ball.AddComponent<SphereCollider>();
    GameObject& pill = Make("pill", {0.0f, 0.0f, 5.0f});
    auto& capsule = pill.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    // The height includes the round ends: half of 3 is 1.5, so the near tip is at 5 - 1.5 = 3.5.
    capsule.SetHeight(3.0f);
    capsule.SetDirection(CapsuleDirection::Z);

    struct Case {
        const char* name;
        Vec3 direction;
        float distance;
    };
    const Case cases[] = {
        {"box corner first", {1.0f, 0.0f, 0.0f}, 5.0f - std::sqrt(2.0f)},
        {"sphere", {0.0f, 1.0f, 0.0f}, 4.0f},
        {"capsule end", {0.0f, 0.0f, 1.0f}, 3.5f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(physics.Raycast(Vec3(0.0f), c.direction, hit)) << c.name;
        EXPECT_NEAR(hit.Distance, c.distance, 1e-4f) << c.name;
        // Normals must have unit length for the turned box and for the ball scaled by 2 as well.
        EXPECT_NEAR(glm::length(hit.Normal), 1.0f, 1e-4f) << c.name;
    }
    // The capsule's side, along a ray across its length.
    RaycastHit hit;
    // The straight part of the capsule runs from z 4 to z 6, so at z 5.5 the ray meets the side at
    // x -0.5, 2.5 from its start.
    ASSERT_TRUE(physics.Raycast({-3.0f, 0.0f, 5.5f}, {1.0f, 0.0f, 0.0f}, hit));
    EXPECT_EQ(hit.Collider, &capsule);
    EXPECT_NEAR(hit.Distance, 2.5f, 1e-4f);
}

TEST_F(QueryTest, QueriesSeeObjectsWhereTheyStandEachFrame) {
    GameObject& mover = Make("mover", {5.0f, 0.0f, 0.0f});
    BoxCollider& box = AddBox(mover);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Vec3(0.0f), {1.0f, 0.0f, 0.0f}, hit));

    mover.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    engine.Tick(0.001f); // a new frame, too short for a fixed step
    EXPECT_FALSE(physics.Raycast(Vec3(0.0f), {1.0f, 0.0f, 0.0f}, hit));

    mover.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    // Makes the move visible within the same frame, where the previous one relied on a new tick.
    physics.SyncTransforms();
    ASSERT_TRUE(physics.Raycast(Vec3(0.0f), {1.0f, 0.0f, 0.0f}, hit));
    EXPECT_FLOAT_EQ(hit.Distance, 2.5f);

    box.SetSize(Vec3(3.0f)); // a size change needs no sync
    ASSERT_TRUE(physics.Raycast(Vec3(0.0f), {1.0f, 0.0f, 0.0f}, hit));
    // The box is now 3 wide around x 3, so its near face is at 1.5.
    EXPECT_FLOAT_EQ(hit.Distance, 1.5f);

    // Disabling also takes effect at once, with no tick or sync.
    box.SetEnabled(false);
    EXPECT_FALSE(physics.Raycast(Vec3(0.0f), {1.0f, 0.0f, 0.0f}, hit));
}

TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
    AddBox(Make("c", {7.0f, 0.0f, 0.0f}));
    AddBox(Make("a", {3.0f, 0.0f, 0.0f}));
    AddBox(Make("b", {5.0f, 0.0f, 0.0f}));
    AddBox(Make("zone", {4.0f, 0.0f, 0.0f}), Vec3(1.0f), true);
    std::vector<RaycastHit> hits;
    // The boxes were made in the order 7, 3, 5, so the list must have been sorted by distance. The
    // trigger at x 4 is left out by default.
    ASSERT_EQ(physics.RaycastAll(Vec3(0.0f), {1.0f, 0.0f, 0.0f}, hits), 3);
    EXPECT_EQ(hits[0].Collider->GetGameObject().Name(), "a");
    EXPECT_EQ(hits[1].Collider->GetGameObject().Name(), "b");
    EXPECT_EQ(hits[2].Collider->GetGameObject().Name(), "c");
}

TEST_F(QueryTest, SphereOverlapReturnsUpToTheLimitInEnableOrder) {
    // Centers run from -2.5 to 2.5 in steps of 1, each box reaching 0.25 to either side.
    for (int i = 0; i < 6; ++i)
        AddBox(Make("box" + std::to_string(i), {static_cast<float>(i) - 2.5f, 0.0f, 0.0f}),
               Vec3(0.5f));
    AddBox(Make("zone", {0.0f, 0.5f, 0.0f}), Vec3(0.5f), true);
    AddBox(Make("player", {0.0f, -0.5f, 0.0f}, PLAYER_LAYER), Vec3(0.5f));
    AddBox(Make("far", {0.0f, 0.0f, 9.0f}), Vec3(0.5f));
    // Its bounds fall inside the unit sphere's box, but its nearest corner is 1.06 away.
    GameObject& corner = Make("corner", {0.85f, 0.85f, 0.0f});
    corner.GetTransform().SetEulerAngles({0.0f, 0.0f, 45.0f});
    AddBox(corner, Vec3(0.2f));

    std::vector<Collider*> all;
    // Counts the six row boxes, the player and the turned corner. The trigger is skipped by
    // default, and the far box starts at z 8.75. The same vector serves the calls below, so each
    // returned count must stand for its own call.
    EXPECT_EQ(physics.OverlapSphere(Vec3(0.0f), 3.0f, all), 8);
    EXPECT_EQ(physics.OverlapSphere(Vec3(0.0f), 3.0f, all, ALL_BUT_PLAYER), 7);
    EXPECT_EQ(physics.OverlapSphere(Vec3(0.0f), 3.0f, all, ALL_LAYERS, QueryTriggers::Collide), 9);
    // box1 ends at x -1.25 and box4 starts at 1.25, both outside the unit sphere, while box2, box3
    // and the player come within 0.25 of its center.
    EXPECT_EQ(physics.OverlapSphere(Vec3(0.0f), 1.0f, all), 3)
        << "box2, box3 and the player touch the unit sphere; the turned corner does not";

    std::array<Collider*, 3> three{};
    // The array's size is the limit here. The three are taken in enable order, not by distance:
    // box0 is among the farthest of the eight matches.
    ASSERT_EQ(physics.OverlapSphere(Vec3(0.0f), 3.0f, three), 3);
    EXPECT_EQ(three[0]->GetGameObject().Name(), "box0");
    EXPECT_EQ(three[1]->GetGameObject().Name(), "box1");
    EXPECT_EQ(three[2]->GetGameObject().Name(), "box2");
}

} // namespace
} // namespace hm
