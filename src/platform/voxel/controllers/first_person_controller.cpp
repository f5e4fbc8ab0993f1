// FirstPersonController: mouse look, the camera's tilt and the eye's crosshair ray.
#include "platform/voxel/controllers/first_person_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"

namespace hm {

namespace {

// Euler angles read back in [0, 360); a pitch is wanted around 0.
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

} // namespace

void FirstPersonController::OnEnable() {
    PlayerController::OnEnable();
    InitMouseLook();
}

void FirstPersonController::InitMouseLook() {
    _yaw = Signed(GetTransform().EulerAngles().y);
    const Transform* camera = CameraTransform();
    _pitch = camera != nullptr ? Signed(camera->EulerAngles().x) : 0.0f;
    _pitch = std::clamp(_pitch, MouseLook.MinimumX, MouseLook.MaximumX);
}

void FirstPersonController::SetLookAngles(float yaw, float pitch) {
    _yaw = yaw;
    _pitch = std::clamp(pitch, MouseLook.MinimumX, MouseLook.MaximumX);
    ApplyAngles();
}

void FirstPersonController::UpdateLook(const InputState& input) {
    const float yaw = std::fmod(_yaw + input.lookX * MouseLook.XSensitivity, 360.0f);
    const float pitch = std::clamp(_pitch - input.lookY * MouseLook.YSensitivity,
                                   MouseLook.MinimumX, MouseLook.MaximumX);
    // A look step that is not a number (an infinity makes fmod one) is dropped: a NaN angle
    // would turn every later move, and the saved pose, into NaN.
    if (!std::isfinite(input.lookX) || !std::isfinite(input.lookY) || !std::isfinite(yaw) ||
        !std::isfinite(pitch))
        return;
    _yaw = yaw;
    _pitch = pitch;
    ApplyAngles();
}

void FirstPersonController::ApplyAngles() {
    GetTransform().SetEulerAngles({0.0f, _yaw, 0.0f});
    // Set in world space, so a camera that is not the body's child follows the angles too.
    if (Transform* camera = CameraTransform())
        camera->SetEulerAngles({_pitch, _yaw, 0.0f});
}

void FirstPersonController::AimRay(Vec3& origin, Vec3& direction, float& maxDistance) const {
    maxDistance = ReachDistance;
    if (const Transform* camera = CameraTransform()) {
        origin = camera->Position();
        direction = camera->Forward();
        return;
    }
    origin = CharacterCenter() + Vec3(0.0f, EyeHeight, 0.0f);
    direction = QuatFromEulerDegrees({_pitch, _yaw, 0.0f}) * VEC3_FORWARD;
}

} // namespace hm
