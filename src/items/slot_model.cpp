// SlotModel: emptying a slot.
#include "items/slot_model.h"

namespace hm {

void SlotModel::RemoveItem() {
    IndexInInventory = -1;
    NotNull = false;
    IsQuickSlotActive = false;
    ItemInQuickPanel = ItemStack::EMPTY;
    SplitItemCount = 0.0f;
}

} // namespace hm
