// Inventory: the backpack index list and its upkeep.
#include "items/inventory.h"

namespace hm {

std::vector<int> Inventory::GetIndexes() const {
    std::vector<int> indexes;
    indexes.reserve(SLOT_COUNT);
    for (const SlotModel& slot : _slots)
        indexes.push_back(slot.IndexInInventory);
    return indexes;
}

void Inventory::SaveIndexes(const std::vector<int>& indexes) {
    for (int k = 0; k < SLOT_COUNT; ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        SetIndexInSlot(k, at < indexes.size() ? indexes[at] : ClearSlotIndex);
    }
}

void Inventory::SetIndexInSlot(int k, int index) {
    if (k < 0 || k >= SLOT_COUNT)
        return;
    SlotModel& slot = Slot(k);
    if (index < 0)
        slot.RemoveItem();
    else
        slot.ShowIndex(index);
}

void Inventory::ClearInventory() {
    for (SlotModel& slot : _slots)
        slot.RemoveItem();
}

void Inventory::ChangeSlotIndexes(int index) {
    for (SlotModel& slot : _slots) {
        // An entry still naming the removed stack would slide onto its neighbour; it is
        // emptied instead (the remover normally emptied it already).
        if (slot.IndexInInventory == index)
            slot.RemoveItem();
        else if (slot.IndexInInventory > index)
            slot.IndexInInventory -= 1;
    }
}

int Inventory::FirstFreeSlot() const {
    for (int k = 0; k < SLOT_COUNT; ++k) {
        if (Slot(k).IndexInInventory == ClearSlotIndex)
            return k;
    }
    return -1;
}

SlotModel* Inventory::FindSlotShowing(int index) {
    if (index < 0)
        return nullptr;
    for (SlotModel& slot : _slots) {
        if (slot.IndexInInventory == index)
            return &slot;
    }
    return nullptr;
}

} // namespace hm
