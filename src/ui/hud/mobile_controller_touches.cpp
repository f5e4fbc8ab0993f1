// The touch dispatcher's frame: each finger by its phase becomes look, taps, holds and the
// HUD's button presses.
#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/voxel/controllers/player_controller.h"
#include "player/change_player_controller.h"
#include "ui/hud/mobile_controller.h"
#include "ui/hud/mobile_ui_controller.h"
#include "ui/ui_observer.h"
#include "worlds/world_settings.h"

namespace hm {

// Turns the frame's touches into look deltas and button states in the engine's InputState.
// UpdateInputState sets the order: lift the presses left from the last update, clear the old look,
// copy the joystick's axes, then pass each touch to TouchStep, which picks a handler by phase. The
// handlers share the ids of the look, joystick and HUD fingers, and the press time and dragged
// flag that tell taps, holds and drags apart. Hit tests go through Inside, which reads a list of
// screen rectangles taken once before the touch loop.
bool MobileController::Inside(const Ref<RectTransform>& area, Vec2 position) const {
    const RectTransform* rect = area.Get();
    if (rect == nullptr)
        return false;
    if (_isAreaCacheOn)
        for (const auto& [cached, screen] : _areaRects)
            if (cached == rect)
                return screen.Contains(position);
    return rect->ContainsScreenPoint(position);
}

// Inside finds an entry by its raw pointer, so the list is only meant for the touch loop that
// follows. An area left out of it is still tested correctly, through its live rectangle.
void MobileController::CacheAreaRects() {
    _areaRects.clear();
    auto add = [this](const Ref<RectTransform>& area) {
        if (const RectTransform* rect = area.Get())
            _areaRects.emplace_back(rect, rect->ScreenRect());
    };
    for (const Ref<RectTransform>* area :
         {&_quickPanelRT, &_pauseRT, &_changeViewRT, &_openShopRT, &_buttonFlyUpRT,
          &_buttonFlyDownRT, &_buttonJumpRT, &_buttonFlyRT, &_joystickRT})
        add(*area);
    for (const Ref<RectTransform>& zone : _blockZoneRTs)
        add(zone);
}

// The joystick's area is in the list too, so a finger on the stick counts as blocked, just like
// one on a button.
bool MobileController::IsCanTouch(Vec2 position) const {
    if (UIObserver::IsUIOpen)
        return false;
    for (const Ref<RectTransform>* area :
         {&_quickPanelRT, &_pauseRT, &_changeViewRT, &_openShopRT, &_buttonFlyUpRT,
          &_buttonFlyDownRT, &_buttonJumpRT, &_buttonFlyRT, &_joystickRT})
        if (Inside(*area, position))
            return false;
    return std::none_of(_blockZoneRTs.begin(), _blockZoneRTs.end(),
                        [&](const Ref<RectTransform>& zone) { return Inside(zone, position); });
}

void MobileController::SetButton(InputButton button, ButtonPress press, float now) {
    InputState& input = GetEngine().Input();
    switch (press) {
    case ButtonPress::Down:
        input.Press(button, now);
        break;
    case ButtonPress::Up:
        input.Release(button);
        break;
    case ButtonPress::Held:
    case ButtonPress::Idle:
        input.Button(button).press = press;
        break;
    }
    const auto index = static_cast<std::size_t>(button);
    // Only these four are marked for release on the next update. Primary, Secondary and the action
    // buttons keep their state until a handler here changes it. Any press other than Down clears
    // the mark.
    if (button == InputButton::Jump || button == InputButton::Fly || button == InputButton::Up ||
        button == InputButton::Down)
        _pressedByButton[index] = press == ButtonPress::Down;
}

void MobileController::ReleaseButtonPresses(InputState& input) {
    for (std::size_t i = 0; i < _pressedByButton.size(); ++i) {
        if (_pressedByButton[i]) {
            _pressedByButton[i] = false;
            // A button that something else has already let go is not released a second time.
            if (input.IsPressed(static_cast<InputButton>(i)))
                input.Release(static_cast<InputButton>(i));
        }
    }
}

void MobileController::TakeFlyKey(InputState& input) {
    // A fly press from the keys or a script (this dispatcher's own were just released) asks
    // what the HUD's fly button asks: fly mode, in worlds that allow flight. Passed on as it
    // is, it would lift a survival player. Where the flight's timekeeper owns fly mode, the key
    // is its to read.
    if (_isFlyKeyLeftToFlight || !input.IsDown(InputButton::Fly))
        return;
    // The press is consumed before the world is checked, so where flight is not allowed it is
    // dropped instead of staying down for others to read.
    input.Button(InputButton::Fly).press = ButtonPress::Idle;
    const WorldSettings* settings = WorldSettings::Instance();
    if (settings != nullptr && settings->Mode == GameMode::CreativeMode && IsFlightAllowed())
        ToggleFlyMode();
}

void MobileController::ZeroLook() {
    InputState& input = GetEngine().Input();
    input.lookX = input.lookY = 0.0f;
}

void MobileController::ShowCrosshair(bool visible) {
    if (ChangePlayerController* changer = _controlChanger.Get())
        changer->ChangeCrossairEnabledStatus(visible);
}

void MobileController::UpdateInputState() {
    if (!_isInitialized || UIObserver::IsUIOpen)
        return;
    InputState& input = GetEngine().Input();
    ReleaseButtonPresses(input);
    TakeFlyKey(input);
    // Look deltas are this frame's movement: what a finger turned last frame stops now.
    if (_wroteLook) {
        ZeroLook();
        _wroteLook = false;
    }
    input.focused = true;
    const MobileUIController* joystick = _mobileUIController.Get();
    const float h = joystick != nullptr ? joystick->Horizontal() : 0.0f;
    const float v = joystick != nullptr ? joystick->Vertical() : 0.0f;
    // Written only on a change, so a resting joystick leaves axes set by other sources alone. When
    // the stick goes from 1 back to 0, the zero is written once and then no more.
    if (h != _wroteHorizontal || v != _wroteVertical) {
        input.horizontal = h;
        input.vertical = v;
        _wroteHorizontal = h;
        _wroteVertical = v;
    }

    // Steps may press buttons; the list itself is the platform's and does not change here.
    const std::vector<Touch>& touches = GetEngine().Touches().touches;
    const auto now = static_cast<float>(GetTime().time);
    if (!touches.empty()) {
        // One snapshot serves every touch of this frame, so the many hit tests below need not work
        // out the rectangles again. The flag goes off after the loop, and later calls to Inside
        // read the live layout.
        CacheAreaRects();
        _isAreaCacheOn = true;
        for (const Touch& touch : touches)
            TouchStep(touch, now, static_cast<int>(touches.size()));
        _isAreaCacheOn = false;
    }
    // Ended clears this flag as well, but a canceled finger does not pass through there. An empty
    // list is the last point at which the joystick can be declared free.
    if (touches.empty())
        _isJoystickClicked = false;
}

void MobileController::TouchStep(const Touch& touch, float now, int touchCount) {
    switch (touch.phase) {
    case TouchPhase::Began:
        Began(touch, now);
        break;
    case TouchPhase::Moved:
        MovedTouch(touch);
        break;
    case TouchPhase::Stationary:
        StationaryTouch(touch, touchCount);
        break;
    case TouchPhase::Ended:
        Ended(touch, now);
        break;
    case TouchPhase::Canceled:
        ForgetHudFinger(touch.fingerId);
        break;
    }
}

bool MobileController::IsHudFinger(int fingerId) const {
    return std::find(_hudFingers.begin(), _hudFingers.end(), fingerId) != _hudFingers.end();
}

void MobileController::ForgetHudFinger(int fingerId) {
    std::erase(_hudFingers, fingerId);
}

// Gives a new finger its role: joystick, look finger on open world, or HUD finger. The later
// phases go by the role stored here, not just by where the finger is at that moment.
void MobileController::Began(const Touch& touch, float now) {
    // A finger id comes back after it lifted; what it did last time is forgotten.
    ForgetHudFinger(touch.fingerId);
    // The mark stays until the finger lifts or is canceled, so a finger that slid off a button
    // onto open world is still ignored by MovedTouch and StationaryTouch.
    if (!IsCanTouch(touch.position))
        _hudFingers.push_back(touch.fingerId);
    if (Inside(_joystickRT, touch.position)) {
        _fingerInJoystick = touch.fingerId;
        _isJoystickClicked = true;
    } else {
        _startPos = touch.position;
        if (!IsCanTouch(touch.position)) {
            ZeroLook();
            return;
        }
        // Only a finger on open world looks: one that lands on a button or a blocked zone
        // must never turn the camera when it slides off.
        _fingerInCursor = touch.fingerId;
        ShowCrosshair(true);
    }
    // A world finger passes this test. A joystick finger normally fails it, because the joystick's
    // area is itself blocked, and so it does not restart the press clock.
    if (IsCanTouch(touch.position)) {
        // Starts the clock that Ended compares with TAP_SECONDS and ActivateBrokeBlocks with
        // HOLD_SECONDS.
        _pressTime = now;
        _dragged = false;
        GetEngine().Input().screenPosition = Vec3(touch.position, 0.0f);
        if (!_isJoystickClicked)
            MoveCursor(touch);
        GetEngine().Input().Button(InputButton::Primary).pressStartTime = now;
    } else {
        ZeroLook();
    }
}

void MobileController::MovedTouch(const Touch& touch) {
    const bool isLookFinger = touch.fingerId == _fingerInCursor && _fingerInCursor != -1;
    // Measured from the landing point, not from the last frame, so a slow slide counts as well.
    // Once set, the flag stays set even if the finger comes back, and the touch can no longer be a
    // tap.
    if (isLookFinger && glm::length(touch.position - _startPos) >= DRAG_DISTANCE)
        _dragged = true;
    // The look finger is followed wherever it slides, even across a button. Another finger must be
    // over open world now and must not have begun on the joystick or the HUD.
    if (!isLookFinger && !(IsCanTouch(touch.position) && touch.fingerId != _fingerInJoystick &&
                           !IsHudFinger(touch.fingerId)))
        return;
    const auto now = static_cast<float>(GetTime().time);
    ActivateBrokeBlocks(touch, now);
    // While the joystick is in use, only the look finger may turn the camera.
    if (!_isJoystickClicked || isLookFinger)
        MoveCursor(touch);
    // Comes after ActivateBrokeBlocks, which may have raised the flag in this same call. It keeps
    // Primary down while a hold turns into a drag.
    if (_isCanBrokeBlocks && isLookFinger)
        SetButton(InputButton::Primary, ButtonPress::Down, now);
    if (IsThirdPerson())
        SetButton(InputButton::Secondary, ButtonPress::Held, now);
}

void MobileController::StationaryTouch(const Touch& touch, int touchCount) {
    if (Inside(_buttonFlyUpRT, touch.position)) {
        FlyUpStart();
    } else if (Inside(_buttonFlyDownRT, touch.position)) {
        FlyDownStart();
    } else if (IsCanTouch(touch.position) && touch.fingerId != _fingerInJoystick &&
               !IsHudFinger(touch.fingerId)) {
        // With more fingers down, another one may have set the look earlier in this loop, and a
        // resting finger must not wipe it out.
        if (touchCount == 1)
            ZeroLook();
        // Adds up resting time across taps. Ended compares the sum with TRIPLE_TAP_SECONDS, so
        // long rests break the series.
        _doublePressTime += GetTime().deltaTime;
        ActivateBrokeBlocks(touch, static_cast<float>(GetTime().time));
    }
}

void MobileController::Ended(const Touch& touch, float now) {
    if (IsThirdPerson()) {
        ShowCrosshair(false);
        ZeroLook();
    }
    // Jump and fly act on the lift and go by where the finger leaves the screen, not by where it
    // landed.
    if (Inside(_buttonJumpRT, touch.position))
        JumpB();
    if (Inside(_buttonFlyRT, touch.position))
        FlyB();
    if (_isCursorMove) {
        _isCursorMove = false;
        ShowCrosshair(false);
        ZeroLook();
    }
    // Taken before the id is cleared below, because the tap handling further down still needs the
    // answer.
    const bool wasLookFinger = touch.fingerId == _fingerInCursor && _fingerInCursor != -1;
    if (wasLookFinger) {
        ShowCrosshair(false);
        _fingerInCursor = -1;
    }
    if (touch.fingerId == _fingerInJoystick)
        _fingerInJoystick = -1;
    if (_isJoystickClicked) {
        const auto& touches = GetEngine().Touches().touches;
        // The finger being lifted is still in this frame's list, so ended and canceled touches
        // have to be passed over to see whether one remains.
        const bool anyLeft = std::any_of(touches.begin(), touches.end(), [](const Touch& t) {
            return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
        if (!anyLeft)
            _isJoystickClicked = false;
    }

    // Taps count only for a finger that was on the world: lifting a finger from a HUD button
    // must not also place a block.
    if (wasLookFinger) {
        // A short touch without a drag presses both buttons. A longer or dragged one only lets go
        // of Secondary, which MovedTouch may have held in third person.
        if (!_dragged && now - _pressTime < TAP_SECONDS) {
            SetButton(InputButton::Secondary, ButtonPress::Down, now);
            SetButton(InputButton::AlternateAction, ButtonPress::Down, now);
        } else {
            SetButton(InputButton::Secondary, ButtonPress::Up, now);
        }
        // Undragged lifts are counted while the summed resting time is short. The one that reaches
        // TRIPLE_TAP_COUNT presses Action and starts a new series; a drag or too much rest also
        // starts over and releases Action.
        if (!_dragged && _doublePressTime < TRIPLE_TAP_SECONDS) {
            if (++_count >= TRIPLE_TAP_COUNT) {
                _count = 0;
                _doublePressTime = 0.0f;
                SetButton(InputButton::Action, ButtonPress::Down, now);
            }
        } else {
            _count = 0;
            _doublePressTime = 0.0f;
            SetButton(InputButton::Action, ButtonPress::Up, now);
        }
    }
    ForgetHudFinger(touch.fingerId);
    if (GetEngine().Input().Button(InputButton::Primary).press != ButtonPress::Idle)
        SetButton(InputButton::Primary, ButtonPress::Up, now);
    _isCanBrokeBlocks = false;
}

void MobileController::MoveCursor(const Touch& touch) {
    _isCursorMove = true;
    InputState& input = GetEngine().Input();
    input.screenPosition = Vec3(touch.position, 0.0f);
    // Takes the threshold off each axis separately, so turning starts from zero and not with a
    // jump. With a threshold of 2, a delta of 5 gives 3, -5 gives -3, and 1 gives 0; max and min
    // keep the sign from flipping.
    auto reduce = [this](float d) {
        if (d > 0.0f)
            return std::max(0.0f, d - _dragThreshold);
        if (d < 0.0f)
            return std::min(0.0f, d + _dragThreshold);
        return 0.0f;
    };
    input.lookX = reduce(touch.deltaPosition.x) * _rotationSpeed;
    input.lookY = reduce(touch.deltaPosition.y) * _rotationSpeed;
    // Tells the next UpdateInputState that this look is ours to clear. Look values from other
    // sources are not cleared there.
    _wroteLook = true;
}

void MobileController::ActivateBrokeBlocks(const Touch& touch, float now) {
    const bool isLookFinger = touch.fingerId == _fingerInCursor && _fingerInCursor != -1;
    if (isLookFinger && !_isFireBow)
        ShowCrosshair(true);
    // A finger that has stayed near its landing point long enough starts breaking. The flag then
    // outlasts a later drag and is dropped in Ended.
    if (!_dragged && now - _pressTime > HOLD_SECONDS) {
        _isCanBrokeBlocks = true;
        SetButton(InputButton::Primary, ButtonPress::Down, now);
    }
    // Once the finger has dragged, the branch above no longer fires; in third person this one
    // keeps Primary down for the look finger.
    if (_isCanBrokeBlocks && IsThirdPerson() && isLookFinger)
        SetButton(InputButton::Primary, ButtonPress::Down, now);
}

} // namespace hm
