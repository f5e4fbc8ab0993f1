// OperationsForItems: what the second tap of a move means — merge, swap, move, split move,
// creative give, quick panel to and from a fire's slots — carried out on the avatar's list and
// the slot model. The picture that flies between two slots is an event the window draws.
#pragma once

#include <optional>
#include <vector>

#include "items/slot_id.h"
#include "items/slots_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/voxel/items/item_stack.h"

namespace hm {

// One cell of the recipe grid the window shows: the product it gives and whether it is open.
struct RecipeCell {
    const ItemDefinition* Product = nullptr;
    bool IsOpen = false;
};

class OperationsForItems : public Component {
public:
    // Without slots the scene's first SlotsManager is taken when this wakes.
    explicit OperationsForItems(Ref<SlotsManager> slots = {});

    void Awake() override;

    // ---- the pick, as the window's taps leave it ----
    // The slot picked by the first tap of a move.
    std::optional<SlotId> CacheSlot;
    // An armour slot whose item was moved out, until the armour is worn elsewhere.
    std::optional<SlotId> CacheArmorSlot;
    // With the cooking window open: the quick-panel, cooking or fuel slot picked first.
    std::optional<SlotId> ActiveSlotInQuickPanel;
    // The stack of a picked cooking or fuel slot.
    ItemStack ItemToAddInQuickPanel;
    // The recipe grid on display (empty while the backpack is shown).
    std::vector<RecipeCell> RecipeGrid;

    // Raised after a move among the player's slots.
    Event<> OnReplaceItemsComplete;
    // The picture of the stack now shown at `to` flies there from `from`.
    Event<SlotId, SlotId> OnMoveIcon;
    // Selectors and the splitter hide; nothing is picked any more.
    Event<> OnSelectionCleared;

    // The second tap of a move in the inventory window, with CacheSlot picked first.
    void ReplaceSlots(SlotId target);
    // Moves the picked quick-panel stack (ActiveSlotInQuickPanel) into a cooking or fuel slot
    // that now holds `fireSlotStack`; returns what that fire slot holds afterwards. The
    // caller has checked the fire's placement rules.
    ItemStack ReplaceSlotFromQuickPanelToFireOrFuel(SlotId target, const ItemStack& fireSlotStack);
    // Moves the picked cooking or fuel stack (ItemToAddInQuickPanel) into the player's items
    // through an empty quick slot; true when it left the fire (the caller empties the fire's
    // slot), false when nothing moved (the slot shows something, or the list is full).
    bool ReplaceSlotFromFireToQuickPanel(int quickSlot);
    // Binds each quick slot that remembers a stack to that item's stack again after the list
    // was reordered without an index-shift event.
    void RefreshQuickPanel();
    // A quick slot that shows a stack puts it into the hand.
    void SetItemInHand(SlotId slot);
    // Creative mode: a full stack of `product` in quick slot k, which becomes the active one.
    void GiveCreativeItem(const ItemDefinition* product, int quickSlot);
    // Ends the pick: selectors hidden, splitter hidden, nothing picked.
    void ClearSelection();
    // The stack a quick-panel, backpack or armour slot shows, or null.
    const ItemStack* GetShownStack(SlotId slot) const;

private:
    PlayerAvatar* Player() const;
    const ItemStack* StackShownBy(const SlotModel& slot) const;
    bool IsClosedRecipe(SlotId slot) const;
    // An armour slot takes only armour of its own type.
    bool IsAllowedIn(SlotId slot, const ItemStack* stack) const;
    void Merge(SlotModel& cache, SlotModel& target);
    void Swap(SlotId cacheId, SlotModel& cache, SlotId targetId, SlotModel& target);
    void MoveToEmpty(SlotId cacheId, SlotModel& cache, SlotId targetId, SlotModel& target);
    void TakeOffArmor(SlotId slotId, const SlotModel& slot);
    void WearArmor(SlotId slotId, const SlotModel& slot);
    // The hand holds the active quick slot's stack, or nothing.
    void HandFollowsActiveSlot();
    bool IsListFullFor(const ItemDefinition* item) const;

    Ref<SlotsManager> _slots;
};

} // namespace hm
