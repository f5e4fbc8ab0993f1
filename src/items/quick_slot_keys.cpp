// Choosing and stepping the active quick slot from the input state.
#include "items/quick_slot_keys.h"

#include "items/slots_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/input_state.h"
#include "platform/engine/scene.h"
#include "ui/ui_observer.h"

namespace hm {

void QuickSlotKeys::Awake() {
    if (!Slots)
        Slots = GetScene().FindFirstActiveComponent<SlotsManager>();
}

bool QuickSlotKeys::CanChoose() const {
    const SlotsManager* slots = Slots.Get();
    return slots != nullptr && !slots->IsInventoryOpen && !UIObserver::IsUIOpen;
}

bool QuickSlotKeys::Choose(int k) {
    if (!CanChoose() || k < 0 || k >= SlotsManager::QUICK_PANEL_SLOT_COUNT)
        return false;
    Slots->SelectQuickSlot(k);
    return true;
}

void QuickSlotKeys::Step(int by) {
    if (!CanChoose())
        return;
    constexpr int COUNT = SlotsManager::QUICK_PANEL_SLOT_COUNT;
    const int active = Slots->ActiveQuickSlot();
    // With nothing active the first step lands on the first or the last slot.
    const int from = active >= 0 ? active : (by > 0 ? -1 : COUNT);
    Choose(((from + by) % COUNT + COUNT) % COUNT);
}

void QuickSlotKeys::Update() {
    const InputState& input = GetEngine().Input();
    if (input.IsDown(InputButton::NextItem))
        Step(1);
    if (input.IsDown(InputButton::PreviousItem))
        Step(-1);
}

} // namespace hm
