// The fly button's switch of fly mode.
#include "ui/hud/fly_mode_button.h"

#include "core/game_save.h"
#include "ui/button_handler.h"
#include "ui/hud/mobile_controller.h"
#include "ui/ui_observer.h"

namespace hm {

namespace {
constexpr int FIRST_FLIGHT_MINUTES = 2;
}

void FlyModeButton::Start() {
    if (GameSave::FlyData != nullptr)
        return;
    if (GameSave::IsHasFlyDataSave() && GameSave::LoadFlyData()) {
        // Nobody is flying when a world starts.
        GameSave::FlyData->IsStopTimer = true;
        return;
    }
    auto fly = std::make_shared<FlySaveData>();
    fly->IsStopTimer = true;
    fly->IsTimeFlyOn = true;
    fly->IsUnlimitedFlyOn = false;
    fly->RemainingMinutes = FIRST_FLIGHT_MINUTES;
    fly->RemainingSeconds = 0;
    GameSave::FlyData = fly;
    GameSave::SaveFlyData();
}

void FlyModeButton::OnPointerDown(const PointerEventData& /*eventData*/) {}

void FlyModeButton::OnPointerUp(const PointerEventData& /*eventData*/) {
    if (!UIObserver::IsUIOpen && Toggle())
        ButtonHandler::PlayTap();
}

bool FlyModeButton::Toggle() {
    MobileController* controls = _controls.Get();
    const FlySaveData* fly = GameSave::FlyData.get();
    if (controls == nullptr || fly == nullptr || !(fly->IsTimeFlyOn || fly->IsUnlimitedFlyOn))
        return false;
    controls->ToggleFlyMode();
    return true;
}

} // namespace hm
