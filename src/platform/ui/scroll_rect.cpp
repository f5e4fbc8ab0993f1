// ScrollRect: sizes, position and content placement, dragging, passing drags on, the glide.
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace hm {

namespace {
// NaN needs its own test, because every comparison with it is false and std::max would hand it
// back.
float Size(float v) {
    return std::isnan(v) ? 0.0f : std::max(v, 0.0f);
}
float Unit(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
// The glide stops below this speed, in normalized units per second.
constexpr float MIN_GLIDE_SPEED = 1e-3f;
} // namespace

RectTransform* ScrollRect::ViewportRect() const {
    if (RectTransform* viewport = Viewport.Get())
        return viewport;
    return GetComponent<RectTransform>();
}

// Falls back to the stored size under the same condition as ViewportSize, so ScrollableSize does
// not subtract a measured size from a stored one.
Vec2 ScrollRect::ContentSize() const {
    const RectTransform* content = Content.Get();
    const RectTransform* viewport = ViewportRect();
    if (!content || !viewport)
        return _contentSize;
    // Measured in viewport units, so a scaled content row still scrolls by what it covers.
    const Rect screen = content->ScreenRect();
    // Content covering 600 pixels under a viewport scale of 2 counts as 300 units. The absolute
    // value keeps a mirrored viewport from giving a negative size, and a zero scale gives 0.
    const Vec2 scale = viewport->Frame().Scale;
    return {Size(scale.x != 0.0f ? screen.width / std::abs(scale.x) : 0.0f),
            Size(scale.y != 0.0f ? screen.height / std::abs(scale.y) : 0.0f)};
}

// The stored size is read only while the content or viewport rectangle is absent. Setting it
// neither moves the content nor raises OnValueChanged.
void ScrollRect::SetContentSize(Vec2 size) {
    _contentSize = {Size(size.x), Size(size.y)};
}

Vec2 ScrollRect::ViewportSize() const {
    const RectTransform* viewport = ViewportRect();
    if (!Content.Get() || !viewport)
        return _viewportSize;
    const Vec2 size = viewport->Size();
    return {Size(size.x), Size(size.y)};
}

void ScrollRect::SetViewportSize(Vec2 size) {
    _viewportSize = {Size(size.x), Size(size.y)};
}

// Content 500 high in a viewport 300 high can move by 200; content 200 high gives 0.
Vec2 ScrollRect::ScrollableSize() const {
    const Vec2 content = ContentSize();
    const Vec2 viewport = ViewportSize();
    return {std::max(content.x - viewport.x, 0.0f), std::max(content.y - viewport.y, 0.0f)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    MoveTo({Unit(position.x), Unit(position.y)});
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    MoveTo({Unit(value), _normalizedPosition.y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    MoveTo({_normalizedPosition.x, Unit(value)});
}

void ScrollRect::MoveTo(Vec2 position) {
    // Clamping comes before the comparison, so pushing further against an end is no change and
    // raises nothing.
    position = {Unit(position.x), Unit(position.y)};
    const bool changed = position != _normalizedPosition;
    _normalizedPosition = position;
    PlaceContent();
    // Raised last, so a handler that reads the view, or moves it again, finds the position stored
    // and the content already placed.
    if (changed)
        OnValueChanged.Raise(_normalizedPosition);
}

void ScrollRect::PlaceContent() {
    RectTransform* content = Content.Get();
    const RectTransform* viewport = ViewportRect();
    if (!content || !viewport)
        return;
    const Rect view = viewport->ScreenRect();
    const Rect current = content->ScreenRect();
    const Vec2 scale = viewport->Frame().Scale;
    const Vec2 scrollable = ScrollableSize();
    // An axis that fits is pinned to the left or top only for placement. The stored position is
    // kept and applies again if the content outgrows the viewport.
    const Vec2 at{scrollable.x > 0.0f ? _normalizedPosition.x : 0.0f,
                  scrollable.y > 0.0f ? _normalizedPosition.y : 1.0f};
    // Where the content's minimum corner must be, in screen pixels.
    const Vec2 wanted{view.x + (view.width - current.width) * at.x,
                      view.y + (view.height - current.height) * at.y};
    // For a view at y = 0, 300 high, and content 500 high, position 1 wants the content's bottom
    // at -200, which lines up both tops at 300; position 0 wants it at 0.
    const Vec2 shift = wanted - Vec2(current.x, current.y);
    if (shift == Vec2(0.0f) || scale.x == 0.0f || scale.y == 0.0f)
        return;
    // Moving the pivot by the shift carries the whole rectangle along and leaves its size and
    // anchors alone.
    content->SetPosition(content->Position() + shift);
}

void ScrollRect::LateUpdate() {
    if (!_isDragging && Inertia && _velocity != Vec2(0.0f)) {
        // Unscaled time, so the game's time scale does not slow or stop the glide.
        const float dt = GetTime().unscaledDeltaTime;
        // May run past 0..1. The loop below needs the unclamped value to notice an end, and MoveTo
        // clamps it afterwards.
        Vec2 position = _normalizedPosition + _velocity * dt;
        for (int axis = 0; axis < 2; ++axis) {
            // Hitting an end stops the glide on that axis instead of bouncing.
            if (position[axis] <= 0.0f || position[axis] >= 1.0f)
                _velocity[axis] = 0.0f;
        }
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, one
        // second leaves 13.5% of the speed, whether taken as one step or as two half-second steps
        // of about 0.367 each.
        _velocity *= std::pow(std::clamp(DecelerationRate, 0.0f, 1.0f), dt);
        if (std::abs(_velocity.x) < MIN_GLIDE_SPEED && std::abs(_velocity.y) < MIN_GLIDE_SPEED)
            _velocity = Vec2(0.0f);
        MoveTo(position);
    } else {
        // Content that grew or shrank since the last frame is put back where the position says.
        PlaceContent();
    }
}

// Forgets the gesture and the glide, so a view that is enabled again starts at rest.
void ScrollRect::OnDisable() {
    _isDragging = false;
    _velocity = Vec2(0.0f);
    _passedDragTarget.Reset();
}

// Touching a gliding view stops it, even if no drag follows.
void ScrollRect::OnPointerDown(const PointerEventData& /*eventData*/) {
    StopMovement();
}

// A tie counts as this view's own drag. With both axes off the answer is false, and every drag
// goes to a handler above.
bool ScrollRect::IsUsingDrag(Vec2 movement) const {
    if (Horizontal && Vertical)
        return true;
    if (Horizontal)
        return std::abs(movement.x) >= std::abs(movement.y);
    if (Vertical)
        return std::abs(movement.y) >= std::abs(movement.x);
    return false;
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    _passedDragTarget.Reset();
    if (!IsActiveAndEnabled())
        return;
    // Judged once per gesture, on the whole movement since the press; OnDrag and OnEndDrag then
    // follow this choice.
    if (!IsUsingDrag(eventData.Position - eventData.PressPosition)) {
        _passedDragTarget = SendToParentHandler<IBeginDragHandler>(
            *this, [&](IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
        return;
    }
    _isDragging = true;
    _velocity = Vec2(0.0f);
    // Measured from where the drag began, not from the press, so the distance spent on the drag
    // threshold does not make the content jump.
    _dragStartPointer = eventData.Position;
    _dragStartPosition = _normalizedPosition;
    _lastDragPosition = _normalizedPosition;
    _lastDragTime = GetTime().unscaledTime;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (GameObject* passed = _passedDragTarget.Get()) {
        SendToHandlers<IDragHandler>(*passed, [&](IDragHandler& h) { h.OnDrag(eventData); });
        return;
    }
    const RectTransform* viewport = ViewportRect();
    if (!_isDragging || !viewport)
        return;
    const Vec2 scale = viewport->Frame().Scale;
    const Vec2 scrollable = ScrollableSize();
    // Taken from the start of the drag rather than summed per event, so clamping at an end builds
    // up no error. With scale 2 and 200 units scrollable, a finger 100 pixels up lowers y by 100 /
    // 2 / 200 = 0.25.
    const Vec2 moved = eventData.Position - _dragStartPointer;
    Vec2 position = _normalizedPosition;
    // Dragging the finger up or right carries the content with it, towards lower positions.
    if (Horizontal && scrollable.x > 0.0f && scale.x != 0.0f)
        position.x = _dragStartPosition.x - moved.x / scale.x / scrollable.x;
    if (Vertical && scrollable.y > 0.0f && scale.y != 0.0f)
        position.y = _dragStartPosition.y - moved.y / scale.y / scrollable.y;
    MoveTo(position);

    const double now = GetTime().unscaledTime;
    // A second event at the same time would divide by zero. It is skipped without touching the
    // last sample, so its movement counts in the next one.
    if (now > _lastDragTime) {
        // Uses the clamped position, so pulling against an end adds no speed. From rest, a move of
        // 0.1 in 0.02 s is 5 per second, stored as 2.5.
        const Vec2 instant =
            (_normalizedPosition - _lastDragPosition) / static_cast<float>(now - _lastDragTime);
        // Smoothed, so one uneven frame does not decide the glide.
        _velocity = 0.5f * (_velocity + instant);
        _lastDragTime = now;
        _lastDragPosition = _normalizedPosition;
    }
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
    if (GameObject* passed = _passedDragTarget.Get()) {
        SendToHandlers<IEndDragHandler>(*passed,
                                        [&](IEndDragHandler& h) { h.OnEndDrag(eventData); });
        _passedDragTarget.Reset();
        return;
    }
    // From here LateUpdate takes over and glides with the velocity left by the last OnDrag.
    _isDragging = false;
    if (!Inertia)
        _velocity = Vec2(0.0f);
}

} // namespace hm
