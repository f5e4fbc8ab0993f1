// ChestItemMoves: cross-list moves with both capacities kept.
#include "chests/chest_item_moves.h"

#include "items/pop_up_message.h"
#include "items/slot_model.h"

namespace hm {

namespace {

// Carries item stacks between the player's list and a chest's list. Each operation checks its
// indices first, and a side that would gain an entry is checked for room before anything is taken
// from the other. Appending and removing go through the player's and the chest's own methods,
// while quantities are changed directly in the vectors. Split can leave a source with 0 units, and
// RemoveEmptyEntries clears such entries afterwards.
bool IsIn(const std::vector<ItemStack>& items, int index) {
    return index >= 0 && index < static_cast<int>(items.size());
}

bool IsPlayerFull(const PlayerAvatar& player) {
    return static_cast<int>(player.GetPlayerItems().size()) >= PlayerAvatar::MAX_INVENTORY_CAPACITY;
}

} // namespace

void ChestItemMoves::Merge(PlayerAvatar& player, Chest& chest, ChestSide from, int inventoryIndex,
                           int chestIndex, float quantity) {
    std::vector<ItemStack>& items = player.GetPlayerItems();
    std::vector<ItemStack>& chestItems = chest.GetItems();
    if (!IsIn(items, inventoryIndex) || !IsIn(chestItems, chestIndex))
        return;
    ItemStack& source = from == ChestSide::Inventory
                            ? items[static_cast<std::size_t>(inventoryIndex)]
                            : chestItems[static_cast<std::size_t>(chestIndex)];
    ItemStack& target = from == ChestSide::Inventory
                            ? chestItems[static_cast<std::size_t>(chestIndex)]
                            : items[static_cast<std::size_t>(inventoryIndex)];
    // Two entries without a definition would compare equal, so the null test keeps them from
    // merging as if they were the same item.
    if (source.item == nullptr || source.item != target.item)
        return;
    // A quantity of 0 or less, or one above what the source holds, means the whole stack.
    if (quantity <= 0.0f || quantity > source.quantity)
        quantity = source.quantity;
    // With a limit of 64, a target of 60 and a quantity of 10, the room is 4, so 4 units move and
    // the source keeps the rest. A target already over its limit gives a negative room, which
    // becomes 0 and moves nothing.
    if (target.quantity + quantity > target.item->MaxQuantity) {
        const float room = target.item->MaxQuantity - target.quantity;
        quantity = room > 0.0f ? room : 0.0f;
    }
    target.quantity += quantity;
    source.quantity -= quantity;
    if (source.quantity > 0.0f)
        return;
    if (from == ChestSide::Inventory)
        player.RemoveItem(inventoryIndex);
    else
        chest.RemoveItem(chestIndex);
}

void ChestItemMoves::Swap(PlayerAvatar& player, Chest& chest, int inventoryIndex, int chestIndex) {
    std::vector<ItemStack>& items = player.GetPlayerItems();
    if (!IsIn(items, inventoryIndex) || !IsIn(chest.GetItems(), chestIndex))
        return;
    // Both stacks are copied, because the removals below shift the vectors and a reference into
    // them would no longer name the same entry.
    const ItemStack fromInventory = items[static_cast<std::size_t>(inventoryIndex)];
    const ItemStack fromChest = chest.GetItems()[static_cast<std::size_t>(chestIndex)];
    // Both removals come before both additions, so two full lists can still exchange entries: a
    // chest at 40 of 40 drops to 39 and then accepts the new stack.
    chest.RemoveItem(chestIndex);
    player.RemoveItem(inventoryIndex);
    chest.AddItem(fromInventory, true);
    player.AddNewItemWithoutAddedQuantity(fromChest.item, fromChest.quantity);
    player.GetPlayerItems().back().missingTitle = fromChest.missingTitle;
}

int ChestItemMoves::Split(PlayerAvatar& player, Chest& chest, ChestSide from, int index,
                          float quantity) {
    if (quantity <= 0.0f)
        return -1;
    if (from == ChestSide::Inventory) {
        std::vector<ItemStack>& items = player.GetPlayerItems();
        if (!IsIn(items, index))
            return -1;
        // Room is checked before the source is reduced, since a refusal after that would lose the
        // units.
        if (chest.IsFull()) {
            ShowPopUpMessage(Chest::CHEST_FULL_MESSAGE);
            return -1;
        }
        ItemStack& source = items[static_cast<std::size_t>(index)];
        const ItemDefinition* item = source.item;
        source.quantity -= quantity;
        // The units were already taken off the source above, and -2 tells the chest not to take
        // them from one of its own entries.
        return chest.SplitItem(item, quantity, -2);
    }
    std::vector<ItemStack>& chestItems = chest.GetItems();
    if (!IsIn(chestItems, index))
        return -1;
    if (IsPlayerFull(player)) {
        ShowPopUpMessage(INVENTORY_FULL_MESSAGE);
        return -1;
    }
    ItemStack& source = chestItems[static_cast<std::size_t>(index)];
    const ItemStack taken{source.item, quantity};
    source.quantity -= quantity;
    // The units already left the chest, so the avatar takes nothing from its own list.
    SlotModel noSlot;
    return player.SplitItem(taken, quantity, -2, noSlot);
}

bool ChestItemMoves::Move(PlayerAvatar& player, Chest& chest, ChestSide from, int index) {
    if (from == ChestSide::Inventory) {
        if (!IsIn(player.GetPlayerItems(), index))
            return false;
        const ItemStack stack = player.GetPlayerItems()[static_cast<std::size_t>(index)];
        // The chest is asked first and the inventory entry goes only after it accepts, so a
        // refusal leaves the stack where it was.
        if (!chest.AddItem(stack, true))
            return false;
        player.RemoveItem(index);
        return true;
    }
    if (!IsIn(chest.GetItems(), index))
        return false;
    if (IsPlayerFull(player)) {
        ShowPopUpMessage(INVENTORY_FULL_MESSAGE);
        return false;
    }
    const ItemStack stack = chest.GetItems()[static_cast<std::size_t>(index)];
    player.AddNewItemWithoutAddedQuantity(stack.item, stack.quantity);
    // The avatar's append makes a fresh stack; an unknown saved title travels with it.
    player.GetPlayerItems().back().missingTitle = stack.missingTitle;
    chest.RemoveItem(index);
    return true;
}

void ChestItemMoves::RemoveEmptyEntries(PlayerAvatar& player, Chest& chest) {
    std::vector<ItemStack>& chestItems = chest.GetItems();
    // Going from the end keeps the indices still to be visited valid. Going forward, removing
    // entry 1 would shift entry 2 into its place and the loop would step over it.
    for (int i = static_cast<int>(chestItems.size()) - 1; i >= 0; --i) {
        if (chestItems[static_cast<std::size_t>(i)].quantity <= 0.0f)
            chest.RemoveItem(i);
    }
    std::vector<ItemStack>& items = player.GetPlayerItems();
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        if (items[static_cast<std::size_t>(i)].quantity <= 0.0f)
            player.RemoveItem(i);
    }
}

} // namespace hm
