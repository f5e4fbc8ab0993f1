// PlayerController: lifecycle, the flight buttons and the movement of the player.
#include "platform/voxel/controllers/player_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/capsule_motion.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

namespace {

// Drives the player once per frame from the input state. Update finds the world and physics, lets
// the view turn, handles the flight buttons, moves the body through the motor and then deals with
// crosshair and action buttons. Vertical speed, grounded, jumping and flying flags carry over
// between frames and are settled in Locomote, which then raises the movement events. Views plug in
// through UpdateLook, MoveYaw and AfterMove.
constexpr float DEG = 3.14159265358979323846f / 180.0f;

// Axes from a touch stick are -1, 0 or 1 on each axis; a diagonal is not faster than straight.
Vec2 ClampedAxes(const InputState& input) {
    Vec2 axes(input.horizontal, input.vertical);
    const float length = glm::length(axes);
    // Pushing both axes fully gives (1, 1) with length 1.41, scaled to about (0.71, 0.71). Shorter
    // input is kept, so a half-pushed stick stays slow, and a zero length is never divided by.
    if (length > 1.0f)
        axes /= length;
    return axes;
}

} // namespace

void PlayerController::Awake() {
    FindAvatar();
}

void PlayerController::FindAvatar() {
    // The object's own avatar takes precedence over one on a parent.
    _avatar = GetComponent<PlayerAvatar>();
    if (_avatar == nullptr)
        _avatar = GetGameObject().GetComponentInParent<PlayerAvatar>();
}

void PlayerController::OnEnable() {
    std::vector<PlayerController*> controllers;
    GetGameObject().GetComponents(controllers);
    // Keeps one view in charge: enabling this controller switches off the other enabled ones on
    // the same object.
    for (PlayerController* other : controllers) {
        if (other != this && other->IsEnabled())
            other->SetEnabled(false);
    }
    // Whatever the other view left pending belongs to it; this one starts from rest.
    _isAttackPending = false;
    _verticalSpeed = 0.0f;
}

void PlayerController::OnDisable() {
    _isAttackPending = false;
    _isMove = false;
    _isRun = false;
}

void PlayerController::Start() {
    Resolve();
}

VoxelWorld* PlayerController::GetWorld() const {
    if (VoxelWorld* world = World.Get())
        return world;
    return GetScene().System<VoxelWorld>();
}

bool PlayerController::Resolve() {
    if (_avatar == nullptr)
        FindAvatar();
    _physics = GetEngine().System<PhysicsWorld>();
    VoxelWorld* world = GetWorld();
    if (world != nullptr && !_voxelDestroyed.IsActive()) {
        // Kept for the controller's whole life, not only while enabled: the inactive view must
        // know the last destruction too when it takes over.
        _voxelDestroyed =
            Subscription(world->OnVoxelDestroyed, [this](WorldChunk&, int, const VoxelKind&) {
                timeOnLastVoxelDestroy = static_cast<float>(GetTime().time);
            });
    }
    return world != nullptr;
}

bool PlayerController::IsBuildMode() const {
    const VoxelWorld* world = GetWorld();
    return world != nullptr && world->IsBuildMode;
}

bool PlayerController::IsCreative() const {
    return _avatar != nullptr && _avatar->Mode == GameMode::CreativeMode;
}

// The controller's own camera comes first, then the world's main camera. Callers must expect null
// when neither exists.
Transform* PlayerController::CameraTransform() const {
    if (GameObject* camera = CameraObject.Get())
        return &camera->GetTransform();
    if (const VoxelWorld* world = GetWorld()) {
        if (GameObject* camera = world->MainCamera.Get())
            return &camera->GetTransform();
    }
    return nullptr;
}

Vec3 PlayerController::CharacterCenter() const {
    return CharacterMotor::Capsule(GetGameObject()).Center;
}

void PlayerController::SetFlying(bool isFlying) {
    // Repeated calls with the same value must not reset the vertical speed, which would stop a
    // fall or climb halfway.
    if (_isFlying == isFlying)
        return;
    _isFlying = isFlying;
    _verticalSpeed = 0.0f;
    // Taking off in mid-jump ends the jump here, so listeners that heard OnStartJump also get its
    // end.
    if (isFlying && _isJumping) {
        _isJumping = false;
        OnEndJump.Raise();
    }
}

void PlayerController::SetCrosshairVisible(bool isVisible) {
    if (GameObject* crosshair = Crosshair.Get())
        crosshair->SetActive(isVisible);
}

void PlayerController::HoldBodyKinematic() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body != nullptr && !body->IsKinematic())
        body->SetKinematic(true);
}

void PlayerController::Update() {
    if (!Resolve())
        return;
    const InputState& input = GetEngine().Input();
    const float dt = GetTime().deltaTime;
    // The look comes before the movement, so that the step follows this frame's yaw. The flight
    // buttons are also read before it, since the flying flag picks the speed and whether gravity
    // applies.
    UpdateLook(input);
    HoldBodyKinematic();
    ReadFlightButtons(input);
    Locomote(input, dt);
    UpdateCrosshair();
    HandleButtons(input);
}

void PlayerController::ReadFlightButtons(const InputState& input) {
    // The touch layer sets the flying flag itself before it presses fly or jump; a keyboard or
    // a script only presses the buttons, so the buttons carry the same meaning here.
    if (input.IsDown(InputButton::Fly))
        SetFlying(true);
    else if (_isFlying && input.IsDown(InputButton::Jump))
        SetFlying(false);
}

void PlayerController::Locomote(const InputState& input, float dt) {
    // Terrain still being made is no floor: the player waits in place, as behind a loading
    // screen, rather than fall through it and gather speed on the way.
    if (_physics != nullptr && _physics->VoxelSource() != nullptr &&
        !IsVoxelRegionReady(*_physics->VoxelSource(),
                            CharacterMotor::Capsule(GetGameObject()).Bounds())) {
        _velocity = Vec3(0.0f);
        _isWaitingForTerrain = true;
        return;
    }
    _isWaitingForTerrain = false;
    const Vec2 axes = ClampedAxes(input);
    const bool isMove = axes.x != 0.0f || axes.y != 0.0f;
    const bool isRun = isMove && input.IsPressed(InputButton::Run);

    const float yaw = MoveYaw() * DEG;
    const Vec3 forward(std::sin(yaw), 0.0f, std::cos(yaw));
    const Vec3 right(std::cos(yaw), 0.0f, -std::sin(yaw));
    const Vec3 moveDirection = right * axes.x + forward * axes.y;
    const float speed = _isFlying ? FlySpeed : (isRun ? RunSpeed : WalkSpeed);
    Vec3 velocity = moveDirection * speed;

    if (_isFlying) {
        float climb = 0.0f;
        if (input.IsPressed(InputButton::Up))
            climb += 1.0f;
        if (input.IsPressed(InputButton::Down))
            climb -= 1.0f;
        _verticalSpeed = climb * FlyVerticalSpeed;
    } else {
        if (_isGrounded && _verticalSpeed < 0.0f)
            _verticalSpeed = 0.0f;
        if (_isGrounded && input.IsDown(InputButton::Jump)) {
            _verticalSpeed = JumpSpeed;
            _isJumping = true;
            OnStartJump.Raise();
        }
        const float gravity = _physics != nullptr ? _physics->Gravity.y : -9.81f;
        _verticalSpeed = std::max(_verticalSpeed + gravity * GravityMultiplier * dt, -MaxFallSpeed);
    }
    velocity.y = _verticalSpeed;

    const CharacterMotor::Result moved =
        _motor.Move(GetGameObject(), _physics, velocity * dt, StepOffset);
    _isGrounded = moved.IsGrounded;
    _velocity = dt > 0.0f ? moved.Moved / dt : Vec3(0.0f);
    if (HasFlag(moved.Flags, CollisionFlags::Above) && _verticalSpeed > 0.0f)
        _verticalSpeed = 0.0f;
    if (_isGrounded && _verticalSpeed < 0.0f)
        _verticalSpeed = 0.0f;
    if (_isJumping && _isGrounded && _verticalSpeed <= 0.0f) {
        _isJumping = false;
        OnEndJump.Raise();
    }

    _isMove = isMove;
    _isRun = isRun;
    OnMove.Raise(isMove, isRun, input.vertical);
    OnRun.Raise(isRun, _isJumping);
    AfterMove(moveDirection, dt);
}

} // namespace hm
