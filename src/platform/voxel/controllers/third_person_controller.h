// ThirdPersonController: the view from behind. The look deltas orbit the camera around the
// player (never into the terrain), the movement axes are relative to the camera, the body turns
// towards where it walks, and the crosshair ray goes from the camera through the pointer.
#pragma once

#include "platform/engine/event.h"
#include "platform/voxel/controllers/player_controller.h"

namespace hm {

// What the body animation is driven by, reported each frame.
struct ThirdPersonLocomotion {
    float ForwardAmount = 0.0f; // 0..1 along the body's facing: 0.5 walking, 1 running
    float TurnAmount = 0.0f;    // radians between the facing and the way it walks
    float JumpLeg = 0.0f;       // the leg in front, -1 or 1, while walking; 0 standing
    float AnimSpeedMultiplier = 1.0f;
    float VelocityY = 0.0f;
    float MoveMagnitude = 0.0f;
    bool IsCrouched = false;
    bool IsGrounded = false;
};

class ThirdPersonController : public PlayerController {
public:
    // Camera speeds: degrees of orbit per unit of look delta.
    float HorizontalSpeed = 2.0f;
    float VerticalSpeed = 2.0f;
    float CameraDistance = 4.0f;
    // The camera comes no nearer than this when terrain is in the way.
    float MinCameraDistance = 0.3f;
    // Room kept between the camera and the first solid voxel behind the player.
    float CameraClearance = 0.2f;
    // Height of the orbit's centre above the capsule's centre.
    float PivotHeight = 0.6f;
    // The pivot also stands this far to the camera's right (an over-the-shoulder view), so the
    // middle of the screen, where the crosshair is, passes beside the body instead of its head.
    float ShoulderOffset = 0.0f;
    // Orbit pitch limits in degrees; positive looks down on the player.
    float MinPitch = -40.0f;
    float MaxPitch = 70.0f;
    // Degrees per second the body turns towards its way.
    float TurnSpeed = 720.0f;
    // Vertical field of view of the camera, for the ray through the pointer.
    float FieldOfView = 60.0f;
    // Through the input's screen position; through the screen centre when false.
    bool AimAtPointer = true;

    Event<const ThirdPersonLocomotion&> OnUpdateAnimator;
    // Every frame while flying.
    Event<> OnFly;

    float CameraYaw() const { return _cameraYaw; }
    float CameraPitch() const { return _cameraPitch; }
    // The view switch puts the camera behind the body: the orbit's yaw.
    void SetCameraAngle(float yaw);
    void SetCameraPitch(float pitch);
    // Where the orbit centre is and how far the camera stands from it this frame.
    Vec3 Pivot() const;
    float CurrentCameraDistance() const { return _currentDistance; }
    const ThirdPersonLocomotion& Locomotion() const { return _locomotion; }

    Vec3 LookDirection() const override;

    void OnEnable() override;

protected:
    void UpdateLook(const InputState& input) override;
    float MoveYaw() const override { return _cameraYaw; }
    void AfterMove(const Vec3& moveDirection, float dt) override;
    void AimRay(Vec3& origin, Vec3& direction, float& maxDistance) const override;
    void PlaceCrosshair() override;

private:
    void TurnBody(const Vec3& moveDirection, float dt);
    void PlaceCamera();
    void ReportLocomotion(const Vec3& moveDirection, float dt);

    float _cameraYaw = 0.0f;
    float _cameraPitch = 15.0f;
    float _currentDistance = 4.0f;
    float _runCycle = 0.0f;
    ThirdPersonLocomotion _locomotion;
};

} // namespace hm
