// OperationsForItems: the move decisions on the slot model.
#include "items/operations_for_items.h"

#include <utility>

#include "items/played_world.h"
#include "platform/engine/scene.h"

namespace hm {

// Carries out moves between slots by changing the indexes in slot models and the stacks in the
// avatar's list, both reached through SlotsManager. The window leaves a pick in CacheSlot or
// ActiveSlotInQuickPanel, and a later call acts on it. ReplaceSlots turns down moves that are not
// allowed, then merges, swaps or moves, brings the hand in line and ends the pick. The two fire
// methods move stacks between the quick panel and a fire slot whose contents the caller stores.
// Stack pointers lead into the avatar's list, so indexes or copies are taken before that list
// changes.
OperationsForItems::OperationsForItems(Ref<SlotsManager> slots) : _slots(std::move(slots)) {}

void OperationsForItems::Awake() {
    if (!_slots)
        _slots = GetScene().FindFirstActiveComponent<SlotsManager>();
}

PlayerAvatar* OperationsForItems::Player() const {
    const SlotsManager* slots = _slots.Get();
    return slots != nullptr ? slots->Player() : nullptr;
}

// Resolves a slot to its stack on every call, because the slot holds just an index. An index past
// the end of the list or a stack without an item gives null, so callers may use the item of a
// non-null result directly. The pointer should not be kept across a change of the list.
const ItemStack* OperationsForItems::StackShownBy(const SlotModel& slot) const {
    const PlayerAvatar* player = Player();
    if (player == nullptr || !slot.ShowsStack())
        return nullptr;
    const std::vector<ItemStack>& items = player->GetPlayerItems();
    if (slot.IndexInInventory >= static_cast<int>(items.size()))
        return nullptr;
    const ItemStack& stack = items[static_cast<std::size_t>(slot.IndexInInventory)];
    return stack.item != nullptr ? &stack : nullptr;
}

// Recipe, cooking and fuel slots have no SlotModel in SlotsManager, so they give null here.
const ItemStack* OperationsForItems::GetShownStack(SlotId slot) const {
    SlotsManager* slots = _slots.Get();
    const SlotModel* model = slots != nullptr ? slots->Slot(slot) : nullptr;
    return model != nullptr ? StackShownBy(*model) : nullptr;
}

bool OperationsForItems::IsClosedRecipe(SlotId slot) const {
    if (slot.Group != SlotGroup::Recipe)
        return false;
    const std::size_t at = static_cast<std::size_t>(slot.Number);
    // The negative test comes first because a Number of -1 has become a huge value in `at`. Cells
    // outside the grid count as closed, which lets ReplaceSlots index RecipeGrid without another
    // range check.
    return slot.Number < 0 || at >= RecipeGrid.size() || !RecipeGrid[at].IsOpen;
}

// Expects a stack from StackShownBy, whose item is not null, and an armour number that
// SlotsManager::Slot has accepted. An empty stack is allowed anywhere, so moving armour onto an
// empty slot passes the check made for the slot it leaves.
bool OperationsForItems::IsAllowedIn(SlotId slot, const ItemStack* stack) const {
    if (slot.Group != SlotGroup::Armor || stack == nullptr)
        return true;
    return stack->item->ArmorCategory ==
           SlotsManager::ARMOR_SLOT_TYPES[static_cast<std::size_t>(slot.Number)];
}

void OperationsForItems::ClearSelection() {
    // The split portion is stored in the picked slot, so it has to be zeroed while CacheSlot still
    // names that slot. Left in place, it would turn the next whole-stack move from there into a
    // split.
    if (CacheSlot) {
        if (SlotsManager* slots = _slots.Get()) {
            if (SlotModel* cache = slots->Slot(*CacheSlot))
                cache->SplitItemCount = 0.0f;
        }
    }
    CacheSlot.reset();
    OnSelectionCleared.Raise();
}

// Run after the slots have changed. With no active quick slot, or an active one that shows no
// stack, the hand is emptied. Comparing with the current selection first avoids selecting the same
// index again.
void OperationsForItems::HandFollowsActiveSlot() {
    SlotsManager* slots = _slots.Get();
    PlayerAvatar* player = Player();
    if (slots == nullptr || player == nullptr)
        return;
    const int active = slots->ActiveQuickSlot();
    const SlotModel* slot = active >= 0 ? &slots->QuickSlot(active) : nullptr;
    if (slot != nullptr && StackShownBy(*slot) != nullptr) {
        if (player->GetSelectedItemIndex() != slot->IndexInInventory)
            player->SetSelectedItem(slot->IndexInInventory);
    } else if (player->GetSelectedItemIndex() != -1) {
        player->UnSelectItem();
    }
}

// Finds the armour through the slot's index, so it must run before the slot is emptied or given
// another index.
void OperationsForItems::TakeOffArmor(SlotId slotId, const SlotModel& slot) {
    if (slotId.Group != SlotGroup::Armor)
        return;
    if (const ItemStack* stack = StackShownBy(slot))
        _slots->OnTakeOffArmor.Raise(*stack->item);
}

// The counterpart of TakeOffArmor: it must run after the slot has its new index, or it would
// report the armour that was there before.
void OperationsForItems::WearArmor(SlotId slotId, const SlotModel& slot) {
    if (slotId.Group != SlotGroup::Armor)
        return;
    if (const ItemStack* stack = StackShownBy(slot))
        _slots->OnWearArmor.Raise(*stack->item);
}

void OperationsForItems::ReplaceSlots(SlotId target) {
    SlotsManager* slots = _slots.Get();
    PlayerAvatar* player = Player();
    if (!CacheSlot || slots == nullptr || player == nullptr) {
        ClearSelection();
        return;
    }
    const SlotId cacheId = *CacheSlot;
    if (cacheId == target || IsClosedRecipe(cacheId) || IsClosedRecipe(target)) {
        ClearSelection();
        return;
    }
    const bool isRecipeSection = slots->CurrentSection != InventorySection::BackPack;
    if (cacheId.Group == SlotGroup::Recipe) {
        // Creative give: only into the quick panel, and only from a recipe grid.
        const std::size_t at = static_cast<std::size_t>(cacheId.Number);
        // IsClosedRecipe has already turned down cell numbers outside RecipeGrid, so `at` is in
        // range here.
        if (PlayedWorld::IsCreative() && isRecipeSection && target.Group == SlotGroup::QuickPanel)
            GiveCreativeItem(RecipeGrid[at].Product, target.Number);
        ClearSelection();
        return;
    }
    // While a recipe section is displayed the backpack is not, so one end of the move must be the
    // quick panel. Backpack to armour, for example, is refused here but goes on in the BackPack
    // section.
    if (isRecipeSection && cacheId.Group != SlotGroup::QuickPanel &&
        target.Group != SlotGroup::QuickPanel) {
        ClearSelection();
        return;
    }
    SlotModel* cache = slots->Slot(cacheId);
    SlotModel* targetSlot = slots->Slot(target);
    // Fire slots end here as well, since they have no model; from this point both models exist and
    // the picked one shows a stack.
    if (cache == nullptr || targetSlot == nullptr || StackShownBy(*cache) == nullptr) {
        ClearSelection();
        return;
    }
    const ItemStack* cacheStack = StackShownBy(*cache);
    const ItemStack* targetStack = StackShownBy(*targetSlot);
    // An armour slot neither takes nor gives back anything but armour of its type.
    if (!IsAllowedIn(target, cacheStack) || !IsAllowedIn(cacheId, targetStack)) {
        ClearSelection();
        return;
    }
    // Stacks count as the same when they share one ItemDefinition object. This test has to come
    // before the swap, which would otherwise exchange two stacks of one item instead of joining
    // them.
    if (targetStack != nullptr && targetStack->item == cacheStack->item)
        Merge(*cache, *targetSlot);
    else if (targetStack != nullptr)
        Swap(cacheId, *cache, target, *targetSlot);
    else
        MoveToEmpty(cacheId, *cache, target, *targetSlot);
    HandFollowsActiveSlot();
    OnReplaceItemsComplete.Raise();
    // Comes last because it zeroes the split portion that Merge and MoveToEmpty read.
    ClearSelection();
}

// A split portion moves just that much, and 0 moves the whole stack: with 12 in the picked stack
// and a portion of 5 the amount is 5, without a portion it is 12.
void OperationsForItems::Merge(SlotModel& cache, SlotModel& target) {
    PlayerAvatar& player = *Player();
    const int c = cache.IndexInInventory;
    const int t = target.IndexInInventory;
    const float whole = player.GetPlayerItems()[static_cast<std::size_t>(c)].quantity;
    const float amount = cache.SplitItemCount > 0.0f ? cache.SplitItemCount : whole;
    player.UnionItem(amount, t, c, cache);
}

// Exchanges the two indexes and leaves the list alone: if the picked slot shows stack 3 and the
// target stack 7, they end up showing 7 and 3. Take-off events go out before the exchange and wear
// events after it, since both look the armour up through the slot.
void OperationsForItems::Swap(SlotId cacheId, SlotModel& cache, SlotId targetId,
                              SlotModel& target) {
    TakeOffArmor(cacheId, cache);
    TakeOffArmor(targetId, target);
    const int c = cache.IndexInInventory;
    const int t = target.IndexInInventory;
    target.ShowIndex(c);
    cache.ShowIndex(t);
    // ShowIndex changes the index but not ItemInQuickPanel; this redraw makes quick slots remember
    // the stacks they now show.
    _slots->UpdateQuickPanel();
    WearArmor(targetId, target);
    WearArmor(cacheId, cache);
    OnMoveIcon.Raise(cacheId, targetId);
    OnMoveIcon.Raise(targetId, cacheId);
}

void OperationsForItems::MoveToEmpty(SlotId cacheId, SlotModel& cache, SlotId targetId,
                                     SlotModel& target) {
    PlayerAvatar& player = *Player();
    const int c = cache.IndexInInventory;
    if (cache.SplitItemCount > 0.0f) {
        // Copied, because SplitItem works on the very list this element belongs to.
        const ItemStack source = player.GetPlayerItems()[static_cast<std::size_t>(c)];
        const int added = player.SplitItem(source, cache.SplitItemCount, c, cache);
        // The portion becomes a stack of its own, and the target shows the index SplitItem
        // returned; the picked slot is not emptied here.
        target.ShowIndex(added);
        _slots->RefreshInventoryContent();
        WearArmor(targetId, target);
        OnMoveIcon.Raise(cacheId, targetId);
        return;
    }
    if (cacheId.Group == SlotGroup::Armor) {
        CacheArmorSlot = cacheId;
        TakeOffArmor(cacheId, cache);
    }
    // RemoveItem resets the index to -1, which is why `c` was read earlier and the take-off event
    // was raised first. It also clears the active flag, so a move out of the active quick slot
    // leaves that slot inactive.
    cache.RemoveItem();
    target.ShowIndex(c);
    _slots->UpdateQuickPanel();
    WearArmor(targetId, target);
    if (targetId.Group == SlotGroup::Armor)
        CacheArmorSlot.reset();
    OnMoveIcon.Raise(cacheId, targetId);
}

ItemStack
OperationsForItems::ReplaceSlotFromQuickPanelToFireOrFuel(SlotId target,
                                                          const ItemStack& fireSlotStack) {
    SlotsManager* slots = _slots.Get();
    PlayerAvatar* player = Player();
    const std::optional<SlotId> picked = ActiveSlotInQuickPanel;
    // The pick is used up before any check, so a refused move does not leave it behind for the
    // next tap.
    ActiveSlotInQuickPanel.reset();
    if (slots == nullptr || player == nullptr || !picked || picked->Group != SlotGroup::QuickPanel)
        return fireSlotStack;
    SlotModel& quick = slots->QuickSlot(picked->Number);
    const ItemStack* shown = StackShownBy(quick);
    if (shown == nullptr)
        return fireSlotStack;
    // A copy, since `shown` points into the list that the branches below change.
    const ItemStack stack = *shown;
    const int q = quick.IndexInInventory;
    // A portion equal to the whole stack counts as no portion: from a stack of 10, a split of 4
    // gives 4, while a split of 10 gives 0 and is handled as a whole-stack move.
    const float portion = quick.SplitItemCount > 0.0f && quick.SplitItemCount < stack.quantity
                              ? quick.SplitItemCount
                              : 0.0f;
    ItemStack result = fireSlotStack;
    if (fireSlotStack.item == nullptr) {
        const float moved = portion > 0.0f ? portion : stack.quantity;
        player->ChangeItemQuantity(q, -moved, quick);
        result = ItemStack{stack.item, moved};
    } else if (fireSlotStack.item == stack.item) {
        // Merging into the fire slot fills it up to the item's maximum.
        const float wanted = portion > 0.0f ? portion : stack.quantity;
        const float room = stack.item->MaxQuantity - fireSlotStack.quantity;
        // With a maximum of 20, 15 in the fire and 10 wanted, room is 5, so 5 move and the fire
        // holds 20. A fire slot already at or above the maximum takes 0.
        const float moved = wanted < room ? wanted : (room > 0.0f ? room : 0.0f);
        if (moved > 0.0f)
            player->ChangeItemQuantity(q, -moved, quick);
        result.quantity += moved;
    } else if (portion <= 0.0f) {
        // A whole-stack swap: the fire's stack takes the place of the player's in the list.
        player->ReplaceItemInInventory(fireSlotStack.item, q, fireSlotStack.quantity, false);
        result = stack;
    } else {
        // A portion cannot be exchanged for a different item, so both sides stay as they were.
        return fireSlotStack;
    }
    quick.SplitItemCount = 0.0f;
    RefreshQuickPanel();
    slots->RefreshInventoryContent();
    HandFollowsActiveSlot();
    OnMoveIcon.Raise(*picked, target);
    return result;
}

// A stack of the same item below its maximum counts as room even when the list has reached its
// capacity. Without a player the list counts as full.
bool OperationsForItems::IsListFullFor(const ItemDefinition* item) const {
    const PlayerAvatar* player = Player();
    if (player == nullptr)
        return true;
    const std::vector<ItemStack>& items = player->GetPlayerItems();
    for (const ItemStack& stack : items) {
        if (stack.item == item && stack.quantity < item->MaxQuantity)
            return false;
    }
    return static_cast<int>(items.size()) >= PlayerAvatar::MAX_INVENTORY_CAPACITY;
}

bool OperationsForItems::ReplaceSlotFromFireToQuickPanel(int quickSlot) {
    SlotsManager* slots = _slots.Get();
    PlayerAvatar* player = Player();
    if (slots == nullptr || player == nullptr || quickSlot < 0 ||
        quickSlot >= SlotsManager::QUICK_PANEL_SLOT_COUNT)
        return false;
    const ItemStack stack = ItemToAddInQuickPanel;
    SlotModel& quick = slots->QuickSlot(quickSlot);
    if (stack.item == nullptr || quick.ShowsStack())
        return false;
    // Asked before the add, because adding changes the list this answer is read from.
    const bool wasFull = IsListFullFor(stack.item);
    const bool isNewStack = player->AddInventoryItem(stack.item, stack.quantity, false);
    if (wasFull)
        return false;
    const std::optional<SlotId> from = ActiveSlotInQuickPanel;
    // A new stack is taken to be the last in the list, hence size minus one. When the quantity
    // joined an existing stack, the quick slot is given no index.
    if (isNewStack)
        quick.ShowIndex(static_cast<int>(player->GetPlayerItems().size()) - 1);
    slots->UpdateQuickPanel();
    slots->SetActiveQuickSlot(quickSlot, true);
    if (from)
        OnMoveIcon.Raise(*from, SlotId{SlotGroup::QuickPanel, quickSlot});
    ActiveSlotInQuickPanel.reset();
    ItemToAddInQuickPanel = ItemStack::EMPTY;
    return true;
}

// Works from ItemInQuickPanel, which UpdateQuickPanel overwrites with whatever stack the index now
// meets. It therefore has to run before a redraw, or the remembered item is lost.
void OperationsForItems::RefreshQuickPanel() {
    SlotsManager* slots = _slots.Get();
    const PlayerAvatar* player = Player();
    if (slots == nullptr || player == nullptr)
        return;
    const std::vector<ItemStack>& items = player->GetPlayerItems();
    const int count = static_cast<int>(items.size());
    // Another slot holds the stack only when it is bound to it by the same item; one still
    // on a stale index does not count.
    auto isShownByOther = [&](const SlotModel* self, int index) {
        for (const SlotModel& other : slots->QuickPanel()) {
            if (&other != self && other.IndexInInventory == index &&
                other.ItemInQuickPanel.item == items[static_cast<std::size_t>(index)].item)
                return true;
        }
        return false;
    };
    for (SlotModel& slot : slots->QuickPanel()) {
        const ItemDefinition* item = slot.ItemInQuickPanel.item;
        if (item == nullptr)
            continue;
        const int current = slot.IndexInInventory;
        // A slot still on a stack of its item keeps it; binding every slot to the first stack
        // of the item would make two slots show one stack.
        if (current >= 0 && current < count &&
            items[static_cast<std::size_t>(current)].item == item)
            continue;
        // Suppose two slots remember wood, the wood stacks are at 2 and 5, the first slot is on 2
        // and the second is on a stale 0. The search for the second passes over 2, which the first
        // holds, and binds it to 5.
        int found = -1;
        for (int i = 0; i < count && found < 0; ++i) {
            if (items[static_cast<std::size_t>(i)].item == item && !isShownByOther(&slot, i))
                found = i;
        }
        if (found < 0) {
            slot.RemoveItem();
        } else {
            slot.ShowIndex(found);
        }
    }
}

void OperationsForItems::SetItemInHand(SlotId slot) {
    SlotsManager* slots = _slots.Get();
    PlayerAvatar* player = Player();
    if (slots == nullptr || player == nullptr || slot.Group != SlotGroup::QuickPanel)
        return;
    const SlotModel* model = slots->Slot(slot);
    if (model != nullptr && StackShownBy(*model) != nullptr)
        player->SetSelectedItem(model->IndexInInventory);
}

// An occupied quick slot has its stack replaced in place, so its index stays valid and the list
// does not grow. Otherwise the product is added, and the slot shows the last index if the add
// reports a new stack. The slot becomes active in either case.
void OperationsForItems::GiveCreativeItem(const ItemDefinition* product, int quickSlot) {
    SlotsManager* slots = _slots.Get();
    PlayerAvatar* player = Player();
    if (slots == nullptr || player == nullptr || product == nullptr || quickSlot < 0 ||
        quickSlot >= SlotsManager::QUICK_PANEL_SLOT_COUNT)
        return;
    SlotModel& quick = slots->QuickSlot(quickSlot);
    if (quick.ShowsStack() &&
        quick.IndexInInventory < static_cast<int>(player->GetPlayerItems().size())) {
        player->ReplaceItemInInventory(product, quick.IndexInInventory, product->MaxQuantity,
                                       false);
    } else if (player->AddInventoryItem(product, product->MaxQuantity, false)) {
        quick.ShowIndex(static_cast<int>(player->GetPlayerItems().size()) - 1);
    }
    slots->UpdateQuickPanel();
    slots->SetActiveQuickSlot(quickSlot, true);
}

} // namespace hm
