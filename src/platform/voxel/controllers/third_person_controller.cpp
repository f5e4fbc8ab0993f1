// ThirdPersonController: the orbit camera, the body's turn, the pointer's crosshair ray and the
// locomotion report.
#include "platform/voxel/controllers/third_person_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

namespace {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG = PI / 180.0f;
// Strides per second at full walking speed, for the leg in front.
constexpr float STRIDES_PER_UNIT = 0.35f;

// std::fmod keeps the sign and leaves a value strictly between -360 and 360, so a single shift is
// enough: 190 becomes -170 and -340 becomes 20. Exactly 180 and -180 stay as they are.
float WrapSigned(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f)
        degrees -= 360.0f;
    else if (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}

} // namespace

void ThirdPersonController::OnEnable() {
    PlayerController::OnEnable();
    // Starts at full distance because AimRay and PlaceCrosshair read this value, even on frames
    // where the wait for terrain skips AfterMove and so PlaceCamera.
    _currentDistance = CameraDistance;
}

void ThirdPersonController::SetCameraAngle(float yaw) {
    _cameraYaw = WrapSigned(yaw);
}

void ThirdPersonController::SetCameraPitch(float pitch) {
    _cameraPitch = std::clamp(pitch, MinPitch, MaxPitch);
}

// The point the camera orbits. Only yaw turns the shoulder offset, so looking up or down never
// shifts the pivot sideways or in height.
Vec3 ThirdPersonController::Pivot() const {
    const float yaw = _cameraYaw * DEG;
    const Vec3 right(std::cos(yaw), 0.0f, -std::sin(yaw));
    return CharacterCenter() + Vec3(0.0f, PivotHeight, 0.0f) + right * ShoulderOffset;
}

Vec3 ThirdPersonController::LookDirection() const {
    if (const Transform* camera = CameraTransform())
        return camera->Forward();
    return QuatFromEulerDegrees({_cameraPitch, _cameraYaw, 0.0f}) * VEC3_FORWARD;
}

void ThirdPersonController::UpdateLook(const InputState& input) {
    const float yaw = WrapSigned(_cameraYaw + input.lookX * HorizontalSpeed);
    // Both angles are worked out before either is stored, so a rejected step leaves the previous
    // yaw and pitch together.
    const float pitch = std::clamp(_cameraPitch - input.lookY * VerticalSpeed, MinPitch, MaxPitch);
    // A step that is not a number is dropped, so the camera never carries a NaN into the pose.
    if (!std::isfinite(input.lookX) || !std::isfinite(input.lookY) || !std::isfinite(yaw) ||
        !std::isfinite(pitch))
        return;
    _cameraYaw = yaw;
    _cameraPitch = pitch;
}

// The body turns first because ReportLocomotion measures the move against the new facing. The
// camera is placed here, before the base class casts this frame's crosshair ray from it.
void ThirdPersonController::AfterMove(const Vec3& moveDirection, float dt) {
    TurnBody(moveDirection, dt);
    PlaceCamera();
    ReportLocomotion(moveDirection, dt);
}

void ThirdPersonController::TurnBody(const Vec3& moveDirection, float dt) {
    if (glm::length(moveDirection) < 1e-4f)
        return;
    const float current = GetTransform().EulerAngles().y;
    const float target = std::atan2(moveDirection.x, moveDirection.z) / DEG;
    // The wrapped difference takes the short way round: from 170 to -170 it is 20, not -340, so a
    // step of 5 gives 175. Within one step the body takes the target exactly and cannot swing past
    // it.
    const float difference = WrapSigned(target - current);
    const float step = TurnSpeed * dt;
    const float turned =
        std::fabs(difference) <= step ? target : current + std::copysign(step, difference);
    GetTransform().SetEulerAngles({0.0f, turned, 0.0f});
}

void ThirdPersonController::PlaceCamera() {
    const Quat rotation = QuatFromEulerDegrees({_cameraPitch, _cameraYaw, 0.0f});
    const Vec3 back = -(rotation * VEC3_FORWARD);
    const Vec3 pivot = Pivot();
    // Pulled in front of the first solid voxel between the player and where the camera wants
    // to be, so the terrain never stands between them and the camera never sits inside it.
    float distance = CameraDistance;
    VoxelHit hit;
    // The ray runs CameraClearance further than the camera wants to go, so a wall just behind that
    // spot counts too: with distance 4 and clearance 0.2, a hit at 4.1 pulls the camera in to 3.9.
    // Water and non-solid plants do not.
    if (CastThroughVoxels(pivot, back, CameraDistance + CameraClearance, true, hit))
        distance = std::min(distance, static_cast<float>(hit.distance) - CameraClearance);
    _currentDistance = std::max(distance, MinCameraDistance);
    if (Transform* camera = CameraTransform()) {
        camera->SetPosition(pivot + back * _currentDistance);
        camera->SetRotation(rotation);
    }
}

void ThirdPersonController::AimRay(Vec3& origin, Vec3& direction, float& maxDistance) const {
    const Transform* camera = CameraTransform();
    const Quat rotation = camera != nullptr
                              ? camera->Rotation()
                              : QuatFromEulerDegrees({_cameraPitch, _cameraYaw, 0.0f});
    origin = camera != nullptr ? camera->Position()
                               : Pivot() - (rotation * VEC3_FORWARD) * _currentDistance;
    Vec2 ndc(0.0f);
    const Vec2 screen = GetEngine().Touches().screenSize;
    if (AimAtPointer && screen.x > 0.0f && screen.y > 0.0f) {
        const Vec3& pointer = GetEngine().Input().screenPosition;
        // Maps pixels to -1..1 with the screen centre at 0: on a width of 1920, x = 1440 gives
        // 0.5.
        ndc = Vec2(pointer.x / screen.x * 2.0f - 1.0f, pointer.y / screen.y * 2.0f - 1.0f);
    }
    // FieldOfView is the vertical angle; the aspect ratio widens it sideways. It has to match the
    // camera's own for the ray to pass under the pointer.
    const float tanHalf = std::tan(FieldOfView * 0.5f * DEG);
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    // Camera space: x right, y up, z forward (the world's own axes turned by the camera).
    const Vec3 local(ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.0f);
    direction = glm::normalize(rotation * local);
    // Reach counts from the pivot, not the camera: with a reach of 5 and the camera 4 behind, the
    // ray may run 9.
    maxDistance = ReachDistance + glm::length(Pivot() - origin);
}

void ThirdPersonController::PlaceCrosshair() {
    GameObject* crosshair = Crosshair.Get();
    if (crosshair == nullptr)
        return;
    // With no voxel hit, the crosshair floats at about the far end of the reach along the ray.
    Vec3 point = AimOrigin() + AimDirection() * (ReachDistance + _currentDistance);
    if (const VoxelHit hit = GetCrosshairHit(); hit.chunk != nullptr) {
        if (const VoxelWorld* world = GetWorld())
            point = world->ToScenePosition(hit.point);
    }
    crosshair->GetTransform().SetPosition(point);
}

void ThirdPersonController::ReportLocomotion(const Vec3& moveDirection, float dt) {
    const float magnitude = std::min(glm::length(moveDirection), 1.0f);
    const Vec3 local = glm::inverse(GetTransform().Rotation()) * moveDirection;
    _locomotion.MoveMagnitude = magnitude;
    // The angle, in radians, still left between the body's new facing and the move; 0 when
    // standing.
    _locomotion.TurnAmount = magnitude > 0.0f ? std::atan2(local.x, local.z) : 0.0f;
    _locomotion.ForwardAmount = std::max(local.z, 0.0f) * (IsRunning() ? 1.0f : 0.5f);
    _locomotion.VelocityY = Velocity().y;
    _locomotion.IsGrounded = IsGrounded();
    _locomotion.IsCrouched = false;
    _locomotion.AnimSpeedMultiplier = 1.0f;
    if (IsGrounded() && magnitude > 0.0f) {
        // The cycle advances with the speed really achieved, so pushing against a wall stops it.
        // At 4 units per second it gains 1.4 strides a second, and each half of a cycle puts a
        // different leg in front. In the air JumpLeg keeps its last value.
        _runCycle = std::fmod(_runCycle + dt * STRIDES_PER_UNIT * glm::length(Velocity()), 1.0f);
        _locomotion.JumpLeg = _runCycle < 0.5f ? 1.0f : -1.0f;
    } else if (IsGrounded()) {
        _locomotion.JumpLeg = 0.0f;
    }
    OnUpdateAnimator.Raise(_locomotion);
    if (IsFlying())
        OnFly.Raise();
}

} // namespace hm
