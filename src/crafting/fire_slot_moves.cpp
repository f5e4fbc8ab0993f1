// Moves between the quick panel and a fire's slots.
#include "crafting/fire_slot_moves.h"

namespace hm {

// Moves stacks between the quick panel and a fire, with the active slot of OperationsForItems as
// the shared pick. That one field can hold a quick slot or a fire slot: the move into the fire
// requires the QuickPanel group, while the move back requires a slot the fire itself recognises.
// PickFireSlot therefore has to run before MoveFireToQuickPanel.
bool MoveQuickPanelToFire(OperationsForItems& operations, FireCooking& fire, SlotId target) {
    ItemStack* fireSlot = fire.SlotStack(target);
    const std::optional<SlotId> picked = operations.ActiveSlotInQuickPanel;
    const ItemStack* stack = picked ? operations.GetShownStack(*picked) : nullptr;
    if (fireSlot == nullptr || stack == nullptr || picked->Group != SlotGroup::QuickPanel)
        return false;
    const bool isAllowed = target.Group == SlotGroup::Fuel
                               ? FireCooking::CanGoToFuelSlot(*stack->item)
                               : FireCooking::CanGoToCookingSlot(*stack->item, fire.Type);
    // A slot kept only for its unknown saved title takes nothing.
    if (!isAllowed || (!FireCooking::IsFreeSlot(*fireSlot) && fireSlot->item == nullptr))
        return false;
    const ItemStack before = *fireSlot;
    *fireSlot = operations.ReplaceSlotFromQuickPanelToFireOrFuel(target, before);
    // Success is judged by a change of item or quantity: going from 3 to 4 units reports true,
    // staying at 3 of the same item reports false.
    return !(fireSlot->item == before.item && fireSlot->quantity == before.quantity);
}

void PickFireSlot(OperationsForItems& operations, FireCooking& fire, SlotId slot) {
    const ItemStack* stack = fire.SlotStack(slot);
    if (stack == nullptr || stack->item == nullptr)
        return;
    operations.ActiveSlotInQuickPanel = slot;
    operations.ItemToAddInQuickPanel = *stack;
}

bool MoveFireToQuickPanel(OperationsForItems& operations, FireCooking& fire, int quickSlot) {
    const std::optional<SlotId> picked = operations.ActiveSlotInQuickPanel;
    if (!picked || fire.SlotStack(*picked) == nullptr)
        return false;
    if (!operations.ReplaceSlotFromFireToQuickPanel(quickSlot))
        return false;
    // The pick was copied above, so this empties the right slot even if the replace call changed
    // the active one.
    fire.ClearSlot(*picked);
    return true;
}

} // namespace hm
