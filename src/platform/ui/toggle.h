// Toggle: an on/off switch that flips when tapped.
#pragma once

#include "platform/engine/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/widget.h"

namespace hm {

class Toggle : public Widget, public IPointerClickHandler {
public:
    // Raised with the new state whenever it changes through SetIsOn or a tap.
    UIEvent<bool> OnValueChanged;
    // Optional: enabled exactly while the toggle is on.
    Ref<Graphic> Checkmark;

    explicit Toggle(bool isOn = false) : _isOn(isOn) {}

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);

    void Awake() override;
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    void ShowCheckmark();

    bool _isOn;
};

} // namespace hm
