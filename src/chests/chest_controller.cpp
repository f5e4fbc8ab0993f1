// ChestController: states and triggers of the menu chests.
#include "chests/chest_controller.h"

namespace hm {

// Drives the menu's two chests and the camera by state and trigger names. Each public operation
// goes through Play or SetTrigger.
void ChestController::Start() {
    _instance = this;
    Play(DailyChest, DailyShowOnStart ? "Idle" : "Closed");
    Play(RewardChest, RewardShowOnStart ? "Show" : "Hidden");
}

void ChestController::OnDestroy() {
    // A controller started later may have taken over the link, so only the one still registered
    // clears it.
    if (_instance.Get() == this)
        _instance.Reset();
}

void ChestController::Play(const Ref<Component>& animator, std::string_view state) {
    // The cast gives null both for an empty reference and for a component that is no
    // StateAnimator.
    if (auto* target = dynamic_cast<StateAnimator*>(animator.Get()))
        target->Play(state);
}

void ChestController::SetTrigger(const Ref<Component>& animator, std::string_view trigger) {
    if (auto* target = dynamic_cast<StateAnimator*>(animator.Get()))
        target->SetTrigger(trigger);
}

void ChestController::ShowDailyChest() {
    Play(DailyChest, "Idle");
}

void ChestController::ShowRewardChest() {
    Play(RewardChest, "Show");
}

void ChestController::OpenDailyChest() {
    SetTrigger(DailyChest, "Open");
    Play(CameraZoomer, "ZoomDaily");
}

void ChestController::OpenRewardChest() {
    SetTrigger(RewardChest, "Open");
    Play(CameraZoomer, "ZoomReward");
}

} // namespace hm
