// FirstPersonController: the view from the player's eyes. The look deltas turn the body about y
// and tilt the camera; the movement axes are relative to the body's yaw.
#pragma once

#include "platform/voxel/controllers/player_controller.h"

namespace hm {

// How look deltas become angles: yaw += lookX * XSensitivity, pitch -= lookY * YSensitivity.
struct MouseLookSettings {
    float XSensitivity = 2.0f;
    float YSensitivity = 2.0f;
    // Pitch limits in degrees; positive looks down.
    float MinimumX = -90.0f;
    float MaximumX = 90.0f;
};

class FirstPersonController : public PlayerController {
public:
    MouseLookSettings MouseLook;

    // Takes the angles from the body's yaw and the camera's pitch as they stand now (after the
    // view switch turned the body to the camera's yaw).
    void InitMouseLook();
    float Yaw() const { return _yaw; }
    float Pitch() const { return _pitch; }
    // Sets both angles at once and applies them to the body and the camera.
    void SetLookAngles(float yaw, float pitch);

    void OnEnable() override;

protected:
    void UpdateLook(const InputState& input) override;
    float MoveYaw() const override { return _yaw; }
    void AimRay(Vec3& origin, Vec3& direction, float& maxDistance) const override;

private:
    void ApplyAngles();

    float _yaw = 0.0f;
    float _pitch = 0.0f;
};

} // namespace hm
