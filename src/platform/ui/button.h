// Button: raises OnClick when a finger taps it.
#pragma once

#include "platform/ui/pointer_handlers.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/widget.h"

namespace hm {

class Button : public Widget, public IPointerClickHandler {
public:
    UIEvent<> OnClick;

    // What a tap does: OnClick, if the button is interactable.
    void Click();
    void OnPointerClick(const PointerEventData& eventData) override;
};

} // namespace hm
