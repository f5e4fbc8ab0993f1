// FlyModeButton: the HUD's fly button in creative worlds — letting go of it asks for flight,
// and the touch controls switch between walking (jump) and flying (fly up and down).
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/pointer_handlers.h"

namespace hm {

class MobileController;

class FlyModeButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    explicit FlyModeButton(Ref<MobileController> controls = {}) : _controls(controls) {}

    // What the button asks of the flight's timekeeper, which decides whether the player may
    // fly and answers with the touch controls' switch; without one the button switches the
    // controls itself when the record allows flight.
    std::function<void()> AskForFlight;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    // Switches fly mode when flight is allowed; false when it is not.
    bool Toggle();

private:
    Ref<MobileController> _controls;
};

} // namespace hm
