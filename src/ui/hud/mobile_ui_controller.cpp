// The joystick widget: one finger holds the stick, which is kept within its travel and glides
// back to the centre when released.
#include "ui/hud/mobile_ui_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/canvas.h"
#include "ui/hud/mobile_controller_utils.h"
#include "ui/ui_observer.h"

namespace hm {

namespace {
// Runs the stick from pointer events and a frame update. OnPointerDown claims it for one pointer
// id, OnDrag puts it under that touch within radio(), and OnPointerUp frees it so that Update
// springs it back to the centre. Axis reads the stick's actual position, so a released stick still
// reports a push until the glide brings it into the dead band. Scale and colour changes are
// started by the handlers and advanced by StepAnimations.
constexpr float START_FADE_SECONDS = 0.1f;

Vec3 ToVec3(Vec2 v) {
    return {v.x, v.y, 0.0f};
}
} // namespace

Vec3 SmoothDampTowards(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
    // The usual closed-form approximation of a critically damped spring: stable for any frame
    // time and never overshooting the target.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it. With smoothTime 0.5 and dt 0.1, omega is 4, x is
    // 0.4 and decay about 0.670. A stick at rest 10 units from the target then moves to (10 + 4) *
    // 0.670, about 9.38, and its velocity becomes about -10.7.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = current - target;
    const Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    Vec3 result = target + (change + temp) * decay;
    // The dot product is positive when the result lies beyond the target as seen from the start.
    // The step then ends exactly on the target, and the velocity comes out as zero.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = (result - target) / std::max(dt, 1e-6f);
    }
    return result;
}

void MobileUIController::Deactivate(const char* message) {
    Log::Error(message);
    SetEnabled(false);
}

void MobileUIController::Start() {
    if (_stickRect.IsEmpty()) {
        Deactivate("Please add the stick for joystick work!.");
        return;
    }
    Canvas* canvas = RectTransform::RootCanvasOf(GetGameObject());
    // With no root canvas found from this object, the search climbs to the topmost parent and
    // looks down through its children.
    if (canvas == nullptr) {
        Transform* root = &GetTransform();
        while (root->Parent() != nullptr)
            root = root->Parent();
        canvas = root->GetGameObject().GetComponentInChildren<Canvas>(true);
    }
    if (canvas == nullptr) {
        Deactivate("Required at lest one canvas for joystick work.!");
        return;
    }
    _canvas = *canvas;
    if (const RectTransform* centre = _centerReference.Get())
        _deathArea = ToVec3(centre->Position());
    // The centre's distance from the origin at start, which radio() later compares with the
    // current one.
    _diff = glm::length(_deathArea);
    _pressScaleVector = Vec3(_onPressScale);
    // Without a background image the stick's image is not looked up either, so neither of them
    // fades.
    if (Image* back = GetComponent<Image>()) {
        _backImage = *back;
        _stickImage = _stickRect->GetGameObject().GetComponent<Image>();
        CrossFade(_normalColor, START_FADE_SECONDS);
    }
}

float MobileUIController::radio() const {
    const RectTransform* centre = _centerReference.Get();
    const float now = centre != nullptr ? glm::length(ToVec3(centre->Position())) : _diff;
    // With _radio 5 the reach is 25. If the centre was 500 from the origin at start and is now 510
    // away, it becomes 35. Only the change in distance counts, so a move that keeps the distance
    // adds nothing.
    return _radio * 5.0f + std::abs(_diff - now);
}

int MobileUIController::GetTouchID() const {
    const auto& touches = GetEngine().Touches().touches;
    // A finger's index may shift as others come and go, so it is looked up by id each time.
    for (std::size_t i = 0; i < touches.size(); ++i)
        if (touches[i].fingerId == _lastId)
            return static_cast<int>(i);
    return -1;
}

Vec3 MobileUIController::StickPosition() const {
    const RectTransform* stick = _stickRect.Get();
    return stick != nullptr ? ToVec3(stick->Position()) : Vec3(0.0f);
}

Vec3 MobileUIController::StickScale() const {
    const RectTransform* stick = _stickRect.Get();
    return stick != nullptr ? stick->GetTransform().LocalScale() : Vec3(1.0f);
}

void MobileUIController::SetStickPosition(Vec3 position) {
    if (RectTransform* stick = _stickRect.Get())
        stick->SetPosition({position.x, position.y});
}

float MobileUIController::Axis(int axis) const {
    // Written as a negation so that a NaN radius is turned away along with zero and negative ones,
    // before the division.
    if (_stickRect.IsEmpty() || !(_radio > 0.0f))
        return 0.0f;
    // With _radio 5, a stick 4 to the right gives 0.8 and reads as 0, while one 20 to the right
    // gives 4 and is clamped to 1.
    const float offset = (StickPosition()[axis] - _deathArea[axis]) / _radio;
    if (std::abs(offset) <= 1.0f)
        return 0.0f;
    return std::clamp(offset, -1.0f, 1.0f);
}

void MobileUIController::Update() {
    const float dt = GetTime().deltaTime;
    // Comes before the early returns, so a fade or scaling already under way finishes even while a
    // UI is open.
    StepAnimations(dt);
    const RectTransform* centre = _centerReference.Get();
    if (UIObserver::IsUIOpen || centre == nullptr)
        return;
    _deathArea = ToVec3(centre->Position());
    if (!_isFree)
        return;
    const Vec3 at =
        SmoothDampTowards(StickPosition(), _deathArea, _currentVelocity, smoothTime(), dt);
    // The spring only creeps closer and closer, so the last bit is snapped to end the glide.
    if (glm::length(at - _deathArea) < REST_DISTANCE) {
        SetStickPosition(_deathArea);
        _isFree = false;
    } else {
        SetStickPosition(at);
    }
}

void MobileUIController::OnPointerDown(const PointerEventData& eventData) {
    if (UIObserver::IsUIOpen || _lastId != NO_POINTER)
        return;
    // Must be set before OnDrag is called, which refuses any pointer but the holder. That call
    // brings the stick under the finger at once, without waiting for a movement.
    _lastId = eventData.PointerId;
    ScaleJoysctick(true);
    OnDrag(eventData);
    CrossFade(_pressColor, _duration);
}

void MobileUIController::OnDrag(const PointerEventData& eventData) {
    if (UIObserver::IsUIOpen || eventData.PointerId != _lastId)
        return;
    // Stops a running glide even when no touch matches the pointer; otherwise Update would go on
    // pulling the stick home.
    _isFree = false;
    const int index = GetTouchID();
    if (index < 0)
        return;
    Vec3 p = MobileControllerUtils::TouchPosition(_canvas.Get(), index);
    const Vec3 centre = _deathArea;
    const float reach = radio();
    const Vec2 away{p.x - centre.x, p.y - centre.y};
    // Pulls a far touch back onto the circle. With the centre at (0, 0) and a reach of 25, a touch
    // at (30, 40) is 50 away and lands at (15, 20). The second test keeps a zero vector from being
    // normalized when the reach is 0.
    if (glm::length(away) >= reach && glm::length(away) > 0.0f)
        p = centre + Vec3(glm::normalize(away) * reach, 0.0f);
    SetStickPosition(p);
}

void MobileUIController::OnPointerUp(const PointerEventData& eventData) {
    // Only the holder's lift frees the stick: a second finger that landed on the widget (and
    // was refused) would otherwise send it home under the first one.
    if (UIObserver::IsUIOpen || eventData.PointerId != _lastId)
        return;
    _isFree = true;
    _currentVelocity = Vec3(0.0f);
    _lastId = NO_POINTER;
    ScaleJoysctick(false);
    CrossFade(_normalColor, _duration);
}

// Unlike OnPointerUp, this checks neither the open UI nor the pointer id, so it frees the stick
// whoever holds it.
void MobileUIController::SetToDefault() {
    _isFree = true;
    _currentVelocity = Vec3(0.0f);
    _lastId = NO_POINTER;
    ScaleJoysctick(false);
    CrossFade(_normalColor, _duration);
    // An overlay canvas's own place is the middle of the screen.
    if (const Canvas* canvas = _canvas.Get()) {
        const Rect screen = canvas->RootFrame().ScreenRect();
        SetStickPosition({screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f, 0.0f});
    }
}

void MobileUIController::ScaleJoysctick(bool increase) {
    // A new scale replaces the running one, as the widget's routines are stopped first.
    _isScaling = true;
    _scaleTarget = increase ? _pressScaleVector : Vec3(1.0f);
    _scaleTime = 0.0f;
}

void MobileUIController::CrossFade(Color to, float seconds) {
    // Starts from the tint shown now, so a fade that interrupts another goes on without a jump in
    // colour.
    _fadeFromStick = _stickImage.IsEmpty() ? to : _stickImage->Tint;
    _fadeFromBack = _backImage.IsEmpty() ? to : _backImage->Tint;
    _fadeTo = to;
    _fadeTime = 0.0f;
    _fadeDuration = seconds;
    _isFading = !_stickImage.IsEmpty() || !_backImage.IsEmpty();
}

void MobileUIController::StepAnimations(float dt) {
    if (_isScaling) {
        if (_scaleTime < _duration) {
            if (RectTransform* stick = _stickRect.Get()) {
                Transform& t = stick->GetTransform();
                const Vec3 current = t.LocalScale();
                // The factor applies to the gap that is left, not to the whole way, so the scale
                // closes in faster than a linear blend. With a duration of 1, the step at time 0.5
                // covers half of what remains.
                t.SetLocalScale(current +
                                (_scaleTarget - current) * Clamp01(_scaleTime / _duration));
            }
            _scaleTime += dt;
        } else {
            _isScaling = false;
        }
    }
    if (_isFading) {
        _fadeTime += dt;
        // A zero duration goes straight to the final colour and avoids the division.
        const float t = _fadeDuration > 0.0f ? Clamp01(_fadeTime / _fadeDuration) : 1.0f;
        if (Image* stick = _stickImage.Get())
            stick->Tint = LerpColor(_fadeFromStick, _fadeTo, t);
        if (Image* back = _backImage.Get())
            back->Tint = LerpColor(_fadeFromBack, _fadeTo, t);
        _isFading = t < 1.0f;
    }
}

} // namespace hm
