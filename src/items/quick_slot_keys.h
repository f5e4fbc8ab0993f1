// QuickSlotKeys: the quick panel from keys and scripts while no window is open — the number
// keys choose a slot, the wheel (NextItem, PreviousItem) steps round the eight.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class SlotsManager;

class QuickSlotKeys : public Component {
public:
    explicit QuickSlotKeys(Ref<SlotsManager> slots = {}) : Slots(slots) {}

    Ref<SlotsManager> Slots; // the scene's first one when empty at wake-up

    // Slot k (0..7) into the hand, as a touch on it would. False, changing nothing, while a
    // window is open or for a slot outside the panel.
    bool Choose(int k);

    void Awake() override;
    void Update() override;

private:
    bool CanChoose() const;
    void Step(int by);
};

} // namespace hm
