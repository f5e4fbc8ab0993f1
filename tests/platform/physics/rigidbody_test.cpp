// Rigid bodies: falling, landing flush on voxels and colliders, sleeping and waking, kinematic
// bodies, spin, and the collision messages of both sides.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace hm {
namespace {

using Log = std::vector<std::string>;
constexpr float TOLERANCE = 1e-4f;

// Time passes here through Step, one fixed step of 0.02 s at a time, so step counts are durations:
// 50 steps make one second.
class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, FallingBodyComesToRestOnTheVoxelFloorAndSleeps) {
    MakeFloor();
    Rigidbody& body = MakeBody("crate", {0.5f, 6.0f, 0.5f});
    auto* log = body.GetGameObject().GetComponent<MessageRecorder>();
    Step(60); // 1.2 s: lands after about 1 s
    EXPECT_FLOAT_EQ(body.GetTransform().Position().y, 1.5f) << "flush on the floor's top";
    EXPECT_TRUE(body.IsGrounded());
    EXPECT_EQ(log->Log, Log{"hit voxel"});
    EXPECT_TRUE(log->LastCollision.IsVoxel);
    EXPECT_EQ(log->LastCollision.Normal, Vec3(0.0f, 1.0f, 0.0f));
    // A drop of 4.5 under gravity of about 9.8 lands at about 9.4 per second. The recorder must
    // get this speed from before the contact stopped the body.
    EXPECT_LT(log->LastCollision.RelativeVelocity.y, -8.0f) << "the landing speed";

    Step(50);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(body.Velocity(), Vec3(0.0f));
    EXPECT_NEAR(body.GetTransform().Position().y, 1.5f, TOLERANCE);
    EXPECT_EQ(log->Log, Log{"hit voxel"}) << "resting keeps the one contact";

    // Taking the floor away wakes it and it falls on; the contact ends.
    voxels.FillBox({-8, 0, -8}, {8, 1, 8}, false);
    Step(10);
    EXPECT_FALSE(body.IsSleeping());
    // Ten steps are 0.2 s, a fall of about 0.2, which takes the body from 1.5 to about 1.3.
    EXPECT_LT(body.GetTransform().Position().y, 1.4f);
    EXPECT_EQ(log->Log, (Log{"hit voxel", "leave voxel"}));
}

TEST_F(RigidbodyTest, BodySpawnedHalfInTheGroundIsLiftedOntoIt) {
    MakeFloor();
    Rigidbody& body = MakeBody("drop", {0.5f, 0.8f, 0.5f}); // bottom 0.3, inside the floor
    Step(20);
    EXPECT_NEAR(body.GetTransform().Position().y, 1.5f, TOLERANCE);
    EXPECT_TRUE(body.IsGrounded());
}

TEST_F(RigidbodyTest, FastBodyNeverPassesThroughAThinFloor) {
    voxels.FillBox({-2, 0, -2}, {2, 1, 2});
    Rigidbody& body = MakeBody("bolt", {0.5f, 50.0f, 0.5f}, Vec3(0.2f));
    body.SetVelocity({0.0f, -2000.0f, 0.0f}); // 40 m per step
    // The first step ends near y 10 and the second would end far below the floor, so the body has
    // to be stopped along its path. It rests at 1 + 0.1 = 1.1.
    Step(3);
    EXPECT_NEAR(body.GetTransform().Position().y, 1.1f, TOLERANCE);
}

TEST_F(RigidbodyTest, SlidingBodyStopsAgainstAWallAndByFriction) {
    MakeFloor();
    voxels.FillBox({3, 1, -8}, {4, 3, 8}); // a wall at x = 3
    Rigidbody& pushed = MakeBody("pushed", {0.5f, 1.5f, 0.5f});
    // Friction alone would let it slide more than 5 m, so the wall 2 m away is what stops it.
    pushed.SetVelocity({8.0f, 0.0f, 0.0f});
    Rigidbody& slowed = MakeBody("slowed", {0.5f, 1.5f, -4.5f});
    slowed.SetVelocity({0.0f, 0.0f, 3.0f});
    Step(100);
    EXPECT_NEAR(pushed.GetTransform().Position().x, 2.5f, TOLERANCE);
    EXPECT_EQ(pushed.GetGameObject().GetComponent<MessageRecorder>()->Log, (Log{"hit voxel"}))
        << "floor and wall are one voxel contact";
    // Friction 0.6 g stops 3 m/s within about 0.77 m.
    EXPECT_NEAR(slowed.GetTransform().Position().z, -4.5f + 0.77f, 0.05f);
    // It stands still after about 0.5 s of the 2 s, which leaves it time to fall asleep.
    EXPECT_TRUE(slowed.IsSleeping());
}

TEST_F(RigidbodyTest, BodyLandsOnAColliderAndBothSidesHearIt) {
    GameObject& table = Make("table", {0.0f, 0.0f, 0.0f});
    AddBox(table, {4.0f, 1.0f, 4.0f});
    auto& tableLog = table.AddComponent<MessageRecorder>();
    AddBox(Make("zone", {0.0f, 2.0f, 0.0f}), Vec3(1.0f), true); // triggers never hold a body
    Rigidbody& body = MakeBody("cup", {0.0f, 4.0f, 0.0f}, Vec3(0.5f));
    Step(60);
    EXPECT_NEAR(body.GetTransform().Position().y, 0.75f, TOLERANCE);
    // The zone spans y 1.5 to 2.5. The cup leaves it when its center passes 1.25, still above its
    // resting height of 0.75, so the exit is logged before the hit.
    EXPECT_EQ(body.GetGameObject().GetComponent<MessageRecorder>()->Log,
              (Log{"enter zone", "exit zone", "hit table"}));
    EXPECT_EQ(tableLog.Log, Log{"hit cup"});
    EXPECT_EQ(tableLog.LastCollision.Body, &body);
    // The normal points towards the object that receives the message: down for the table, up for a
    // body landing on a floor.
    EXPECT_EQ(tableLog.LastCollision.Normal, Vec3(0.0f, -1.0f, 0.0f));
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityAndVelocity) {
    Rigidbody& body = MakeBody("lift", {0.0f, 5.0f, 0.0f});
    body.SetKinematic(true);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    Step(50);
    EXPECT_EQ(body.GetTransform().Position(), Vec3(0.0f, 5.0f, 0.0f));

    body.SetKinematic(false);
    Step(10);
    EXPECT_LT(body.GetTransform().Position().y, 5.0f);
    // The velocity set while kinematic is kept, and takes effect once the body is free.
    EXPECT_GT(body.GetTransform().Position().x, 0.0f);
}

TEST_F(RigidbodyTest, GravityOffAndDragSlowAFlyingBody) {
    Rigidbody& body = MakeBody("arrow", Vec3(0.0f), Vec3(0.1f));
    body.UseGravity = false;
    body.Drag = 1.0f;
    body.SetVelocity({10.0f, 0.0f, 0.0f});
    Step(50); // 1 s of 1 / (1 + 0.02) per step
    EXPECT_EQ(body.GetTransform().Position().y, 0.0f);
    // Each step divides the speed by 1 + drag * 0.02, so after 50 steps 10 has dropped to about
    // 3.7.
    EXPECT_NEAR(body.Velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 1e-3f);
}

TEST_F(RigidbodyTest, SpinDecaysWithAngularDragAndIsRefusedInsideAWall) {
    Rigidbody& spinner = MakeBody("spinner", {0.0f, 10.0f, 0.0f}, {2.0f, 0.2f, 0.2f});
    spinner.UseGravity = false;
    spinner.AngularDrag = 0.5f;
    spinner.SetAngularVelocity({0.0f, 1.0f, 0.0f});
    Step(50);
    EXPECT_NEAR(spinner.AngularVelocity().y, std::pow(1.0f / 1.01f, 50.0f), 1e-4f);
    // The decaying spin turns the bar by about 0.78 rad, or 45 degrees, in this second.
    EXPECT_GT(std::abs(spinner.GetTransform().EulerAngles().y), 30.0f);

    // A long bar lying between two walls cannot turn: its ends would enter them.
    voxels.FillBox({-2, 0, -1}, {-1, 1, 1});
    voxels.FillBox({1, 0, -1}, {2, 1, 1});
    // The bar spans x -1 to 1 and touches both walls. One step at 3 rad/s would turn it 0.06 rad
    // and push its corners out to about 1.004, so the whole turn is refused and the spin is set to
    // zero.
    Rigidbody& bar = MakeBody("bar", {0.0f, 0.5f, 0.0f}, {2.0f, 0.2f, 0.2f}); // flush
    bar.UseGravity = false;
    bar.SetAngularVelocity({0.0f, 3.0f, 0.0f});
    Step();
    EXPECT_EQ(bar.AngularVelocity(), Vec3(0.0f));
    EXPECT_NEAR(bar.GetTransform().EulerAngles().y, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, BodyWithOnlyTriggersFallsThroughVoxels) {
    MakeFloor();
    GameObject& ghost = Make("ghost", {0.5f, 3.0f, 0.5f});
    // With a trigger as its sole collider, the body has nothing solid to land with. In 1.2 s it
    // falls about 7, from y 3 to well below the floor.
    AddBox(ghost, Vec3(0.5f), true);
    ghost.AddComponent<Rigidbody>();
    Step(60);
    EXPECT_LT(ghost.GetTransform().Position().y, 0.0f);
}

} // namespace
} // namespace hm
