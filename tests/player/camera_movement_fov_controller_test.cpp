// CameraMovementFovController: the field of view widens while walking (slower backwards) and
// narrows back when the player stops.
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera/scene_camera.h"
#include "platform/engine/engine.h"
#include "player/camera_movement_fov_controller.h"

namespace hm {
namespace {

class CameraMovementFovControllerTest : public ::testing::Test {
protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(1.0f / 60.0f);
    }
    void Walk(float verticalAxis) {
        fov.PlayerMoving = true;
        fov.SetVerticalAxis(verticalAxis);
    }

    Engine engine;
    GameObject& object = engine.PersistentScene().CreateObject("Camera");
    SceneCamera& camera = object.AddComponent<SceneCamera>();
    CameraMovementFovController& fov = object.AddComponent<CameraMovementFovController>();
};

TEST_F(CameraMovementFovControllerTest, WalkingWidensTheViewFiveDegreesAndBackwardsMoreSlowly) {
    struct Case {
        const char* what;
        float verticalAxis;
        float afterOneFrame; // 60 + 5 x the frame's share
    };
    const std::vector<Case> cases{
        {"forwards", 1.0f, 61.1f}, {"sideways", 0.0f, 61.1f}, {"backwards", -1.0f, 60.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera.SetFieldOfView(60.0f);
        Step(); // Start reads the view the camera has
        Walk(c.verticalAxis);
        Step();
        EXPECT_NEAR(camera.FieldOfView(), c.afterOneFrame, 1e-4f);
        Step(120);
        EXPECT_NEAR(camera.FieldOfView(), 65.0f, 1e-3f) << "never past start + 5";
        fov.PlayerMoving = false;
        Step(120);
        EXPECT_NEAR(camera.FieldOfView(), 60.0f, 1e-3f) << "stopping narrows it back";
    }
}

TEST_F(CameraMovementFovControllerTest, TheViewIsLeftAloneUntilThePlayerFirstMoves) {
    camera.SetFieldOfView(70.0f);
    Step();
    fov.PlayerMoving = true; // moving, but the pace is not known yet
    Step(10);
    EXPECT_EQ(camera.FieldOfView(), 70.0f);
    fov.SetVerticalAxis(1.0f);
    Step(300);
    EXPECT_NEAR(camera.FieldOfView(), 75.0f, 1e-3f) << "widened from the camera's own start";
}

} // namespace
} // namespace hm
