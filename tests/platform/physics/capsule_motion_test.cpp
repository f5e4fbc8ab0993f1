// Character motion against a few solid cells: climbing a one-voxel step, stopping at a
// two-voxel wall, sliding along a wall, falling off an edge, heads meeting ceilings, and
// the component that wraps it.
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/capsule_motion.h"
#include "platform/physics/character_controller.h"

namespace hm {
namespace {

// Builds tiny worlds out of solid cells, pushes a capsule through them with repeated MoveCapsule
// calls, and checks where it ends up and which sides it touched. MoveCapsule updates the capsule
// in place, so each move starts from the pose the last one left. The scenario table covers
// ordinary walking, falling and jumping, and separate tests cover ledges, obstacle boxes and
// non-finite input. The last tests drive the same kind of motion through CharacterController on a
// game object, where velocity, triggers and raycasts also matter.
constexpr float RADIUS = 0.3f;
constexpr float HEIGHT = 1.8f;
// Standing on a floor whose top is y = 1.
constexpr float STANDING_Y = 1.0f + HEIGHT * 0.5f;
// A distance per move, not an acceleration: each walking move also presses the capsule 0.2 down,
// which keeps it in contact with the floor.
constexpr float GRAVITY_STEP = -0.2f;
constexpr float TOLERANCE = 1e-4f;

// The center is the middle of the full height, so a center at STANDING_Y = 1.9 puts the bottom at
// 1.9 - 0.9 = 1.0.
CapsuleState Capsule(Vec3 center) {
    CapsuleState capsule;
    capsule.Center = center;
    capsule.Radius = RADIUS;
    capsule.Height = HEIGHT;
    return capsule;
}

struct Walk {
    CapsuleState capsule;
    CollisionFlags flags = CollisionFlags::None;
    bool isGrounded = false;
};

// `moves` moves of `delta`, each with a little gravity, as a controller would make them.
Walk WalkFor(const VoxelCollisionSource& world, Vec3 start, Vec3 delta, int moves) {
    Walk walk{Capsule(start)};
    for (int i = 0; i < moves; ++i) {
        const CapsuleMoveResult r = MoveCapsule(world, walk.capsule, delta);
        // Flags pile up over all moves, so a check on them asks whether a contact ever happened.
        // isGrounded is overwritten and tells only about the last move.
        walk.flags = walk.flags | r.Flags;
        walk.isGrounded = r.IsGrounded;
    }
    return walk;
}

// One row of the table: build fills an empty world, the capsule makes the given number of equal
// moves from start, and check judges the result.
struct Scenario {
    const char* name;
    std::function<void(CellSetCollisionSource&)> build;
    Vec3 start;
    Vec3 delta;
    int moves;
    std::function<void(const Walk&)> check;
};

TEST(CapsuleMotionTest, WalkingScenarios) {
    // The upper corner of FillBox is exclusive: this fills the single layer y = 0, whose top face
    // is at y = 1.
    const auto floor = [](CellSetCollisionSource& w) { w.FillBox({-8, 0, -8}, {8, 1, 8}); };
    const Vec3 STANDING{0.5f, STANDING_Y, 0.0f};
    const Scenario scenarios[] = {
        {"climbs a one-voxel step",
         [&](CellSetCollisionSource& w) {
             floor(w);
             w.FillBox({3, 1, -8}, {8, 2, 8});
         },
         STANDING,
         {0.1f, GRAVITY_STEP, 0.0f},
         50,
         [](const Walk& walk) {
             EXPECT_NEAR(walk.capsule.Bottom(), 2.0f, TOLERANCE);
             // Fifty moves of 0.1 from x = 0.5 would reach 5.5, so the climb may cost less than
             // half a unit of forward motion.
             EXPECT_GT(walk.capsule.Center.x, 5.0f);
             EXPECT_TRUE(walk.isGrounded);
         }},
        {"is stopped by a two-voxel wall",
         [&](CellSetCollisionSource& w) {
             floor(w);
             w.FillBox({3, 1, -8}, {4, 3, 8});
         },
         STANDING,
         {0.1f, GRAVITY_STEP, 0.0f},
         50,
         [](const Walk& walk) {
             // The wall's face is at x = 3 and the capsule stops one radius short of it, at 2.7.
             EXPECT_NEAR(walk.capsule.Center.x, 3.0f - RADIUS, TOLERANCE);
             EXPECT_NEAR(walk.capsule.Bottom(), 1.0f, TOLERANCE);
             EXPECT_TRUE(HasFlag(walk.flags, CollisionFlags::Sides));
         }},
        {"slides along a wall met at 45 degrees",
         [&](CellSetCollisionSource& w) {
             floor(w);
             w.FillBox({3, 1, -8}, {4, 3, 8});
         },
         STANDING,
         {0.1f, GRAVITY_STEP, 0.1f},
         40,
         [](const Walk& walk) {
             EXPECT_NEAR(walk.capsule.Center.x, 3.0f - RADIUS, TOLERANCE);
             // 40 moves of 0.1 give z = 4.0. The wall is reached after about 22 moves, so the rest
             // must keep their full z part while x is blocked.
             EXPECT_NEAR(walk.capsule.Center.z, 4.0f, 1e-4f) << "all of the motion along it";
         }},
        {"falls off an edge",
         [&](CellSetCollisionSource& w) {
             w.FillBox({-8, 0, -8}, {2, 1, 8});
         },
         STANDING,
         {0.1f, GRAVITY_STEP, 0.0f},
         40,
         [](const Walk& walk) {
             EXPECT_GT(walk.capsule.Center.x, 2.0f + RADIUS);
             // Below y = 0 is under the slab's lower face, so the capsule has really dropped past
             // the edge and is not resting against it.
             EXPECT_LT(walk.capsule.Bottom(), 0.0f);
             EXPECT_FALSE(walk.isGrounded);
         }},
        {"does not step up without headroom",
         [&](CellSetCollisionSource& w) {
             floor(w);
             w.FillBox({3, 1, -8}, {8, 2, 8});
             // On the floor the gap from 1 to 3 fits the 1.8 capsule, but on top of the step only
             // 2 to 3 is left, so the step has to act as a wall.
             w.FillBox({0, 3, -8}, {8, 4, 8}); // ceiling at y = 3: head room 2 voxels
         },
         STANDING,
         {0.1f, GRAVITY_STEP, 0.0f},
         50,
         [](const Walk& walk) { EXPECT_NEAR(walk.capsule.Center.x, 3.0f - RADIUS, TOLERANCE); }},
        {"lands from a fast fall without passing the floor",
         floor,
         {0.5f, 20.0f, 0.0f},
         {0.0f, -30.0f, 0.0f},
         1,
         [](const Walk& walk) {
             // The bottom starts at 19.1 and the single move asks for 30 down, which would end at
             // -10.9, far under the one-cell floor. The whole path must be tested, not just the
             // end point.
             EXPECT_NEAR(walk.capsule.Bottom(), 1.0f, TOLERANCE);
             EXPECT_TRUE(walk.isGrounded);
             EXPECT_TRUE(HasFlag(walk.flags, CollisionFlags::Below));
         }},
        {"climbs out of a voxel placed where it stands",
         [&](CellSetCollisionSource& w) {
             floor(w);
             // Fills two cells, z -1 and 0, because the capsule at z = 0 with radius 0.3 overlaps
             // both. With no sideways motion, the only way out is up by one voxel.
             w.FillBox({0, 1, -1}, {1, 2, 1});
         },
         STANDING,
         {0.0f, GRAVITY_STEP, 0.0f},
         3,
         [](const Walk& walk) {
             EXPECT_NEAR(walk.capsule.Bottom(), 2.0f, TOLERANCE);
             EXPECT_TRUE(walk.isGrounded);
         }},
        {"jumps into a ceiling",
         [&](CellSetCollisionSource& w) {
             floor(w);
             w.FillBox({-8, 4, -8}, {8, 5, 8});
         },
         STANDING,
         {0.0f, 0.5f, 0.0f},
         4,
         [](const Walk& walk) {
             // The top starts at 2.8 and four moves of 0.5 would take it to 4.8; the ceiling's
             // lower face at y = 4 holds it there.
             EXPECT_NEAR(walk.capsule.Bounds().Max.y, 4.0f, TOLERANCE);
             EXPECT_TRUE(HasFlag(walk.flags, CollisionFlags::Above));
             EXPECT_FALSE(walk.isGrounded);
         }},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        CellSetCollisionSource world;
        s.build(world);
        s.check(WalkFor(world, s.start, s.delta, s.moves));
    }
}

TEST(CapsuleMotionTest, WalkingOntoAStepWhileFallingPastItDoesNotClimb) {
    CellSetCollisionSource world;
    world.FillBox({3, 0, -8}, {8, 1, 8}); // a ledge, and nothing under the capsule
    // The bottom is at 0.6, only 0.4 below the ledge top, low enough to step onto from the ground.
    // In the air the ledge must block instead, stopping the center at 2.7 rather than 3.0.
    CapsuleState capsule = Capsule({2.5f, 1.5f, 0.0f});
    const CapsuleMoveResult r = MoveCapsule(world, capsule, {0.5f, -0.2f, 0.0f});
    EXPECT_TRUE(HasFlag(r.Flags, CollisionFlags::Sides));
    EXPECT_NEAR(capsule.Center.x, 3.0f - RADIUS, TOLERANCE);
}

TEST(CapsuleMotionTest, ObstacleBoxesBlockLikeVoxels) {
    CellSetCollisionSource world;
    world.FillBox({-8, 0, -8}, {8, 1, 8});
    // Two units tall, so it cannot be stepped over. Without it, 30 moves would carry the capsule
    // to x = 3.5.
    const Aabb crate{{2.0f, 1.0f, -1.0f}, {3.0f, 3.0f, 1.0f}};
    CapsuleState capsule = Capsule({0.5f, STANDING_Y, 0.0f});
    for (int i = 0; i < 30; ++i)
        MoveCapsule(world, capsule, {0.1f, GRAVITY_STEP, 0.0f}, {}, std::span(&crate, 1));
    EXPECT_NEAR(capsule.Center.x, 2.0f - RADIUS, TOLERANCE);
}

// A move from bad input must neither hang the layer scan nor carry a NaN into the pose.
TEST(CapsuleMotionTest, NonFiniteOrAbsurdMovesLeaveAFinitePose) {
    constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();
    constexpr float INF = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vec3 delta;
        bool staysPut;
    };
    // A NaN or infinite part cancels the whole move. 1e30 is huge but finite, so it is still
    // carried out and must end at the wall.
    const Case cases[] = {
        {"nan", {NAN_F, NAN_F, 0.0f}, true},
        {"inf", {INF, 0.0f, 0.0f}, true},
        {"minus inf down", {0.0f, -INF, 0.0f}, true},
        {"1e30 stops at the wall", {1e30f, GRAVITY_STEP, 0.0f}, false},
    };
    for (const Case& c : cases) {
        CellSetCollisionSource world;
        world.FillBox({-8, 0, -8}, {8, 1, 8});
        world.FillBox({3, 1, -8}, {4, 4, 8});
        const Vec3 start{0.5f, STANDING_Y, 0.0f};
        CapsuleState capsule = Capsule(start);
        MoveCapsule(world, capsule, c.delta);
        EXPECT_TRUE(std::isfinite(capsule.Center.x) && std::isfinite(capsule.Center.y) &&
                    std::isfinite(capsule.Center.z))
            << c.name;
        // Compares exactly, without tolerance: a refused move may not shift the capsule at all.
        if (c.staysPut)
            EXPECT_EQ(capsule.Center, start) << c.name;
        else
            EXPECT_NEAR(capsule.Center.x, 3.0f - RADIUS, TOLERANCE) << c.name;
    }
}

class CharacterControllerTest : public PhysicsFixture {
protected:
    CharacterController& MakePlayer(Vec3 position) {
        // The 9 is the object's layer, which the raycast below selects with LayerBit(9).
        GameObject& player = Make("player", position, 9);
        auto& controller = player.AddComponent<CharacterController>();
        controller.SetRadius(RADIUS);
        controller.SetHeight(HEIGHT);
        return controller;
    }
};

TEST_F(CharacterControllerTest, MovesItsObjectAndKnowsWhenItStands) {
    MakeFloor();
    CharacterController& controller = MakePlayer({0.5f, STANDING_Y + 2.0f, 0.5f});
    // Sets the frame time that Velocity divides by, so it has to come before the move.
    engine.Tick(0.02f);
    controller.Move({0.0f, -5.0f, 0.0f});
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_NEAR(controller.GetTransform().Position().y, STANDING_Y, TOLERANCE);
    // Velocity reports the distance really covered: 5 down was asked, but the floor stops it after
    // 2, giving -100 rather than -250.
    EXPECT_NEAR(controller.Velocity().y, -2.0f / 0.02f, TOLERANCE);

    // A solid collider blocks it, a trigger does not, its own object's colliders do not.
    AddBox(Make("crate", {3.0f, 2.0f, 0.5f}), {1.0f, 2.0f, 4.0f});
    // Lies across the walk from x = 1 to 2, so the player can reach the crate only by passing
    // through it.
    AddBox(Make("zone", {1.5f, 2.0f, 0.5f}), Vec3(1.0f), true);
    AddBox(controller.GetGameObject(), Vec3(0.4f));
    for (int i = 0; i < 30; ++i)
        controller.Move({0.1f, -0.2f, 0.0f});
    // The crate is 1 wide around x = 3, so its near face is at 2.5 and the center stops at 2.2.
    EXPECT_NEAR(controller.GetTransform().Position().x, 2.5f - RADIUS, TOLERANCE);
    EXPECT_TRUE(HasFlag(controller.LastFlags(), CollisionFlags::Sides));

    // Other rays see it on the player's layer, where it now stands.
    RaycastHit hit;
    ASSERT_TRUE(
        physics.Raycast({-3.0f, STANDING_Y, 0.5f}, {1.0f, 0.0f, 0.0f}, hit, 100.0f, LayerBit(9)));
    // The player's own box shares its object, but the capsule surface at x = 1.9 comes before that
    // box's face at 2.0, so the controller is the nearest hit.
    EXPECT_EQ(hit.Collider, &controller);
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMove) {
    // Nothing stands near this spot, so only the disabled state can keep the object from moving.
    CharacterController& controller = MakePlayer({0.0f, 5.0f, 0.0f});
    controller.SetEnabled(false);
    EXPECT_EQ(controller.Move({1.0f, 0.0f, 0.0f}), CollisionFlags::None);
    EXPECT_EQ(controller.GetTransform().Position(), Vec3(0.0f, 5.0f, 0.0f));
}

} // namespace
} // namespace hm
