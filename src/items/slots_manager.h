// SlotsManager: the slot-index model of the player's inventory — the 8 quick-panel slots, the
// backpack index list of 40 and the 4 armour slots — and its upkeep when the avatar's item
// list changes. The HUD quick panel, the inventory window's grid and the armour column are
// views over these slots; they draw them and never hold a copy.
#pragma once

#include <array>
#include <vector>

#include "items/inventory.h"
#include "items/inventory_section.h"
#include "items/slot_id.h"
#include "items/slot_model.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/items/item_enums.h"

namespace hm {

class SlotsManager : public Component {
public:
    static constexpr int QUICK_PANEL_SLOT_COUNT = 8;
    static constexpr int ARMOR_SLOT_COUNT = 4;
    // The armour column's order; the saved armour index list uses it.
    static constexpr std::array<ArmorType, ARMOR_SLOT_COUNT> ARMOR_SLOT_TYPES{
        ArmorType::Armor, ArmorType::Helm, ArmorType::Pants, ArmorType::Boots};
    static constexpr std::string_view INVENTORY_FULL_MESSAGE = "PushInvFull";

    // Without a player the scene's first PlayerAvatar is taken when this wakes.
    explicit SlotsManager(Ref<PlayerAvatar> player = {});

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- the window's state (written by the inventory window) ----
    bool IsInventoryOpen = false;
    InventorySection CurrentSection = InventorySection::BackPack;
    // The backpack cells are on screen: redraws reach them at once. Otherwise a redraw only
    // marks the backpack, and it is drawn when it is next shown (OnBackPackShown).
    bool IsBackPackOnDisplay() const {
        return IsInventoryOpen && CurrentSection == InventorySection::BackPack;
    }
    void OnBackPackShown();
    bool IsBackPackRedrawPending() const { return _isNeedRefresh; }

    // ---- the slots ----
    PlayerAvatar* Player() const { return _player.Get(); }
    SlotModel& QuickSlot(int k) { return _quickPanel[static_cast<std::size_t>(k)]; }
    std::array<SlotModel, QUICK_PANEL_SLOT_COUNT>& QuickPanel() { return _quickPanel; }
    SlotModel& ArmorSlot(int k) { return _armorSlots[static_cast<std::size_t>(k)]; }
    Inventory& GetInventory() { return _inventory; }
    const Inventory& GetInventory() const { return _inventory; }
    // The quick-panel, backpack or armour slot named; null for recipe and fire slots and for
    // numbers outside the group.
    SlotModel* Slot(SlotId id);
    // The slot that shows `index`, or a slot no view watches, so an operation that may empty
    // a stack always has a slot to clear.
    IInventorySlot& SlotShowing(int index);
    // The armour slot for an armour type, or -1.
    static int ArmorSlotNumber(ArmorType type);

    // The active quick slot (its stack is in hand), or -1.
    int ActiveQuickSlot() const;
    // Makes slot k the only active one; with `takeToHand` its stack goes into the hand, or
    // the hand is emptied when it shows nothing.
    void SetActiveQuickSlot(int k, bool takeToHand);
    // A touch on a quick slot with the window closed: it becomes active and its stack, or
    // nothing, goes into the hand.
    void SelectQuickSlot(int k);

    // ---- upkeep, driven by the avatar's events ----
    // A stack was appended: the first free quick slot, else the first free backpack entry
    // shows it; else "PushInvFull" and the stack stays without a slot.
    void AddNewItemInSlots();
    // The stack at `index` was removed: every slot index above it drops by one.
    void ChangeAllSlotIndexes(int index);
    // Quantities changed: the quick panel redraws, and the backpack when on display.
    void RefreshInventoryContent();
    void UpdateQuickPanel();
    void RefreshBackPack();
    void RefreshArmorSlots();
    // No free backpack entry. The quick panel is not consulted.
    bool IsInventoryFull() const;
    // `item` can be added without being refused: a stack of it below its maximum takes it, or
    // the list is under the avatar's limit (worn armour counts, it is a stack of the list)
    // and a quick or backpack slot is free to show the new stack. Crafting asks this both
    // when a craft is requested and when it completes, so the two never disagree.
    bool HasRoomFor(const ItemDefinition* item) const;
    // Every slot empty (the player lost everything); worn armour is taken off.
    void ClearInventory();
    // What each armour slot wears (null for none), in the column's order.
    using WornArmor = std::array<const ItemDefinition*, ARMOR_SLOT_COUNT>;
    WornArmor WornArmorItems() const;
    // The chest window rebuilt the item list, so every slot index is stale. Each armour slot
    // takes the first stack of what it wore in `wornBefore` (taken when the window opened)
    // that no other armour slot took; a piece no longer carried (it went into the chest) is
    // taken off. The other stacks are laid out in order: the first eight in the quick panel,
    // the rest in the backpack.
    void RefreshInventoryAfterClosedChest(const WornArmor& wornBefore);

    // ---- saving and loading the three index lists ----
    std::vector<int> GetInventoryListIndexesOnSave() const;
    std::vector<int> GetArmorListIndexesOnSave() const;
    std::vector<int> GetQuickPanelListIndexesOnSave() const;
    // Used as they are; indexes at or beyond the list's length show nothing.
    void SetInventoryIndexesOnLoad(const std::vector<int>& indexes);
    // Each armour slot that shows a stack has it worn (OnWearArmor).
    void SetArmorIndexesOnLoad(const std::vector<int>& indexes);
    // An empty list leaves the quick slots as they are.
    void SetQuickPanelIndexesOnLoad(const std::vector<int>& indexes);
    // After a saved world has loaded: quick panel, backpack and armour slots redraw.
    void RefreshAfterLoad();

    // ---- what the armour views and the avatar's model follow ----
    Event<const ItemDefinition&> OnWearArmor;
    Event<const ItemDefinition&> OnTakeOffArmor;

private:
    const std::vector<ItemStack>& Items() const;
    // Part of the slot drawing that is model state: the slot shows `index`; a quick slot
    // remembers the stack and, when the list holds exactly one stack, takes it into the hand.
    void ShowInSlot(SlotModel& slot, int index, bool isQuickSlot);
    void RedrawSlot(SlotModel& slot, bool isQuickSlot);
    void TakeOffAllArmor();
    void ForwardPopUpMessage(std::string_view term);

    Ref<PlayerAvatar> _player;
    std::array<SlotModel, QUICK_PANEL_SLOT_COUNT> _quickPanel{};
    std::array<SlotModel, ARMOR_SLOT_COUNT> _armorSlots{};
    Inventory _inventory;
    SlotModel _unwatchedSlot;
    bool _isNeedRefresh = false;
    std::vector<Subscription> _subscriptions;
};

} // namespace hm
