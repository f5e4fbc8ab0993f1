// CustomToggle: a toggle drawn as one of two images, on or off.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_event.h"

namespace hm {

class CustomToggle : public Component {
public:
    Ref<Image> DisableImage;
    Ref<Image> EnableImage;
    // Raised with the new state after the images are redrawn.
    UIEvent<bool> OnToggleValueChanged;

    void Start() override;
    void OnDestroy() override;

    // The toggle changed: redraw, then raise OnToggleValueChanged.
    void UpdateToggle(bool toggle);
    // On: the enable image shows and the disable image hides; off: the reverse.
    void UpdateTogleGraphics(bool toggle);

private:
    Ref<Toggle> _togle;
    EventToken _listening;
};

} // namespace hm
