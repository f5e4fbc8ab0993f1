// The client's viewer on the world scene's player: the controller's camera pose while a
// controller drives the player, the free viewer left alone once none does.
#include <gtest/gtest.h>

#include "app/client/player_view.h"
#include "platform/camera/scene_camera.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/world/voxel_world.h"
#include "support/game_harness.h"

namespace hm {
namespace {

TEST(PlayerView, TheViewerTakesTheControllersCameraUntilTheControllerIsOff) {
    test::GameHarness game;
    game.LoadScene("World");
    VoxelWorld* world = VoxelWorld::Of(game.GetEngine().ActiveScene());
    ASSERT_NE(world, nullptr);
    GameObject* player = world->PlayerObject.Get();
    ASSERT_NE(player, nullptr);
    auto* controller = player->GetComponent<FirstPersonController>();
    ASSERT_NE(controller, nullptr);
    // Turned by the input, as the mouse would: yaw grows with look X, pitch drops with look Y.
    game.Look(20.0f, -10.0f);
    game.Step(2);
    ASSERT_EQ(ActivePlayerController(*world), controller);

    FreeFlyCamera viewer;
    ASSERT_TRUE(TakePlayerView(*world, viewer));
    EXPECT_FLOAT_EQ(viewer.Yaw, controller->Yaw());
    EXPECT_FLOAT_EQ(viewer.Pitch, controller->Pitch());
    // A fresh install's look is the settings' "normal" sensitivity.
    EXPECT_NEAR(controller->Yaw(), 20.0f * controller->MouseLook.XSensitivity, 1e-3);
    EXPECT_NEAR(controller->Pitch(), 10.0f * controller->MouseLook.YSensitivity, 1e-3);
    const DVec3 eye = world->ToWorldPosition(controller->CameraObject->GetTransform().Position());
    const DVec3 feet = world->ToWorldPosition(player->GetTransform().Position());
    EXPECT_NEAR(viewer.Position.x, eye.x, 1e-4);
    EXPECT_NEAR(viewer.Position.y, eye.y, 1e-4);
    EXPECT_NEAR(viewer.Position.z, eye.z, 1e-4);
    EXPECT_NEAR(eye.y - feet.y, 1.6, 1e-4) << "the camera sits at eye height on the character";
    // The lens is the scene camera's, so a field-of-view kick in the game shows on screen.
    auto* lens = controller->CameraObject->GetComponent<SceneCamera>();
    ASSERT_NE(lens, nullptr);
    lens->SetFieldOfView(52.0f);
    ASSERT_TRUE(TakePlayerView(*world, viewer));
    EXPECT_FLOAT_EQ(viewer.FieldOfView, 52.0f);
    EXPECT_FLOAT_EQ(viewer.ViewCamera(world->GetOriginPivot(), 100.0f).FieldOfView, 52.0f);

    controller->SetEnabled(false);
    EXPECT_EQ(ActivePlayerController(*world), nullptr);
    FreeFlyCamera untouched;
    untouched.Position = {3.0, 50.0, 4.0};
    EXPECT_FALSE(TakePlayerView(*world, untouched));
    EXPECT_EQ(untouched.Position, DVec3(3.0, 50.0, 4.0));
    EXPECT_FLOAT_EQ(untouched.Pitch, FreeFlyCamera{}.Pitch);
}

} // namespace
} // namespace hm
