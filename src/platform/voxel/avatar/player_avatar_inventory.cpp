// PlayerAvatar: the item-list operations and the events they raise.
#include "platform/voxel/avatar/player_avatar.h"

namespace hm {

namespace {

// Adds, merges, splits and removes stacks in the single list behind GetPlayerItems. The short
// ChangeItemQuantity spills units above the maximum into an appended stack, and the overload with
// a slot builds on it to drop a stack left at 0 or less. New stacks go to the end and leave
// existing indexes alone, whereas a removal shifts the later ones. Events are raised in the middle
// of some operations, so an index is checked again before it is used after one.
bool IsSameItem(const ItemStack& stack, const ItemDefinition* item) {
    return stack.item == item;
}

} // namespace

void PlayerAvatar::InitPlayerInventoryCustom() {
    GetPlayerItems();
    // Set directly rather than through SetSelectedItemCustom, so nothing here announces a
    // selection change. Stacks already in the list are kept.
    _selectedItemIndex = -1;
}

// The push can reallocate the list, so references and pointers to its stacks must not be used
// after this call.
void PlayerAvatar::AppendStack(const ItemDefinition* item, float quantity) {
    GetPlayerItems().push_back(ItemStack{item, quantity});
}

bool PlayerAvatar::AddInventoryItem(const ItemDefinition* item, float quantity,
                                    bool isNeedRefresh) {
    if (item == nullptr)
        return false;
    std::vector<ItemStack>& items = GetPlayerItems();
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        if (IsSameItem(items[i], item) && items[i].quantity < item->MaxQuantity) {
            // The first stack with room takes the full quantity and any excess starts a new stack
            // there, so this path does not reach the capacity check below. It also refreshes
            // whatever isNeedRefresh says.
            ChangeItemQuantity(i, quantity);
            OnRefreshInventoryContent.Raise();
            return false;
        }
    }
    if (count < MAX_INVENTORY_CAPACITY) {
        AppendStack(item, quantity);
        if (isNeedRefresh) {
            OnAddNewItem.Raise();
            OnRefreshInventoryContent.Raise();
        }
        return true;
    }
    OnPopUpMessage.Raise(INVENTORY_FULL_MESSAGE);
    return false;
}

void PlayerAvatar::AddInventoryItem(const std::vector<const ItemDefinition*>& items) {
    for (const ItemDefinition* item : items)
        AddInventoryItem(item, 1.0f, true);
}

void PlayerAvatar::PickUpItem(const ItemDefinition* item, float quantity) {
    if (item == nullptr || quantity <= 0.0f)
        return;
    OnPlayPickUpSound.Raise(*item);
    AddInventoryItem(item, quantity, true);
}

void PlayerAvatar::ChangeItemQuantity(int index, float delta) {
    if (!IsValidIndex(index))
        return;
    ItemStack& stack = (*playerItems)[index];
    const float newQuantity = stack.quantity + delta;
    // A stack restored without a definition has no maximum to overflow.
    if (stack.item != nullptr && newQuantity > stack.item->MaxQuantity) {
        // With a maximum of 64, a stack of 60 and a delta of 10, this stack ends at 64 and a stack
        // of 6 is appended.
        const ItemDefinition* item = stack.item;
        // Set before appending: the append may move the list, and the new-item listeners
        // should see this stack already at its maximum.
        stack.quantity = item->MaxQuantity;
        AppendStack(item, newQuantity - item->MaxQuantity);
        OnAddNewItem.Raise();
        return;
    }
    stack.quantity = newQuantity;
}

void PlayerAvatar::ChangeItemQuantity(int index, float delta, IInventorySlot& removeSlot) {
    ChangeItemQuantity(index, delta);
    // Checked afresh because the call above may have raised OnAddNewItem, whose listeners can
    // change the list; it also covers an index that was invalid from the start.
    if (!IsValidIndex(index) || (*playerItems)[index].quantity > 0.0f)
        return;
    RemoveItem(index);
    removeSlot.RemoveItem();
    OnNeedChangeSlotsIndexes.Raise(index);
}

void PlayerAvatar::UnionItem(float quantity, int addIndex, int removeIndex,
                             IInventorySlot& removeSlot) {
    if (!IsValidIndex(addIndex) || !IsValidIndex(removeIndex))
        return;
    const ItemStack& target = (*playerItems)[addIndex];
    if (target.item != nullptr && target.quantity + quantity > target.item->MaxQuantity) {
        // Only what fits is moved, so the rest stays in the source. With a maximum of 64, a target
        // of 50 and a quantity of 20, 14 units move and 6 of the 20 stay behind.
        const float room = target.item->MaxQuantity - target.quantity;
        quantity = room > 0.0f ? room : 0.0f;
    }
    // The target is filled first because emptying the source removes it, and a source that stood
    // before the target would shift addIndex onto the wrong stack.
    ChangeItemQuantity(addIndex, quantity, removeSlot);
    ChangeItemQuantity(removeIndex, -quantity, removeSlot);
    OnRefreshInventoryContent.Raise();
}

int PlayerAvatar::SplitItem(const ItemStack& stack, float quantity, int itemIndex,
                            IInventorySlot& removeSlot) {
    // Appending at the end keeps itemIndex pointing at the source for the subtraction below.
    AppendStack(stack.item, quantity);
    // An index of -1 gets through this test but is rejected as invalid inside ChangeItemQuantity,
    // so nothing is taken.
    if (itemIndex >= -1)
        ChangeItemQuantity(itemIndex, -quantity, removeSlot);
    // Read after the subtraction: an emptied source moves the new stack down by one.
    return static_cast<int>(GetPlayerItems().size()) - 1;
}

void PlayerAvatar::AddNewItem(const ItemDefinition* item, float quantity) {
    AppendStack(item, quantity);
}

void PlayerAvatar::AddNewItemWithoutAddedQuantity(const ItemDefinition* item, float quantity) {
    AppendStack(item, quantity);
    OnAddNewItem.Raise();
    OnRefreshInventoryContent.Raise();
}

void PlayerAvatar::ReplaceItemInInventory(const ItemDefinition* item, int index, float quantity,
                                          bool isNeedRefresh) {
    if (!IsValidIndex(index))
        return;
    (*playerItems)[index] = ItemStack{item, quantity};
    if (isNeedRefresh) {
        OnAddNewItem.Raise();
        OnRefreshInventoryContent.Raise();
    }
}

void PlayerAvatar::RemoveItem(int index) {
    if (!IsValidIndex(index))
        return;
    playerItems->erase(playerItems->begin() + index);
    // The hand is emptied whichever stack was removed, as the stored index may now name another
    // stack: with 5 selected, removing 2 leaves the held stack at 4.
    if (_selectedItemIndex != -1)
        SetSelectedItemCustom(-1);
}

void PlayerAvatar::ChangeItemCountInInventory(const ItemDefinition* item) {
    if (item == nullptr)
        return;
    std::vector<ItemStack>& items = GetPlayerItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!IsSameItem(items[i], item))
            continue;
        items[i].quantity -= 1.0f;
        if (items[i].quantity <= 0.0f) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            SetSelectedItem(0);
        }
        // Stops at the first match, so a later stack of the same item is not charged too and the
        // loop never runs on over a list that has just shifted.
        return;
    }
}

ItemStack PlayerAvatar::ConsumeItemCustom() {
    if (Mode == GameMode::CreativeMode)
        return ItemStack::EMPTY;
    // Kept in a local so that the erase and the index event below refer to the stack that was
    // charged, even if a refresh listener changes the selection.
    const int index = _selectedItemIndex;
    if (!IsValidIndex(index) || (*playerItems)[index].item == nullptr)
        return ItemStack::EMPTY;
    (*playerItems)[index].quantity -= 1.0f;
    // A copy, because refresh listeners may alter the list and the stack itself may be erased
    // before it is returned.
    const ItemStack consumed = (*playerItems)[index];
    OnRefreshInventoryContent.Raise();
    if (consumed.quantity > 0.0f)
        return consumed;
    // The refresh above has already cleared the slot that showed the stack.
    if (IsValidIndex(index))
        playerItems->erase(playerItems->begin() + index);
    // Raised after the erase, so listeners find the list already shortened. The hand is emptied
    // next, and OnRemoveAllItems comes last, once list, slots and selection have been dealt with.
    OnNeedChangeSlotsIndexes.Raise(index);
    SetSelectedItemCustom(-1);
    OnRemoveAllItems.Raise();
    return consumed;
}

} // namespace hm
