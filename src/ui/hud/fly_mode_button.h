// FlyModeButton: the HUD's fly button in creative worlds — letting go of it switches the
// touch controls between walking (jump) and flying (fly up and down).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/pointer_handlers.h"

namespace hm {

class MobileController;

class FlyModeButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    explicit FlyModeButton(Ref<MobileController> controls = {}) : _controls(controls) {}

    // The flight allowance is read, or a first one of two minutes stored, as every new
    // installation gets.
    void Start() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    // Switches fly mode when flight is allowed; false when it is not.
    bool Toggle();

private:
    Ref<MobileController> _controls;
};

} // namespace hm
