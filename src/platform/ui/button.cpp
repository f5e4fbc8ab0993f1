// Button: a tap becomes OnClick.
#include "platform/ui/button.h"

namespace hm {

void Button::Click() {
    if (IsInteractable())
        OnClick.Raise();
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    Click();
}

} // namespace hm
