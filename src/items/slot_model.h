// SlotModel: the model side of one slot (quick panel, backpack, armour) — the index of the
// stack it shows and its few flags. Widgets of the later windows draw these; they keep no copy.
#pragma once

#include "platform/voxel/avatar/inventory_slot.h"
#include "platform/voxel/items/item_stack.h"

namespace hm {

class SlotModel final : public IInventorySlot {
public:
    // Index of the shown stack in the avatar's item list; -1 when the slot shows nothing.
    int IndexInInventory = -1;
    bool NotNull = false;
    // Quick-panel slots only: the stack last shown, to find it again by item after the list
    // was reordered without an index-shift event.
    ItemStack ItemInQuickPanel;
    // Quick-panel slots only: this slot's stack is the one in hand.
    bool IsQuickSlotActive = false;
    // A portion chosen with the splitter; 0 means the whole stack.
    float SplitItemCount = 0.0f;

    bool ShowsStack() const { return NotNull && IndexInInventory >= 0; }
    void ShowIndex(int index) {
        IndexInInventory = index;
        NotNull = index >= 0;
    }
    // Empties the slot: index -1, nothing shown, not active, no remembered stack.
    void RemoveItem() override;
};

} // namespace hm
