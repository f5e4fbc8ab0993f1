// Free flight from the input state.
#include "app/client/free_fly_camera.h"

#include <algorithm>
#include <cmath>

namespace hm {

// Applies the look step first and then moves along the new heading, so a turn steers the same
// frame's movement. ViewCamera afterwards turns the pose into a render camera relative to a pivot.
void FreeFlyCamera::Update(const InputState& input, float deltaTime) {
    // A look step that is not finite is dropped rather than turn the view into NaN.
    if (std::isfinite(input.lookX) && std::isfinite(input.lookY)) {
        Yaw = std::fmod(Yaw + input.lookX * DEGREES_PER_LOOK, 360.0f);
        Pitch = std::clamp(Pitch - input.lookY * DEGREES_PER_LOOK, -MAX_PITCH, MAX_PITCH);
    }

    const float yaw = glm::radians(Yaw);
    // Pitch is left out, so looking down does not slow or sink forward flight.
    const Vec3 forward{std::sin(yaw), 0.0f, std::cos(yaw)};
    const Vec3 right{std::cos(yaw), 0.0f, -std::sin(yaw)};
    float up = 0.0f;
    if (input.IsPressed(InputButton::Jump) || input.IsPressed(InputButton::Up))
        up += 1.0f;
    if (input.IsPressed(InputButton::Down))
        up -= 1.0f;
    Vec3 move = forward * input.vertical + right * input.horizontal + Vec3(0.0f, up, 0.0f);
    // Forward plus right has length 1.41 and is cut to 1; shorter moves keep their length, so a
    // half-pushed axis flies at half speed.
    if (glm::length(move) > 1.0f)
        move = glm::normalize(move);
    const float speed = SPEED * (input.IsPressed(InputButton::Run) ? RUN_FACTOR : 1.0f);
    Position += DVec3(move * (speed * deltaTime));
}

Camera FreeFlyCamera::ViewCamera(const DVec3& pivot, float farPlane) const {
    Camera camera;
    // Subtracting in double before narrowing to float keeps precision far from the origin. Height
    // is not shifted by the pivot.
    camera.Position = Vec3(Position.x - pivot.x, Position.y, Position.z - pivot.z);
    camera.Yaw = Yaw;
    camera.Pitch = Pitch;
    camera.FieldOfView = FieldOfView;
    camera.Far = farPlane;
    return camera;
}

} // namespace hm
