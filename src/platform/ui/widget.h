// Widget: the base of the interface controls a finger can work (buttons, toggles, sliders…).
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/pointer_handlers.h"

namespace hm {

class Widget : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable = true;

    // Interactable here and in every CanvasGroup above, and active and enabled.
    bool IsInteractable() const;
    // Held down by at least one pointer (the client draws the pressed look).
    bool IsPressed() const { return _pressCount > 0; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnDisable() override;

private:
    int _pressCount = 0;
};

} // namespace hm
