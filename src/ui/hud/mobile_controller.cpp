// The touch dispatcher's set-up, its HUD buttons and fly mode.
#include "ui/hud/mobile_controller.h"

#include "core/game_installer.h"
#include "core/game_save.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/voxel/controllers/player_controller.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/change_player_controller.h"
#include "player/player_events_handler.h"
#include "ui/hud/mobile_ui_controller.h"

namespace hm {

namespace {
// Gathers the HUD's hit areas, the joystick and the player's parts by searching the scene, then
// turns the jump and fly buttons into controller state and logical button presses. Start does the
// gathering, while enabling hooks the touch step to the engine's Input phase and disabling unhooks
// it. The fly mode flag is shared by the button handlers: it decides which presses count, so it
// has to be set before the buttons are switched.
Transform* FindDescendant(const Transform& root, std::string_view name) {
    for (Transform* child : root.Children()) {
        if (child->GetGameObject().Name() == name)
            return child;
        // Depth first: a match inside an earlier child wins over a later sibling of the same name.
        if (Transform* found = FindDescendant(*child, name))
            return found;
    }
    return nullptr;
}

// A missing root, name or rectangle gives an empty Ref, so a HUD without that button still
// initializes.
Ref<RectTransform> AreaOf(const Transform* root, std::string_view name) {
    const Transform* found = root != nullptr ? FindDescendant(*root, name) : nullptr;
    RectTransform* rect =
        found != nullptr ? found->GetGameObject().GetComponent<RectTransform>() : nullptr;
    return rect != nullptr ? Ref<RectTransform>(*rect) : Ref<RectTransform>();
}

void SetActive(const Ref<GameObject>& go, bool active) {
    if (GameObject* object = go.Get())
        object->SetActive(active);
}
} // namespace

bool MobileController::Initialize() {
    const Transform* controls = GetTransform().GetChild(0);
    _buttonJumpRT = AreaOf(controls, JUMP_BUTTON);
    _buttonFlyRT = AreaOf(controls, FLY_BUTTON);
    _joystickRT = AreaOf(controls, JOYSTICK);
    _buttonFlyUpRT = AreaOf(controls, FLY_UP_BUTTON);
    _buttonFlyDownRT = AreaOf(controls, FLY_DOWN_BUTTON);
    _quickPanelRT = AreaOf(controls, QUICK_PANEL);
    _pauseRT = AreaOf(controls, PAUSE_BUTTON);
    _changeViewRT = AreaOf(controls, CHANGE_VIEW_BUTTON);
    _openShopRT = AreaOf(controls, OPEN_SHOP_BUTTON);
    // Emptied first, so that running Initialize again does not list the same zones twice.
    _blockZoneRTs.clear();
    if (const Transform* zone =
            controls != nullptr ? FindDescendant(*controls, BLOCK_ZONE) : nullptr)
        for (const Transform* child : zone->Children())
            if (RectTransform* rect = child->GetGameObject().GetComponent<RectTransform>())
                _blockZoneRTs.emplace_back(*rect);

    SubscribeBowEvent();

    // The joystick component is taken by position, as the first child of the controls, while its
    // hit area above is found by name; the HUD's child order matters here.
    const Transform* stick = controls != nullptr ? controls->GetChild(0) : nullptr;
    MobileUIController* joystick =
        stick != nullptr ? stick->GetGameObject().GetComponent<MobileUIController>() : nullptr;
    _mobileUIController =
        joystick != nullptr ? Ref<MobileUIController>(*joystick) : Ref<MobileUIController>();
    _controlChanger = GameInstaller::Link<ChangePlayerController>();
    if (const VoxelWorld* world = VoxelWorld::Of(&GetScene())) {
        if (const GameObject* player = world->PlayerObject.Get()) {
            _player = player->GetComponent<PlayerAvatar>();
            _playerRigidbody = player->GetComponent<Rigidbody>();
        }
    }
    _isInitialized = true;
    return true;
}

void MobileController::SubscribeBowEvent() {
    _eventsHandler = GameInstaller::Link<PlayerEventsHandler>();
    // The old subscription is dropped before the handler is checked, so without a handler none to
    // an earlier one stays behind.
    _bowEvent = {};
    if (PlayerEventsHandler* handler = _eventsHandler.Get())
        _bowEvent = Subscription(handler->OnChangeBowFireStatus,
                                 [this](bool isFireStart) { ChangeBowFireStatus(isFireStart); });
}

void MobileController::OnEnable() {
    // The pointer dispatch of the Input phase runs first, so the joystick has taken this
    // frame's fingers when its axes are read here, and the controllers' Update reads the
    // result in the same frame.
    _inputPhase = Subscription(GetEngine().Phase(FramePhase::Input),
                               [this](const Time&) { UpdateInputState(); });
}

void MobileController::Start() {
    Initialize();
}

// Only the per-frame step stops here; the bow subscription lasts until OnDestroy, so the bow's
// state is still followed while disabled.
void MobileController::OnDisable() {
    _inputPhase = {};
}

void MobileController::OnDestroy() {
    _bowEvent = {};
}

PlayerController* MobileController::ActiveController() const {
    // With a changer its answer is final; the search for the first enabled controller on the
    // player's object runs only without one.
    if (const ChangePlayerController* changer = _controlChanger.Get())
        return changer->GetController();
    std::vector<PlayerController*> controllers;
    if (const PlayerAvatar* player = _player.Get())
        player->GetGameObject().GetComponents(controllers);
    for (PlayerController* c : controllers)
        if (c->IsEnabled())
            return c;
    return nullptr;
}

bool MobileController::IsThirdPerson() const {
    const ChangePlayerController* changer = _controlChanger.Get();
    // Without a changer the view counts as first person, so the jump and fly buttons leave the
    // rigidbody alone.
    return changer != nullptr && !changer->IsFPSControllerActive();
}

bool MobileController::IsFlightAllowed() const {
    const FlySaveData* fly = GameSave::FlyData.get();
    return fly != nullptr && (fly->IsTimeFlyOn || fly->IsUnlimitedFlyOn);
}

// Works only once fly mode is off: it ends flying on the active controller, gives a third-person
// body its gravity back, then presses jump.
void MobileController::JumpB() {
    if (_isFlyMode)
        return;
    if (PlayerController* controller = ActiveController())
        controller->SetFlying(false);
    if (IsThirdPerson()) {
        if (Rigidbody* body = _playerRigidbody.Get()) {
            body->UseGravity = true;
            body->SetKinematic(false);
        }
    }
    SetButton(InputButton::Jump, ButtonPress::Down, static_cast<float>(GetTime().time));
}

void MobileController::FlyB() {
    // Where the flight's timekeeper owns fly mode it has lifted the player already; a press of
    // the fly button here would reach it as a second request.
    if (_isFlyKeyLeftToFlight || !_isFlyMode || !IsFlightAllowed())
        return;
    if (PlayerController* controller = ActiveController())
        controller->SetFlying(true);
    if (IsThirdPerson()) {
        if (Rigidbody* body = _playerRigidbody.Get()) {
            // A flying body must not be pulled down; JumpB turns gravity on again.
            body->UseGravity = false;
            body->SetKinematic(false);
        }
    }
    SetButton(InputButton::Fly, ButtonPress::Down, static_cast<float>(GetTime().time));
}

void MobileController::FlyUpStart() {
    if (_isFlyMode)
        SetButton(InputButton::Up, ButtonPress::Down, static_cast<float>(GetTime().time));
}

void MobileController::FlyDownStart() {
    if (_isFlyMode)
        SetButton(InputButton::Down, ButtonPress::Down, static_cast<float>(GetTime().time));
}

void MobileController::ChangeJumpToFly() {
    SetActive(_flyDownGO, true);
    SetActive(_flyUpGO, true);
    SetActive(_flyBGO, true);
    SetActive(_jumpBGO, false);
    FlyB();
}

void MobileController::ChangeFlyToJump() {
    SetActive(_flyDownGO, false);
    SetActive(_flyUpGO, false);
    // The fly button stays visible while walking too, since it is the way back into flight.
    SetActive(_flyBGO, true);
    SetActive(_jumpBGO, true);
    JumpB();
}

void MobileController::FollowFlyMode(bool isFlyMode) {
    _isFlyMode = isFlyMode;
    SetActive(_flyDownGO, isFlyMode);
    SetActive(_flyUpGO, isFlyMode);
    SetActive(_flyBGO, true);
    SetActive(_jumpBGO, !isFlyMode);
}

void MobileController::ToggleFlyMode() {
    // Flipped before the buttons change, because FlyB and JumpB test the flag. From walking, false
    // becomes true and FlyB goes on; flipped afterwards, it would return at once and the
    // controller would never be told to fly.
    _isFlyMode = !_isFlyMode;
    if (_isFlyMode)
        ChangeJumpToFly();
    else
        ChangeFlyToJump();
}

void MobileController::OpenInventory() {
    // The window moves the quick panel into itself and shows the player when it opens.
    OnOpenInventory.Raise();
}

void MobileController::ChangeBowFireStatus(bool isFireStart) {
    _isFireBow = isFireStart;
}

} // namespace hm
