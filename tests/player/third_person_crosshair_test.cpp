// In the third-person view the crosshair in the middle of the screen stands clear of the
// avatar's head, whichever way the orbit is pitched.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "core/game_installer.h"
#include "platform/camera/scene_camera.h"
#include "platform/voxel/controllers/third_person_controller.h"
#include "player/change_player_controller.h"
#include "worlds/world_harness.h"

namespace hm {
namespace {

TEST(ThirdPersonCrosshair, TheHeadNeverCoversTheMiddleOfTheScreen) {
    test::GameHarness game;
    test::EnterWorld(game, {});
    game.StepSeconds(0.6);
    ChangePlayerController* change = GameInstaller::Link<ChangePlayerController>().Get();
    ASSERT_NE(change, nullptr);
    change->ChangeController();
    game.StepSeconds(0.3);
    ThirdPersonController* tps = change->GetTPSController();
    ASSERT_TRUE(tps != nullptr && tps->IsEnabled());
    const GameObject* camera = change->GetMainCamera();
    ASSERT_NE(camera, nullptr);
    const float tanHalf =
        std::tan(glm::radians(camera->GetComponent<SceneCamera>()->FieldOfView()) * 0.5f);
    const Vec2 screen = game.GetEngine().Touches().screenSize;
    const float aspect = screen.x / screen.y;
    // The crosshair's half size (32 canvas units at 720 pixels high) and a little air.
    const float crosshairHalf = 16.0f + 2.0f;
    // The head: a box from 1.2 to 1.8 above the feet, 0.3 each way from the body's axis.
    const float headBottom = 1.2f, headTop = 1.8f, headHalf = 0.3f;

    for (const float pitch : {-40.0f, 0.0f, 35.0f, 70.0f}) {
        SCOPED_TRACE(pitch);
        tps->SetCameraPitch(pitch);
        game.Step(2);
        const Transform& eye = camera->GetTransform();
        const Vec3 feet = tps->GetTransform().Position();
        Vec2 low(1e9f), high(-1e9f);
        for (const float y : {headBottom, headTop})
            for (const float x : {-headHalf, headHalf})
                for (const float z : {-headHalf, headHalf}) {
                    const Vec3 to = feet + Vec3(x, y, z) - eye.Position();
                    const float ahead = glm::dot(to, eye.Forward());
                    ASSERT_GT(ahead, 0.0f);
                    const Vec2 pixel{glm::dot(to, eye.Right()) / ahead / (tanHalf * aspect) *
                                         screen.x * 0.5f,
                                     glm::dot(to, eye.Up()) / ahead / tanHalf * screen.y * 0.5f};
                    low = glm::min(low, pixel);
                    high = glm::max(high, pixel);
                }
        const bool covers = low.x < crosshairHalf && high.x > -crosshairHalf &&
                            low.y < crosshairHalf && high.y > -crosshairHalf;
        EXPECT_FALSE(covers) << "head from (" << low.x << ", " << low.y << ") to (" << high.x
                             << ", " << high.y << ") pixels about the middle";
    }
}

} // namespace
} // namespace hm
