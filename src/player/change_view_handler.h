// ChangeViewHandler: the HUD button that switches between the first- and third-person views.
#pragma once

#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/ui/image.h"
#include "player/change_player_controller.h"
#include "ui/button_handler.h"

namespace hm {

class ChangeViewHandler : public ButtonHandler {
public:
    // Left empty, the view switch is the scene's own.
    explicit ChangeViewHandler(Ref<ChangePlayerController> changeController = {},
                               Ref<Image> buttonImg = {},
                               Color normalColor = {1.0f, 1.0f, 1.0f, 1.0f},
                               Color downColor = {0.78f, 0.78f, 0.78f, 1.0f})
        : ButtonHandler(buttonImg, normalColor, downColor), _changeController(changeController) {}

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    // Normal colour, "tap", then the switch (which refuses a second one within its delay).
    void OnPointerUp(const PointerEventData& eventData) override;

private:
    Ref<ChangePlayerController> _changeController;
};

} // namespace hm
