// CustomToggle: follows the toggle on its object.
#include "ui/custom_toggle.h"

namespace hm {

void CustomToggle::Start() {
    _togle = GetComponent<Toggle>();
    Toggle* toggle = _togle.Get();
    if (!toggle)
        return;
    UpdateTogleGraphics(toggle->IsOn());
    _listening = toggle->OnValueChanged.Subscribe([this](bool isOn) { UpdateToggle(isOn); });
}

void CustomToggle::OnDestroy() {
    // The toggle may go first; a Ref tells whether there is still an event to leave.
    if (Toggle* toggle = _togle.Get())
        toggle->OnValueChanged.Unsubscribe(_listening);
}

void CustomToggle::UpdateToggle(bool toggle) {
    UpdateTogleGraphics(toggle);
    OnToggleValueChanged.Raise(toggle);
}

void CustomToggle::UpdateTogleGraphics(bool toggle) {
    if (Image* off = DisableImage.Get())
        off->SetEnabled(!toggle);
    if (Image* on = EnableImage.Get())
        on->SetEnabled(toggle);
}

} // namespace hm
