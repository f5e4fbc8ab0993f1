// Toggle: state changes and their event.
#include "platform/ui/toggle.h"

namespace hm {

// SetIsOn and taps raise the event only on a real change, after the state is stored and the
// checkmark matches it; SetIsOnWithoutNotify stops short of the event.
void Toggle::Awake() {
    ShowCheckmark();
}

void Toggle::SetIsOn(bool isOn) {
    if (_isOn == isOn)
        return;
    SetIsOnWithoutNotify(isOn);
    OnValueChanged.Raise(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    _isOn = isOn;
    ShowCheckmark();
}

void Toggle::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (IsInteractable())
        SetIsOn(!_isOn);
}

void Toggle::ShowCheckmark() {
    if (Graphic* mark = Checkmark.Get())
        mark->SetEnabled(_isOn);
}

} // namespace hm
