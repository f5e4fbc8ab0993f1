// The cooking window's moves between the quick panel and a fire's slots, with the fire's
// placement rules: raw food that this fire cooks into a cooking slot, fuel into the fuel slot.
#pragma once

#include "crafting/fire_cooking.h"
#include "items/operations_for_items.h"
#include "items/slot_id.h"

namespace hm {

// The picked quick slot (operations.ActiveSlotInQuickPanel) into cooking slot {FireCooking, k}
// or the fuel slot {Fuel, 0}. False, with nothing moved, when the stack may not go there.
bool MoveQuickPanelToFire(OperationsForItems& operations, FireCooking& fire, SlotId target);
// The first tap on a cooking or fuel slot: it is picked with its stack for the way back.
void PickFireSlot(OperationsForItems& operations, FireCooking& fire, SlotId slot);
// The picked cooking or fuel stack into the player's items through an empty quick slot; the
// fire's slot is emptied when the stack went.
bool MoveFireToQuickPanel(OperationsForItems& operations, FireCooking& fire, int quickSlot);

} // namespace hm
