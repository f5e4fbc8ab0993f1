// ChangePlayerController: the two view switches, the body model's two places and the delayed
// notices.
#include "player/change_player_controller.h"

#include "core/game_installer.h"
#include "core/game_save.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/i_armor_visuals.h"
#include "player/player_animator_controller.h"
#include "ui/ui_observer.h"

namespace hm {

// Keeps one flag for the active view and moves the player's shared objects to match it. Update
// takes the view key and the HUD button calls ChangeController directly; both meet the same delay
// there, after which the flag flips and one of the two switch methods swaps controllers, collision
// shapes, animators, camera parent and body model. Listeners hear of it from a routine a moment
// later. GetController and the crosshair calls go by the flag, so it has to change before they are
// used.
ChangePlayerController::ChangePlayerController(const PlayerViewObjects& objects)
    : _FPSController(objects.FPSController), _TPSController(objects.TPSController),
      _cameraTransform(objects.CameraTransform), _FPSAnimator(objects.FPSAnimator),
      _TPSAnimator(objects.TPSAnimator), _PlayerVisualObject(objects.PlayerVisualObject),
      _PlayerVisualMesh(objects.PlayerVisualMesh), _crounchLink(objects.CrounchLink),
      _playerRb(objects.PlayerRb), _playerCC(objects.PlayerCC), _playerC(objects.PlayerC),
      _head(objects.Head), _body(objects.Body), _camTransFPS(objects.CamTransFPS),
      _camTransTPS(objects.CamTransTPS), _FPSCollider(objects.FPSCollider),
      _TPSCollider(objects.TPSCollider), _mainCam(objects.MainCam), _avatarCam(objects.AvatarCam) {}

void ChangePlayerController::Start() {
    _armorVisuals = GameInstaller::Link<IArmorVisuals>();
    _animatorController = GameInstaller::Link<PlayerAnimatorController>();
    _env = GetScene().System<VoxelWorld>();
    // Without this animator GetAnimator gives null in first person and SetHandsVisible has no
    // object to find the hands on.
    if (_FPSController && !_FPSAnimator)
        Log::Warning("ChangePlayerController: the first-person view has no body animator");
    _timeToCanChange = TIME_TO_CAN_CHANGE;
    ChangeCrossairEnabledStatus(false);
}

void ChangePlayerController::Update() {
    // Runs just past zero and then stops: 0.02 left and a 0.03 frame leave -0.01, which
    // ChangeController accepts because it refuses only values above zero.
    if (_timeToCanChange >= 0.0f)
        _timeToCanChange -= GetTime().deltaTime;
    // A window over the world hides the view button, so the key is refused there as well.
    if (GetEngine().Input().IsDown(InputButton::ChangeView) && !UIObserver::IsUIOpen)
        ChangeController();
}

PlayerController* ChangePlayerController::GetController() const {
    if (_isFPSController)
        return _FPSController.Get();
    return _TPSController.Get();
}

Animator* ChangePlayerController::GetAnimator() const {
    return _isFPSController ? _FPSAnimator.Get() : _TPSAnimator.Get();
}

bool ChangePlayerController::IsCrosshairOnBlock() const {
    const PlayerController* controller = GetController();
    return controller != nullptr && controller->IsCrosshairOnBlock();
}

void ChangePlayerController::ChangeCrossairEnabledStatus(bool active) {
    if (PlayerController* controller = GetController())
        controller->SetCrosshairVisible(active);
}

void ChangePlayerController::ChangeController() {
    // A refused call returns before the delay is rewritten, so pressing repeatedly doesn't push
    // the next switch further away.
    if (_timeToCanChange > 0.0f)
        return;
    _timeToCanChange = TIME_TO_CAN_CHANGE;
    _isFPSController = !_isFPSController;
    if (_isFPSController)
        SwitchToFirstPerson();
    else
        SwitchToThirdPerson();
    // The flag has already flipped, so this hides the crosshair of the view just entered,
    // overriding the visibility SwitchToThirdPerson gave it.
    ChangeCrossairEnabledStatus(false);
    StartRoutine(RaiseChangedLater());
}

// Stops the old controller first and shows the body on its link, then passes on flight state, look
// speed and yaw before the capsule replaces the character controller as the enabled shape.
void ChangePlayerController::SwitchToThirdPerson() {
    FirstPersonController* fps = _FPSController.Get();
    ThirdPersonController* tps = _TPSController.Get();
    if (fps != nullptr)
        fps->SetEnabled(false);
    SetBodyMeshVisible(true);
    AttachBodyModel();
    SetHeadVisible(true);
    SetHelmVisible(true);
    if (tps != nullptr) {
        tps->SetEnabled(true);
        if (fps != nullptr)
            tps->SetFlying(fps->IsFlying());
        tps->HorizontalSpeed = LookSensitivity(tps->HorizontalSpeed);
        tps->VerticalSpeed = LookSensitivity(tps->VerticalSpeed);
    }
    // Takes the anchor's parent, making the camera the anchor's sibling; the first-person switch
    // parents it to the anchor itself.
    if (GameObject* camera = _cameraTransform.Get(); camera != nullptr && _camTransTPS)
        camera->GetTransform().SetParent(_camTransTPS->GetTransform().Parent());
    if (tps != nullptr) {
        // The camera angle begins from the body's yaw, or the character object's when no body is
        // wired.
        const GameObject* body = _body ? _body.Get() : ControllerObject.Get();
        if (body != nullptr)
            tps->SetCameraAngle(body->GetTransform().EulerAngles().y);
    }
    if (CharacterController* shape = _playerCC.Get())
        shape->SetEnabled(false);
    if (CapsuleCollider* capsule = _playerC.Get())
        capsule->SetEnabled(true);
    if (Rigidbody* rb = _playerRb.Get()) {
        rb->UseGravity = true;
        // Our controllers hold the body kinematic while they move it; this only decides the
        // physics steps before the new controller's first update.
        rb->SetKinematic(tps != nullptr && tps->IsFlying());
    }
    if (tps != nullptr)
        tps->SetCrosshairVisible(true);
    if (fps != nullptr)
        fps->SetCrosshairVisible(false);
    // Only the first switch into third person starts this extra delayed hide.
    if (_isFirstChange) {
        _isFirstChange = false;
        StartRoutine(HideCrosshairLater());
    }
    if (Animator* animator = _FPSAnimator.Get())
        animator->SetEnabled(false);
    SetHandsVisible(false);
    // Worn armour follows the animator of the view in use, so its controller is handed over on a
    // switch.
    if (Animator* animator = _TPSAnimator.Get()) {
        animator->SetEnabled(true);
        SetArmorAnimatorController(animator->RuntimeController);
    }
    if (PlayerAnimatorController* driver = _animatorController.Get())
        driver->RebindTPSAnimators();
}

// Unhooks and hides the body model first, then turns the character to the camera's heading before
// the camera is reparented, and only then starts the first-person controller.
void ChangePlayerController::SwitchToFirstPerson() {
    FirstPersonController* fps = _FPSController.Get();
    ThirdPersonController* tps = _TPSController.Get();
    DetachBodyModel();
    SetBodyMeshVisible(false);
    GameObject* camera = _cameraTransform.Get();
    GameObject* character = _playerCC ? &_playerCC->GetGameObject() : ControllerObject.Get();
    // Only yaw is taken, which keeps the character upright: a camera at pitch 30, yaw 120 gives
    // {0, 120, 0}.
    if (character != nullptr && camera != nullptr)
        character->GetTransform().SetEulerAngles(
            {0.0f, camera->GetTransform().EulerAngles().y, 0.0f});
    if (camera != nullptr && _camTransFPS)
        camera->GetTransform().SetParent(&_camTransFPS->GetTransform());
    SetHeadVisible(false);
    SetHelmVisible(false);
    if (fps != nullptr) {
        fps->SetEnabled(true);
        // Called after the character has turned and the camera has its new parent, so mouse look
        // starts with both in place.
        fps->InitMouseLook();
        if (tps != nullptr)
            fps->SetFlying(tps->IsFlying());
        fps->MouseLook.XSensitivity = LookSensitivity(fps->MouseLook.XSensitivity);
        fps->MouseLook.YSensitivity = LookSensitivity(fps->MouseLook.YSensitivity);
    }
    if (tps != nullptr)
        tps->SetEnabled(false);
    if (CharacterController* shape = _playerCC.Get())
        shape->SetEnabled(true);
    if (CapsuleCollider* capsule = _playerC.Get())
        capsule->SetEnabled(false);
    if (Rigidbody* rb = _playerRb.Get())
        rb->UseGravity = false;
    if (tps != nullptr)
        tps->SetCrosshairVisible(false);
    if (Animator* animator = _FPSAnimator.Get())
        animator->SetEnabled(true);
    SetHandsVisible(true);
    if (Animator* animator = _TPSAnimator.Get())
        animator->SetEnabled(false);
    if (const Animator* animator = _FPSAnimator.Get())
        SetArmorAnimatorController(animator->RuntimeController);
    // Clears any offset from the new parent, setting the camera exactly on the anchor.
    if (camera != nullptr)
        camera->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

float ChangePlayerController::LookSensitivity(float fallback) const {
    // Until the settings record is loaded the controllers keep their own speeds.
    return GameSave::SettingsData ? GameSave::SettingsData->Sensitivity : fallback;
}

void ChangePlayerController::AttachBodyModel() {
    GameObject* visual = _PlayerVisualObject.Get();
    if (visual == nullptr || !_crounchLink)
        return;
    Transform& transform = visual->GetTransform();
    transform.SetParent(&_crounchLink->GetTransform(), false);
    transform.SetLocalPosition(BODY_LINK_POSITION);
    transform.SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// With no parent, local values are world values: the model rests at the world origin, turned half
// round, until AttachBodyModel gives it a parent again.
void ChangePlayerController::DetachBodyModel() {
    GameObject* visual = _PlayerVisualObject.Get();
    if (visual == nullptr)
        return;
    Transform& transform = visual->GetTransform();
    transform.SetParent(nullptr, false);
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform.SetLocalEulerAngles(DETACHED_BODY_EULER);
}

void ChangePlayerController::SetBodyMeshVisible(bool visible) {
    if (BoxModel* mesh = _PlayerVisualMesh.Get())
        mesh->IsMeshVisible = visible;
}

void ChangePlayerController::SetHandsVisible(bool visible) {
    if (const Animator* animator = _FPSAnimator.Get()) {
        if (BoxModel* hands = animator->GetComponent<BoxModel>())
            hands->IsMeshVisible = visible;
    }
}

void ChangePlayerController::SetHelmVisible(bool visible) {
    if (IArmorVisuals* armor = _armorVisuals.Get())
        armor->ChangeHelmVisible(visible);
}

// The head is hidden in two places, a flag on the body mesh and a separate object;
// SetBodyMeshVisible touches neither.
void ChangePlayerController::SetHeadVisible(bool visible) {
    if (BoxModel* mesh = _PlayerVisualMesh.Get())
        mesh->IsHeadVisible = visible;
    if (GameObject* head = _head.Get())
        head->SetActive(visible);
}

void ChangePlayerController::SetBodyVisible(bool visible) {
    SetBodyMeshVisible(visible);
    if (GameObject* body = _body.Get())
        body->SetActive(visible);
}

void ChangePlayerController::SetKinematic(bool isKinematic) {
    if (Rigidbody* rb = _playerRb.Get())
        rb->SetKinematic(isKinematic);
}

// Showing the model clears the movement axes so held input doesn't carry on, and raises no event.
// Hiding it raises OnChangePlayerController after the delay although the view flag is unchanged,
// so listeners must not take the event as proof of a switch.
void ChangePlayerController::SetPlayerVisibleWhenFPSActive(bool visible) {
    if (visible) {
        InputState& input = GetEngine().Input();
        input.horizontal = 0.0f;
        input.vertical = 0.0f;
        SetBodyMeshVisible(true);
        AttachBodyModel();
        return;
    }
    DetachBodyModel();
    SetBodyMeshVisible(false);
    StartRoutine(RaiseChangedLater());
}

// In third person the model has to stay on its link, so only first person takes it off.
void ChangePlayerController::UpdateStartPlayerVisual() {
    if (_isFPSController)
        DetachBodyModel();
}

void ChangePlayerController::SetArmorAnimatorController(const std::string& controller) {
    if (PlayerAnimatorController* driver = _animatorController.Get())
        driver->SetAnimatorControllerToArmor(controller);
}

void ChangePlayerController::ChangeForTPSOnLoad() {
    StartRoutine(SwitchToThirdPersonAfterLoad());
}

// Each call runs its own wait, so two requests close together raise the event twice.
Routine ChangePlayerController::RaiseChangedLater() {
    co_await WaitSeconds{CHANGED_NOTICE_DELAY};
    OnChangePlayerController.Raise();
}

// The controller is looked up after the wait, so the hide applies to whichever view is active
// then.
Routine ChangePlayerController::HideCrosshairLater() {
    co_await WaitSeconds{CHANGED_NOTICE_DELAY};
    ChangeCrossairEnabledStatus(false);
}

// Applies the same controller, shape and gravity settings as SwitchToThirdPerson once the wait is
// over, without consulting the switch delay.
Routine ChangePlayerController::SwitchToThirdPersonAfterLoad() {
    co_await WaitSeconds{TPS_ON_LOAD_DELAY};
    if (ThirdPersonController* tps = _TPSController.Get())
        tps->SetEnabled(true);
    if (FirstPersonController* fps = _FPSController.Get())
        fps->SetEnabled(false);
    if (CharacterController* shape = _playerCC.Get())
        shape->SetEnabled(false);
    if (CapsuleCollider* capsule = _playerC.Get())
        capsule->SetEnabled(true);
    if (Rigidbody* rb = _playerRb.Get())
        rb->UseGravity = true;
}

} // namespace hm
