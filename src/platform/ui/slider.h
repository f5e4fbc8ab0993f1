// Slider: a value between a minimum and a maximum, set by dragging along the widget.
#pragma once

#include "platform/engine/ref.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/widget.h"

namespace hm {

enum class SliderDirection {
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3,
};

// The value is always inside [MinValue, MaxValue] and, with whole numbers, rounded. A press
// puts the value under the finger and dragging follows it, along the slider's own rectangle.
class Slider : public Widget, public IDragHandler {
public:
    // Raised with the new value whenever it changes.
    UIEvent<float> OnValueChanged;
    SliderDirection Direction = SliderDirection::LeftToRight;
    // Optional: the fill is stretched from the start to the value, the handle stands on it.
    Ref<RectTransform> FillRect;
    Ref<RectTransform> HandleRect;

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    bool IsWholeNumbers() const { return _wholeNumbers; }
    float Value() const { return _value; }
    // 0 at the minimum, 1 at the maximum (0 when the range is empty).
    float NormalizedValue() const;

    // Each keeps the value valid and raises OnValueChanged if that moved it. A maximum
    // below the minimum is raised to it.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool wholeNumbers);
    void SetValue(float value);
    void SetNormalizedValue(float normalized);
    void SetValueWithoutNotify(float value);

    void Awake() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    bool IsDragThresholdUsed() const override { return false; }

private:
    float Valid(float value) const;
    void Set(float value, bool notify);
    void FollowPointer(Vec2 screenPosition);
    void UpdateVisuals();

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
};

} // namespace hm
