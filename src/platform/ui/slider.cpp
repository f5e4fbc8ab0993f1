// Slider: keeping the value valid, pointer mapping and the fill and handle.
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace hm {

namespace {
// Each setter ends in Set, which makes the value valid, stores it, moves the fill and handle and
// then raises the event if the value changed and notice is wanted. A press or drag takes the same
// path: FollowPointer turns the screen position into a fraction of the slider's own rectangle and
// hands it to SetNormalizedValue. Direction is applied twice, once when reading the pointer and
// once when drawing, and both must agree for the handle to stay under the finger.
bool IsHorizontal(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft;
}
bool IsReversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
} // namespace

float Slider::NormalizedValue() const {
    const float range = _maxValue - _minValue;
    return range > 0.0f ? (_value - _minValue) / range : 0.0f;
}

float Slider::Valid(float value) const {
    // NaN fails every comparison, so it would pass through the clamp and then differ from itself
    // in Set, counting as a change on every call.
    if (std::isnan(value))
        value = _minValue;
    value = std::clamp(value, _minValue, _maxValue);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    const float valid = Valid(value);
    const bool changed = valid != _value;
    _value = valid;
    // Runs even when the value is unchanged, because a moved limit alone shifts the normalized
    // position. Storing and drawing come before the event, so listeners see the finished state.
    UpdateVisuals();
    if (changed && notify)
        OnValueChanged.Raise(_value);
}

void Slider::SetMinValue(float value) {
    if (!std::isfinite(value))
        return;
    _minValue = value;
    // Raising the minimum past the maximum takes the maximum along, since std::clamp needs ordered
    // limits. With 0 to 1, a minimum of 3 gives 3 to 3 and the value becomes 3.
    _maxValue = std::max(_maxValue, _minValue);
    Set(_value, true);
}

void Slider::SetMaxValue(float value) {
    if (!std::isfinite(value))
        return;
    _maxValue = std::max(value, _minValue);
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    _wholeNumbers = wholeNumbers;
    Set(_value, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetNormalizedValue(float normalized) {
    Set(Lerp(_minValue, _maxValue, std::isnan(normalized) ? 0.0f : Clamp01(normalized)), true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Awake() {
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Widget::OnPointerDown(eventData);
    if (IsInteractable())
        FollowPointer(eventData.Position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (IsInteractable())
        FollowPointer(eventData.Position);
}

void Slider::FollowPointer(Vec2 screenPosition) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect)
        return;
    const Rect area = rect->ScreenRect();
    const bool horizontal = IsHorizontal(Direction);
    const float length = horizontal ? area.width : area.height;
    if (length <= 0.0f)
        return;
    float t =
        horizontal ? (screenPosition.x - area.x) / length : (screenPosition.y - area.y) / length;
    t = Clamp01(t);
    // With RightToLeft, an area starting at x 100 and 200 wide, a pointer at 150 gives t = 0.25
    // and so the normalized value 0.75.
    SetNormalizedValue(IsReversed(Direction) ? 1.0f - t : t);
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = IsHorizontal(Direction) ? 0 : 1;
    const bool reversed = IsReversed(Direction);
    if (RectTransform* fill = FillRect.Get()) {
        // A reversed fill grows from the far end: at n = 0.25 it spans the anchors 0.75 to 1.
        fill->AnchorMin[axis] = reversed ? 1.0f - n : 0.0f;
        fill->AnchorMax[axis] = reversed ? 1.0f : n;
    }
    if (RectTransform* handle = HandleRect.Get()) {
        const float at = reversed ? 1.0f - n : n;
        handle->AnchorMin[axis] = at;
        handle->AnchorMax[axis] = at;
    }
}

} // namespace hm
