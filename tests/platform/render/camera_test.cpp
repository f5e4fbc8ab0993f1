// The camera: directions, handedness of the projection and frustum culling.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/camera.h"

namespace hm {
namespace {

// Poses a camera by its fields and checks the directions, projected points and visibility answers
// it gives back; nothing is drawn. Each test starts from a default Camera, sets what it needs and
// compares with values worked out by hand. Ndc adds the perspective divide that the matrix leaves
// to the caller, and ExpectNear allows 1e-4 a component, because sines and cosines of angles such
// as 90 degrees do not come out exact.
void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Holds for points ahead of the camera: at the camera's own plane w is zero and the division has
// no finite result, and behind it a negative w would mirror x and y.
Vec3 Ndc(const Camera& camera, const Vec3& world) {
    const Vec4 clip = camera.ViewProjection() * Vec4(world, 1.0f);
    return Vec3(clip) / clip.w;
}

TEST(CameraTest, YawAndPitchTurnTheViewLikeATransform) {
    const struct {
        float Yaw;
        float Pitch;
        Vec3 Forward;
    } cases[] = {
        {0.0f, 0.0f, {0, 0, 1}},
        {90.0f, 0.0f, {1, 0, 0}},
        {180.0f, 0.0f, {0, 0, -1}},
        {0.0f, 90.0f, {0, -1, 0}}, // positive pitch looks down
        {0.0f, -45.0f, {0, std::sqrt(0.5f), std::sqrt(0.5f)}},
    };
    for (const auto& c : cases) {
        Camera camera;
        camera.Yaw = c.Yaw;
        camera.Pitch = c.Pitch;
        ExpectNear(camera.Forward(), c.Forward, "Forward");
        ExpectNear(camera.Rotation() * VEC3_FORWARD, c.Forward, "Rotation");
        // The round trip is compared by direction and not by angle, since at pitch 90 the view
        // points straight down whatever the yaw.
        const Camera back = Camera::FromPose(camera.Position, camera.Rotation(), 60.0f);
        ExpectNear(back.Forward(), c.Forward, "FromPose");
    }
}

TEST(CameraTest, ProjectionKeepsRightOnTheRightAndUpOnTop) {
    Camera camera;
    camera.Position = {5, 2, -3};
    camera.Yaw = 30.0f;
    camera.Pitch = 10.0f;
    const Vec3 ahead = camera.Position + camera.Forward() * 10.0f;
    const Vec3 centre = Ndc(camera, ahead);
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
    EXPECT_GT(centre.z, -1.0f);
    EXPECT_LT(centre.z, 1.0f);
    // One unit sideways at a distance of 10 must move the point clearly to the positive side; a
    // mirrored projection would give the same size with a minus sign.
    EXPECT_GT(Ndc(camera, ahead + camera.Right()).x, 0.05f);
    EXPECT_GT(Ndc(camera, ahead + camera.Up()).y, 0.05f);
    // The camera-relative matrix sees the same picture.
    const Vec4 relative = camera.RotationOnlyViewProjection() * Vec4(ahead - camera.Position, 1.0f);
    EXPECT_NEAR(relative.x / relative.w, centre.x, 1e-4f);
}

TEST(CameraTest, APointOnScreenIsInPixelsWithYUpAndNothingBehind) {
    Camera camera;
    camera.Position = {1000.5f, 40.0f, -2000.25f}; // far out, as after a long walk
    camera.Yaw = 120.0f;
    camera.Pitch = 25.0f;
    const Vec2 screen(640.0f, 360.0f);
    camera.Aspect = screen.x / screen.y;
    const Vec3 ahead = camera.Position + camera.Forward() * 6.0f;
    const auto centre = camera.ToScreen(ahead, screen);
    ASSERT_TRUE(centre.has_value());
    // Half of 640 and of 360. The tolerance is wider than elsewhere because floats near 2000 are
    // about 0.0001 apart before the matrix work begins.
    EXPECT_NEAR(centre->x, 320.0f, 0.05f);
    EXPECT_NEAR(centre->y, 180.0f, 0.05f);
    const auto up = camera.ToScreen(ahead + camera.Up(), screen);
    const auto right = camera.ToScreen(ahead + camera.Right(), screen);
    ASSERT_TRUE(up && right);
    EXPECT_GT(up->y, 200.0f) << "y grows upwards";
    EXPECT_GT(right->x, 340.0f);
    EXPECT_FALSE(camera.ToScreen(camera.Position - camera.Forward() * 3.0f, screen));
}

TEST(CameraTest, FrustumKeepsWhatIsSeenAndDropsTheRest) {
    Camera camera;
    camera.Far = 100.0f;
    const Vec3 unit{1, 1, 1};
    const struct {
        const char* Name;
        Vec3 Centre;
        bool IsVisible;
    } cases[] = {
        {"ahead", {0, 0, 10}, true},
        {"behind", {0, 0, -10}, false},
        {"past the far plane", {0, 0, 120}, false},
        {"far to the left", {-50, 0, 10}, false},
        {"far above", {0, 40, 10}, false},
        {"straddling the near plane", {0, 0, 0}, true},
    };
    // Each box reaches one unit out from its centre, so the last one spans z from -1 to 1 and
    // counts as visible for the part in front.
    for (const auto& c : cases)
        EXPECT_EQ(camera.IsBoxVisible(c.Centre - unit, c.Centre + unit), c.IsVisible) << c.Name;
}

} // namespace
} // namespace hm
