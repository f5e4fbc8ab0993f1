// Inventory: the backpack index list — entry k is the stack that backpack slot k shows. It is
// the backpack's model: the window's 40 backpack cells draw these slots while it shows them.
#pragma once

#include <array>
#include <vector>

#include "items/slot_model.h"
#include "platform/voxel/items/inventory_constants.h"

namespace hm {

class Inventory {
public:
    static constexpr int SLOT_COUNT = InventoryConstants::MAX_INVENTORY_CAPASITY;
    static constexpr int ClearSlotIndex = -1;

    // The list wakes with every entry ClearSlotIndex.
    Inventory() = default;

    SlotModel& Slot(int k) { return _slots[static_cast<std::size_t>(k)]; }
    const SlotModel& Slot(int k) const { return _slots[static_cast<std::size_t>(k)]; }
    std::array<SlotModel, SLOT_COUNT>& Slots() { return _slots; }
    const std::array<SlotModel, SLOT_COUNT>& Slots() const { return _slots; }

    // The 40 indexes in slot order (the saved form).
    std::vector<int> GetIndexes() const;
    // Takes a saved list as it is; missing entries are ClearSlotIndex, extra ones are ignored.
    void SaveIndexes(const std::vector<int>& indexes);
    void SetIndexInSlot(int k, int index);
    void ClearInventory();
    // Every entry at or above `index` drops by one (the stack there was removed).
    void ChangeSlotIndexes(int index);
    // The lowest slot showing nothing, or -1.
    int FirstFreeSlot() const;
    // The slot whose entry is `index`, or null.
    SlotModel* FindSlotShowing(int index);

private:
    std::array<SlotModel, SLOT_COUNT> _slots{};
};

} // namespace hm
