// PlayerAvatar: the voxel world's player component as the game extends it — the item list with
// its operations and events, the item in hand and the combat values that come with it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/math/math.h"
#include "platform/voxel/avatar/inventory_slot.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/items/item_definition.h"
#include "platform/voxel/items/item_stack.h"
#include "platform/voxel/types/game_mode.h"

namespace hm {

// Stacks are known everywhere by their index in the item list; slots hold indexes, never
// copies. Every operation that removes a stack lowers all later indexes by one, and the ones
// that tell the slots raise OnNeedChangeSlotsIndexes(index) for it.
//
// The file is split by concern: player_avatar.cpp (lifecycle, catalogue, queries),
// player_avatar_inventory.cpp (list operations), player_avatar_selection.cpp (the item in
// hand). Life, hunger, the bed position and damage join as their own section and file.
class PlayerAvatar : public Component {
public:
    // Most stacks for which AddInventoryItem starts a new one: 40 backpack + 8 quick slots.
    static constexpr int MAX_INVENTORY_CAPACITY = 48;
    static constexpr std::string_view INVENTORY_FULL_MESSAGE = "PushInvFull";
    // Texts of an absent "Pos", "Rot" and "IsRightHand" property.
    static constexpr std::string_view DEFAULT_ITEM_VECTOR = "0.1 0.1 0.1";
    static constexpr std::string_view DEFAULT_IS_RIGHT_HAND = "true";

    // Without a catalogue the avatar takes the running voxel world's when it wakes.
    explicit PlayerAvatar(std::shared_ptr<const VoxelCatalogue> catalogue = {});

    void Awake() override;

    // ---- inventory events ----
    // A new stack was appended at the end of the list.
    Event<> OnAddNewItem;
    // The selected stack was used up and removed.
    Event<> OnRemoveAllItems;
    // Quantities changed; slots redraw.
    Event<> OnRefreshInventoryContent;
    // The stack at the index was removed; every higher index moved down by one.
    Event<int> OnNeedChangeSlotsIndexes;
    // The stack in hand changed: (selected, previous).
    Event<int, int> OnItemSelectedChanged;
    // The platform cannot reach the game's pop-up or sound manager, so the two things the
    // list operations show or play are raised here and the game forwards them: a message by
    // its localization term ("PushInvFull"), and an item's pick-up sound.
    Event<std::string_view> OnPopUpMessage;
    Event<const ItemDefinition&> OnPlayPickUpSound;

    // ---- the item in hand (read by the interaction handler) ----
    int hitDamage = 1;
    float hitDelay = 0.5f;
    float hitRange = 3.5f;
    int hitDamageRadius = 0;
    int bareHandsHitDamage = 1;
    float bareHandsHitDelay = 0.5f;
    float bareHandsHitRange = 3.5f;
    int bareHandsHitDamageRadius = 0;
    float itemAnimateType = 0.0f;
    float bareHandsItemAnimateType = 0.0f;
    std::vector<std::string> WeaponSounds{"swing1", "swing2", "swing3"};
    std::vector<std::string> BareHandsSounds{"swing1", "swing2", "swing3"};
    Vec3 ItemPos{0.1f};
    Vec3 ItemRot{0.1f};
    bool IsRightHand = true;

    // The world's mode; set by the world start from the world settings (creative consumes
    // nothing).
    GameMode Mode = GameMode::SurvivalMode;

    // ---- catalogue ----
    // The item whose title is `title`, as a stack of 1; the empty stack when none.
    ItemStack GetItemFromBase(std::string_view title) const;
    const VoxelCatalogue* Catalogue() const { return _catalogue.get(); }
    void SetCatalogue(std::shared_ptr<const VoxelCatalogue> catalogue);

    // ---- the item list (player_avatar_inventory.cpp) ----
    // Creates the list (capacity 48) when missing and empties the hand.
    void InitPlayerInventoryCustom();
    // The list, created when missing.
    std::vector<ItemStack>& GetPlayerItems();
    const std::vector<ItemStack>& GetPlayerItems() const;

    // True only when a new stack was started; a merge into an existing stack returns false
    // although the units were taken, and so does a full list (with "PushInvFull").
    bool AddInventoryItem(const ItemDefinition* item, float quantity, bool isNeedRefresh);
    void AddInventoryItem(const std::vector<const ItemDefinition*>& items);
    void PickUpItem(const ItemDefinition* item, float quantity);
    // Past the item's maximum the rest becomes a new stack (no capacity check) and raises
    // OnAddNewItem. A result of 0 or less is stored as it is.
    void ChangeItemQuantity(int index, float delta);
    // As above, but a stack left with 0 or less is removed, `removeSlot` emptied and
    // OnNeedChangeSlotsIndexes(index) raised.
    void ChangeItemQuantity(int index, float delta, IInventorySlot& removeSlot);
    void UnionItem(float quantity, int addIndex, int removeIndex, IInventorySlot& removeSlot);
    // Appends (stack's item, quantity) without a capacity check and takes the units from
    // `itemIndex` when it is -1 or more (callers that took them elsewhere pass -2); returns
    // the new stack's index.
    int SplitItem(const ItemStack& stack, float quantity, int itemIndex,
                  IInventorySlot& removeSlot);
    void AddNewItem(const ItemDefinition* item, float quantity);
    void AddNewItemWithoutAddedQuantity(const ItemDefinition* item, float quantity);
    void ReplaceItemInInventory(const ItemDefinition* item, int index, float quantity,
                                bool isNeedRefresh);
    // No event; a selection becomes bare hands.
    void RemoveItem(int index);
    // One unit off the first stack of the item; an emptied stack is removed and stack 0
    // selected. No event (the arrow caller rebinds its quick slots by item).
    void ChangeItemCountInInventory(const ItemDefinition* item);
    // One unit off the stack in hand (nothing in creative mode); returns it as it now is.
    ItemStack ConsumeItemCustom();

    bool HasItem(const ItemDefinition* item) const;
    float GetItemQuantity(const ItemDefinition* item) const;

    // ---- the item in hand (player_avatar_selection.cpp) ----
    // Index of the stack in hand, -1 for bare hands.
    int GetSelectedItemIndex() const { return _selectedItemIndex; }
    // The stack in hand, or the empty stack when the index is outside the list.
    ItemStack GetSelectedItem() const;
    bool SetSelectedItemCustom(int index);
    bool SetSelectedItem(int index) { return SetSelectedItemCustom(index); }
    // Bare hands; when something was held, raises OnItemSelectedChanged(-1, previous) so the
    // held item is redrawn.
    void UnSelectItem();
    // False with nothing selected; otherwise whether the item in hand is of that tool group.
    bool IsGroupAreSame(ToolGroup group) const;
    int GetNewDamageIndex() const { return _specialDamageIndex; }

    // ---- life, hunger, bed position and damage (player_avatar_health.cpp) ----
    // Scene values; the meters start full when the avatar wakes.
    int TotalLife = 20;
    int TotalHungry = 20;
    // Where the player last slept; (0, 0, 0) means no bed is known.
    Vec3 LastBedPosition{0.0f};
    // Played when a picked-up item names no pick-up sound of its own.
    std::string PickUpSound = "pickup";

    // Raised by Damage before the points are taken: (points, life after them). A handler may
    // change the points (0 blocks the damage); the life passed on is not updated.
    Event<int&, int> OnDamage;
    // Raised by every Damage call that leaves life at 0 or below, so repeatedly while dead.
    Event<> OnKilled;

    int GetLife() const { return _life; }
    void SetMaxLife() { _life = TotalLife; }
    // Unclamped: a loaded record is taken as it is.
    void SetLife(int life) { _life = life; }
    // Clamped to 0..TotalLife; no event.
    void ChangeHealth(int points);
    int GetCurrentHungry() const { return _hungry; }
    void SetMaxHungry() { _hungry = TotalHungry; }
    void SetHungry(int hungry) { _hungry = hungry; }
    // Clamped to 0..TotalHungry.
    void ChangeHungry(int points);
    // Takes the points (after OnDamage) from life without clamping; see the two events.
    void Damage(int points);
    bool IsDead() const { return _life <= 0; }
    const std::string& GetPickUpSound(const ItemDefinition& item) const;

private:
    bool IsValidIndex(int index) const;
    void AppendStack(const ItemDefinition* item, float quantity);
    void ApplyBareHands();

    std::shared_ptr<const VoxelCatalogue> _catalogue;
    std::optional<std::vector<ItemStack>> playerItems;
    int _selectedItemIndex = -1;
    int _specialDamageIndex = 0;
    int _life = 20;
    int _hungry = 20;
};

// "x y z" split at single blanks, each part read with '.' as the decimal point; parts that are
// missing or do not read are 0.
Vec3 ParseItemVector(std::string_view text);
// "True" or "False" in any letter case; anything else is `fallback`.
bool ParseItemBool(std::string_view text, bool fallback);

} // namespace hm
