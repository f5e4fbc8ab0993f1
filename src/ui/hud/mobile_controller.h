// MobileController: the world scene's touch dispatcher. Each frame it turns the screen's
// touches into the input state the character controllers read — the joystick's axes, the look
// finger's deltas and position, and the logical buttons from taps, holds, triple taps and the
// HUD's jump and fly buttons.
//
// Split by concern: mobile_controller.cpp (set-up, the HUD buttons, fly mode),
// mobile_controller_touches.cpp (the per-frame touch steps).
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_state.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/rect_transform.h"
#include "platform/voxel/avatar/player_avatar.h"

namespace hm {

class ChangePlayerController;
class MobileUIController;
class PlayerEventsHandler;
class PlayerController;

class MobileController : public Component {
public:
    // Hit-area children under the first child, by the names the HUD gives them.
    static constexpr std::string_view JUMP_BUTTON = "JumpB";
    static constexpr std::string_view FLY_BUTTON = "FlyB";
    static constexpr std::string_view JOYSTICK = "JoistickBackGround";
    static constexpr std::string_view FLY_UP_BUTTON = "FlyUpB";
    static constexpr std::string_view FLY_DOWN_BUTTON = "FlyDownB";
    static constexpr std::string_view QUICK_PANEL = "QuickInventoryPanel";
    static constexpr std::string_view PAUSE_BUTTON = "PauseB";
    static constexpr std::string_view CHANGE_VIEW_BUTTON = "ChangeViewB";
    static constexpr std::string_view OPEN_SHOP_BUTTON = "OpenShopB";
    static constexpr std::string_view BLOCK_ZONE = "BlockZone";

    // A look finger that travelled this far from where it went down is a drag, not a tap.
    static constexpr float DRAG_DISTANCE = 15.0f;
    // Shorter presses that did not drag are taps (use or place).
    static constexpr float TAP_SECONDS = 0.25f;
    // A still finger starts hitting after this long.
    static constexpr float HOLD_SECONDS = 0.5f;
    // Stationary time the three taps of a triple tap may use between them.
    static constexpr float TRIPLE_TAP_SECONDS = 0.5f;
    static constexpr int TRIPLE_TAP_COUNT = 3;

    // ---- scene values ----
    // Per-frame look dead band in pixels, and the look delta per pixel beyond it.
    float _dragThreshold = 10.0f;
    float _rotationSpeed = 0.1f;
    Ref<GameObject> _flyDownGO;
    Ref<GameObject> _flyUpGO;
    Ref<GameObject> _flyBGO;
    Ref<GameObject> _jumpBGO;
    Ref<RectTransform> _quickPanelTransform;
    Ref<GameObject> _quickPanel;

    // Raised by OpenInventory: the inventory window opens itself on it.
    Event<> OnOpenInventory;

    // Finds the hit areas, the joystick and the collaborators. Always true.
    bool Initialize();
    // One frame of touches into the engine's input state.
    void UpdateInputState();
    // Whether a touch here may look, tap or hold on the world: on no HUD button, not on the
    // joystick, in no blocked zone, and no window open.
    bool IsCanTouch(Vec2 position) const;

    // ---- the HUD buttons ----
    void JumpB();
    void FlyB();
    void FlyUpStart();
    void FlyDownStart();
    void OpenInventory();

    // ---- fly mode (switched by the flight handler) ----
    void SetFlyMode(bool isFlyMode) { _isFlyMode = isFlyMode; }
    bool GetFlyMode() const { return _isFlyMode; }
    void ChangeJumpToFly();
    // Shows the buttons of fly mode or of walking after the flight's timekeeper switched it;
    // presses nothing, since the character is already flying or landed.
    void FollowFlyMode(bool isFlyMode);
    // Set where a flight timekeeper owns fly mode: the fly key is then left to it.
    void LeaveFlyKeyToFlight() { _isFlyKeyLeftToFlight = true; }
    void ChangeFlyToJump();
    // Flips fly mode and switches the buttons to match, as the fly button's handler does.
    void ToggleFlyMode();

    // The bow is drawn (true) or released: the look finger keeps its crosshair hidden.
    void ChangeBowFireStatus(bool isFireStart);

    // ---- read by the dump and tests ----
    MobileUIController* Joystick() const { return _mobileUIController.Get(); }
    int JoystickFinger() const { return _fingerInJoystick; }
    int LookFinger() const { return _fingerInCursor; }
    bool IsDragged() const { return _dragged; }
    bool IsCanBrokeBlocks() const { return _isCanBrokeBlocks; }
    int TapCount() const { return _count; }
    bool IsFireBow() const { return _isFireBow; }
    const std::vector<Ref<RectTransform>>& BlockZones() const { return _blockZoneRTs; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // mobile_controller_touches.cpp
    void TouchStep(const Touch& touch, float now, int touchCount);
    void Began(const Touch& touch, float now);
    void MovedTouch(const Touch& touch);
    void StationaryTouch(const Touch& touch, int touchCount);
    void Ended(const Touch& touch, float now);
    void MoveCursor(const Touch& touch);
    void ActivateBrokeBlocks(const Touch& touch, float now);
    void ReleaseButtonPresses(InputState& input);
    void TakeFlyKey(InputState& input);
    void ZeroLook();
    void ShowCrosshair(bool visible);
    bool IsThirdPerson() const;
    void SetButton(InputButton button, ButtonPress press, float now);
    bool Inside(const Ref<RectTransform>& area, Vec2 position) const;
    void CacheAreaRects();

    PlayerController* ActiveController() const;
    void SubscribeBowEvent();
    bool IsFlightAllowed() const;

    Ref<RectTransform> _buttonJumpRT;
    Ref<RectTransform> _buttonFlyRT;
    Ref<RectTransform> _joystickRT;
    Ref<RectTransform> _buttonFlyDownRT;
    Ref<RectTransform> _buttonFlyUpRT;
    Ref<RectTransform> _quickPanelRT;
    Ref<RectTransform> _pauseRT;
    Ref<RectTransform> _changeViewRT;
    Ref<RectTransform> _openShopRT;
    std::vector<Ref<RectTransform>> _blockZoneRTs;

    Ref<MobileUIController> _mobileUIController;
    Ref<ChangePlayerController> _controlChanger;
    Ref<PlayerAvatar> _player;
    Ref<PlayerEventsHandler> _eventsHandler;
    Ref<Rigidbody> _playerRigidbody;

    Vec2 _startPos{0.0f};
    bool _isCursorMove = false;
    bool _dragged = false;
    bool _isJoystickClicked = false;
    bool _isCanBrokeBlocks = false;
    bool _isFlyMode = false;
    bool _isFlyKeyLeftToFlight = false;
    int _count = 0;
    int _fingerInJoystick = -1;
    int _fingerInCursor = -1;
    float _pressTime = 0.0f;
    float _doublePressTime = 0.0f;
    bool _isFireBow = false;

    // Fingers that went down on a button, the joystick or a blocked zone: sliding off onto the
    // world later must not turn the camera or start hitting.
    std::vector<int> _hudFingers;
    bool IsHudFinger(int fingerId) const;
    void ForgetHudFinger(int fingerId);

    // The hit areas' screen rectangles, laid out once per update: nothing a touch step does
    // moves the HUD, and each touch tests them several times.
    std::vector<std::pair<const RectTransform*, Rect>> _areaRects;
    bool _isAreaCacheOn = false;

    bool _isInitialized = false;
    // What this dispatcher last wrote, so that a keyboard's or script's axes and look are
    // not overwritten in frames where no finger changes them.
    float _wroteHorizontal = 0.0f;
    float _wroteVertical = 0.0f;
    bool _wroteLook = false;
    // The HUD's jump, fly, fly-up and fly-down presses last one frame past the last press, so
    // a finger leaving the fly-up button stops the climb.
    std::array<bool, InputState::BUTTON_COUNT> _pressedByButton{};
    Subscription _inputPhase;
    Subscription _bowEvent;
};

} // namespace hm
