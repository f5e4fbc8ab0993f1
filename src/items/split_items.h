// SplitItems: the splitter that shows above a held stack and counts from nothing up to the
// whole stack while the finger stays down; the count at release is the portion to move.
#pragma once

#include <optional>

#include "items/operations_for_items.h"
#include "items/slot_id.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/tween/tween.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hm {

class SplitItems : public Component {
public:
    // Counting a stack of more than 3 takes this long; 2 or 3 units take TIME_QUICK_SPLIT.
    static constexpr float TIME_TO_COMPLETE_SPLIT = 3.0f;
    static constexpr float TIME_QUICK_SPLIT = 1.0f;
    // How far above the finger the splitter stands, in canvas units, so the finger hides
    // none of it.
    static constexpr float RAISE_ABOVE_FINGER = 70.0f;

    // The slider shows the count against the stack; the text shows the whole units. With
    // `operations` the splitter belongs to the pick it started on and hides when that ends.
    SplitItems(Ref<Slider> slider, Ref<Text> count, Ref<OperationsForItems> operations = {})
        : _slider(slider), _count(count), _operations(operations) {}

    void LateUpdate() override;
    void OnDisable() override;

    // Puts the splitter's centre RAISE_ABOVE_FINGER units above a screen point, moved in as
    // far as it takes to stay within its parent's rectangle.
    void SetPosition(Vec2 fingerOnScreen);
    // Shows the splitter and counts from 0 to `maxValue`; a stack of 1 shows 1 at once.
    void StartSplit(float maxValue);
    // Stops the count where it is; the splitter stays up to show the chosen portion.
    void StopChangeSlider();
    // Stops the count and hides the splitter.
    void Hide();
    // The count in whole units.
    int GetSplitCount() const { return static_cast<int>(_value); }
    float Value() const { return _value; }
    float MaxValue() const { return _max; }
    bool IsCounting() const;
    bool IsShown() const;

private:
    void Show(float value);

    Ref<Slider> _slider;
    Ref<Text> _count;
    Ref<OperationsForItems> _operations;
    std::optional<SlotId> _pick;
    float _value = 0.0f;
    float _max = 0.0f;
    Tween _animation;
};

} // namespace hm
