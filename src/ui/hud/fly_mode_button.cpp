// The fly button's switch of fly mode.
#include "ui/hud/fly_mode_button.h"

#include "core/game_save.h"
#include "ui/button_handler.h"
#include "ui/hud/mobile_controller.h"
#include "ui/ui_observer.h"

namespace hm {

// Acts on release only, and taps only when no window is open and the switch was accepted.
void FlyModeButton::OnPointerDown(const PointerEventData& /*eventData*/) {}

void FlyModeButton::OnPointerUp(const PointerEventData& /*eventData*/) {
    if (!UIObserver::IsUIOpen && Toggle())
        ButtonHandler::PlayTap();
}

bool FlyModeButton::Toggle() {
    // A bound timekeeper takes the request whole: the answer is true whatever it decides, and
    // neither the record nor the controls are looked at here.
    if (AskForFlight) {
        AskForFlight();
        return true;
    }
    MobileController* controls = _controls.Get();
    const FlySaveData* fly = GameSave::FlyData.get();
    if (controls == nullptr || fly == nullptr || !(fly->IsTimeFlyOn || fly->IsUnlimitedFlyOn))
        return false;
    controls->ToggleFlyMode();
    return true;
}

} // namespace hm
