// A scripted player walks, runs, jumps onto a step, flies up and lands; the third-person view
// walks relative to its camera and keeps the camera out of the terrain.
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "controller_fixture.h"

namespace hm {
namespace {

using test::ControllerTest;
using test::GROUND;

TEST_F(ControllerTest, StartsStandingOnTheFlatGroundWithOnlyTheFirstPersonViewActive) {
    EXPECT_TRUE(fps->IsEnabled());
    EXPECT_FALSE(tps->IsEnabled());
    EXPECT_TRUE(fps->IsGrounded());
    EXPECT_NEAR(Feet().y, GROUND, 1e-3f);

    tps->SetEnabled(true);
    EXPECT_FALSE(fps->IsEnabled()) << "enabling one view switches the other off";
    fps->SetEnabled(true);
    EXPECT_FALSE(tps->IsEnabled());
}

// Input the platform or a bad script might hand over must not put a NaN into the pose, which
// the next save would write.
TEST_F(ControllerTest, NonFiniteLookAndMovementLeaveAFinitePose) {
    constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();
    constexpr float INF = std::numeric_limits<float>::infinity();
    const std::pair<float, float> looks[] = {{NAN_F, NAN_F}, {INF, 0.0f}, {0.0f, -INF}};
    for (const auto& [x, y] : looks) {
        fps->SetLookAngles(30.0f, 10.0f);
        Look(x, y);
        SetAxes(NAN_F, INF);
        Step(5);
        EXPECT_EQ(fps->Yaw(), 30.0f);
        EXPECT_EQ(fps->Pitch(), 10.0f);
        tps->SetEnabled(true);
        const float cameraYaw = tps->CameraYaw();
        Look(x, y);
        Step(5);
        EXPECT_EQ(tps->CameraYaw(), cameraYaw);
        fps->SetEnabled(true);
        const Vec3 feet = Feet();
        EXPECT_TRUE(std::isfinite(feet.x) && std::isfinite(feet.y) && std::isfinite(feet.z));
    }
    SetAxes(0.0f, 0.0f);
}

// Ground that is not generated yet is no floor to fall through: the player holds still, gathers
// no fall speed, and walks on once the chunks have joined the world.
TEST_F(ControllerTest, WaitsWhereTheTerrainIsNotGeneratedYet) {
    runtime->IntegrationBudget = 0; // the streamer asks for chunks but joins none
    // Far beyond the ground made so far, as after a teleport or a load.
    player->GetTransform().SetPosition({200.5f, static_cast<float>(GROUND), 200.5f});
    const Vec3 before = Feet();
    Step(60);
    EXPECT_TRUE(fps->IsWaitingForTerrain());
    EXPECT_NEAR(Feet().y, before.y, 1e-4f) << "fell into terrain that was not there yet";
    EXPECT_EQ(Feet(), before);

    // The workers generate the chunks on their own time: on a loaded machine that can take
    // longer than any fixed number of frames, so frames run until the ground has joined (or a
    // generous wall-clock bound passes), then long enough to land.
    runtime->IntegrationBudget = VoxelWorldRuntime::INTEGRATION_BUDGET;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (fps->IsWaitingForTerrain() && std::chrono::steady_clock::now() < giveUp) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Step(60);
    EXPECT_FALSE(fps->IsWaitingForTerrain());
    EXPECT_TRUE(fps->IsGrounded());
    EXPECT_NEAR(Feet().y, GROUND, 1e-3f);
}

TEST_F(ControllerTest, WalksAndRunsAlongTheLookYawAndReportsItsMovement) {
    std::vector<std::tuple<bool, bool, float>> moves;
    Subscription recordMoves(fps->OnMove, [&](bool isMove, bool isRun, float vertical) {
        moves.emplace_back(isMove, isRun, vertical);
    });
    std::vector<std::pair<bool, bool>> runs;
    Subscription recordRuns(fps->OnRun,
                            [&](bool isRun, bool isJump) { runs.emplace_back(isRun, isJump); });

    // Face +x, then walk forward for one second.
    fps->SetLookAngles(90.0f, 0.0f);
    const Vec3 start = Feet();
    SetAxes(0.0f, 1.0f);
    StepSeconds(1.0f);
    const Vec3 walked = Feet() - start;
    EXPECT_NEAR(walked.x, fps->WalkSpeed, 0.15f);
    EXPECT_NEAR(walked.z, 0.0f, 1e-3f);
    EXPECT_NEAR(walked.y, 0.0f, 1e-3f);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), std::make_tuple(true, false, 1.0f));
    EXPECT_EQ(runs.back(), std::make_pair(false, false));

    Press(InputButton::Run);
    const Vec3 beforeRun = Feet();
    StepSeconds(1.0f);
    EXPECT_NEAR((Feet() - beforeRun).x, fps->RunSpeed, 0.15f);
    EXPECT_EQ(moves.back(), std::make_tuple(true, true, 1.0f));
    EXPECT_EQ(runs.back(), std::make_pair(true, false));

    // A turn by look deltas turns the walk with it: looking 90 degrees right now walks -z.
    Release(InputButton::Run);
    Look(45.0f, 0.0f); // two degrees per unit: +90
    Step();
    const Vec3 beforeTurned = Feet();
    StepSeconds(0.5f);
    const Vec3 turned = Feet() - beforeTurned;
    EXPECT_NEAR(fps->Yaw(), 180.0f, 1e-3f);
    EXPECT_LT(turned.z, -1.5f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-2f);

    SetAxes(0.0f, 0.0f);
    Step();
    EXPECT_EQ(moves.back(), std::make_tuple(false, false, 0.0f));
    EXPECT_FALSE(fps->IsMoving());
}

TEST_F(ControllerTest, JumpsOntoAStepItCannotWalkUp) {
    CountEvents(*fps);
    // A ledge one voxel high across the way, and a character that only climbs small steps.
    Fill({-4, GROUND, 3}, {5, GROUND, 8}, "Stone");
    character->StepOffset = 0.3f;
    fps->SetLookAngles(0.0f, 0.0f);
    SetAxes(0.0f, 1.0f);
    StepSeconds(1.5f);
    EXPECT_NEAR(Feet().z, 3.0f - test::PLAYER_RADIUS, 0.02f) << "stopped flush at the ledge";
    EXPECT_NEAR(Feet().y, GROUND, 1e-3f);
    EXPECT_EQ(counts.jumpStarts, 0);

    Press(InputButton::Jump);
    Step();
    EXPECT_TRUE(fps->IsJumping());
    EXPECT_FALSE(fps->IsGrounded());
    Release(InputButton::Jump);
    StepSeconds(1.0f);
    EXPECT_NEAR(Feet().y, GROUND + 1.0f, 1e-3f) << "standing on the step";
    EXPECT_GT(Feet().z, 3.5f);
    EXPECT_TRUE(fps->IsGrounded());
    EXPECT_FALSE(fps->IsJumping());
    EXPECT_EQ(counts.jumpStarts, 1);
    EXPECT_EQ(counts.jumpEnds, 1);

    // No jump starts in the air.
    SetAxes(0.0f, 0.0f);
    Press(InputButton::Jump);
    Step();
    Press(InputButton::Jump);
    Step(3);
    EXPECT_EQ(counts.jumpStarts, 2);
}

TEST_F(ControllerTest, FliesUpHoversAndLandsWhenFlightEnds) {
    Tap(InputButton::Fly);
    ASSERT_TRUE(fps->IsFlying());
    Press(InputButton::Up);
    StepSeconds(1.0f);
    Release(InputButton::Up);
    Step();
    const float top = Feet().y;
    EXPECT_NEAR(top, GROUND + fps->FlyVerticalSpeed, 0.25f);

    // Hovering: no gravity while flying.
    StepSeconds(1.0f);
    EXPECT_NEAR(Feet().y, top, 1e-4f);
    EXPECT_FALSE(fps->IsGrounded());

    Press(InputButton::Down);
    StepSeconds(0.5f);
    Release(InputButton::Down);
    Step();
    EXPECT_NEAR(Feet().y, top - fps->FlyVerticalSpeed * 0.5f, 0.25f);

    // The jump button ends the flight and the player falls back to the ground.
    Tap(InputButton::Jump);
    EXPECT_FALSE(fps->IsFlying());
    StepSeconds(2.0f);
    EXPECT_NEAR(Feet().y, GROUND, 1e-3f);
    EXPECT_TRUE(fps->IsGrounded());
}

TEST_F(ControllerTest, ThirdPersonWalksRelativeToTheCameraAndTurnsTheBody) {
    SwitchToThirdPerson();
    ASSERT_FALSE(body->IsKinematic()) << "the game's switch leaves gravity to the body";
    tps->SetCameraAngle(90.0f);
    std::vector<ThirdPersonLocomotion> reports;
    Subscription record(tps->OnUpdateAnimator,
                        [&](const ThirdPersonLocomotion& l) { reports.push_back(l); });
    const Vec3 start = Feet();
    SetAxes(0.0f, 1.0f);
    StepSeconds(1.0f);
    SetAxes(0.0f, 0.0f);
    const Vec3 walked = Feet() - start;
    EXPECT_NEAR(walked.x, tps->WalkSpeed, 0.15f)
        << "moved as its capsule collider, not the disabled controller";
    EXPECT_NEAR(walked.z, 0.0f, 1e-3f);
    EXPECT_NEAR(walked.y, 0.0f, 1e-3f) << "the body's gravity did not move it a second time";
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_NEAR(player->GetTransform().EulerAngles().y, 90.0f, 0.01f)
        << "the body turned to its way";
    ASSERT_FALSE(reports.empty());
    EXPECT_NEAR(reports.back().ForwardAmount, 0.5f, 1e-3f);
    EXPECT_TRUE(reports.back().IsGrounded);

    // The camera hangs behind the player (towards -x) at its full distance in the open.
    Step();
    const Vec3 toCamera = camera->GetTransform().Position() - tps->Pivot();
    EXPECT_NEAR(glm::length(toCamera), tps->CameraDistance, 1e-3f);
    EXPECT_LT(toCamera.x, -3.0f);
}

TEST_F(ControllerTest, ThirdPersonCrosshairFollowsThePointerOntoTheVoxelItMeets) {
    GameObject& crosshair = engine.ActiveScene()->CreateObject("Crosshair");
    tps->Crosshair = &crosshair;
    SwitchToThirdPerson();
    tps->SetCameraAngle(0.0f);
    tps->SetCameraPitch(30.0f);
    const Vec2 screen = engine.Touches().screenSize;
    engine.Input().screenPosition = Vec3(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    Step();
    // Through the middle of the screen: along the camera's own forward, down onto the ground.
    EXPECT_NEAR(glm::dot(tps->AimDirection(), camera->GetTransform().Forward()), 1.0f, 1e-5f);
    ASSERT_TRUE(tps->IsCrosshairOnBlock());
    const VoxelHit hit = tps->GetCrosshairHit();
    EXPECT_EQ(hit.normal, IVec3(0, 1, 0));
    EXPECT_EQ(hit.voxel.y, GROUND - 1);
    const Vec3 point = world->ToScenePosition(hit.point);
    EXPECT_LT(glm::length(crosshair.GetTransform().Position() - point), 1e-4f);

    // The pointer in the upper right looks past the player to the right, above the ground.
    engine.Input().screenPosition = Vec3(screen.x * 0.9f, screen.y * 0.9f, 0.0f);
    Step();
    EXPECT_GT(tps->AimDirection().x, 0.1f);
    EXPECT_GT(tps->AimDirection().y, tps->LookDirection().y);
}

TEST_F(ControllerTest, ThirdPersonCameraStopsInFrontOfTerrainBehindThePlayer) {
    SwitchToThirdPerson();
    tps->SetCameraAngle(0.0f);
    tps->SetCameraPitch(0.0f);
    // A wall two voxels behind the player.
    Fill({-3, GROUND, -2}, {3, GROUND + 5, -2}, "Stone");
    Step();
    const Vec3 cameraAt = camera->GetTransform().Position();
    EXPECT_LT(tps->CurrentCameraDistance(), 2.0f);
    EXPECT_GE(tps->CurrentCameraDistance(), tps->MinCameraDistance);
    const DVec3 cell = world->ToWorldPosition(cameraAt);
    EXPECT_FALSE(KindAt(VoxelPosition(cell)).IsSolid) << "the camera is not inside the wall";
    EXPECT_NEAR(cameraAt.z, -1.0f + tps->CameraClearance, 1e-3f);

    // Without the wall the camera goes back to its full distance.
    Clear({-3, GROUND, -2}, {3, GROUND + 5, -2});
    Step();
    EXPECT_NEAR(tps->CurrentCameraDistance(), tps->CameraDistance, 1e-4f);
}

TEST_F(ControllerTest, KeepsWalkingOnTheGroundWhenTheOriginMovesUnderIt) {
    // The floating origin moves the whole scene once the player is far out; the player must
    // find the same ground under its feet and the same voxel under its crosshair.
    runtime->OriginShiftDistance = 6.0f;
    Fill({-2, GROUND, 12}, {2, GROUND + 3, 12}, "Stone");
    fps->SetLookAngles(0.0f, 0.0f);
    SetAxes(0.0f, 1.0f);
    StepSeconds(2.0f);
    SetAxes(0.0f, 0.0f);
    Step();
    ASSERT_NE(world->GetOriginPivot(), DVec3(0.0)) << "the origin moved";
    EXPECT_TRUE(fps->IsGrounded());
    EXPECT_NEAR(Feet().y, GROUND, 1e-3f);
    const DVec3 feet = world->ToWorldPosition(Feet());
    EXPECT_NEAR(feet.z, 0.5 + 2.0 * fps->WalkSpeed, 0.2);
    ASSERT_TRUE(fps->IsCrosshairOnBlock());
    EXPECT_EQ(fps->GetCrosshairHit().voxel, IVec3(0, GROUND + 1, 12));

    // Walking into the wall stops flush against it, in world coordinates.
    SetAxes(0.0f, 1.0f);
    StepSeconds(1.5f);
    EXPECT_NEAR(world->ToWorldPosition(Feet()).z, 12.0 - test::PLAYER_RADIUS, 0.02);
}

} // namespace
} // namespace hm
