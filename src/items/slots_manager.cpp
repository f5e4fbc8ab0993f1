// SlotsManager: new stacks take slots, removals shift indexes, redraws clear used-up slots,
// and the index lists are saved and restored.
#include "items/slots_manager.h"

#include <algorithm>
#include <utility>

#include "audio/sound_manager.h"
#include "items/pop_up_message.h"
#include "platform/engine/scene.h"

namespace hm {

// An empty player reference is allowed here; Awake then looks one up, and a reference passed in is
// kept.
SlotsManager::SlotsManager(Ref<PlayerAvatar> player) : _player(std::move(player)) {}

void SlotsManager::Awake() {
    if (!_player)
        _player = GetScene().FindFirstActiveComponent<PlayerAvatar>();
}

// Each handler captures this object or works through a static call, and the handles are kept in
// `_subscriptions` so OnDisable can drop them together. With no player nothing is subscribed, and
// that is tried again only at the next enable.
void SlotsManager::OnEnable() {
    PlayerAvatar* player = _player.Get();
    if (player == nullptr)
        return;
    _subscriptions.emplace_back(player->OnAddNewItem, [this] { AddNewItemInSlots(); });
    _subscriptions.emplace_back(player->OnNeedChangeSlotsIndexes,
                                [this](int index) { ChangeAllSlotIndexes(index); });
    _subscriptions.emplace_back(player->OnRefreshInventoryContent,
                                [this] { RefreshInventoryContent(); });
    // The avatar lives in the platform and cannot reach the game's pop-up or sounds.
    _subscriptions.emplace_back(player->OnPopUpMessage,
                                [this](std::string_view term) { ForwardPopUpMessage(term); });
    _subscriptions.emplace_back(player->OnPlayPickUpSound, [](const ItemDefinition& item) {
        if (!item.pickUpSound.empty())
            SoundManager::PlaySound(item.pickUpSound);
    });
}

void SlotsManager::OnDisable() {
    _subscriptions.clear();
}

void SlotsManager::ForwardPopUpMessage(std::string_view term) {
    ShowPopUpMessage(term);
}

// Without a player this returns a shared empty list, so callers can bind the reference and test
// its size without a null check. The reference is to the avatar's own list otherwise, so read it
// again after anything that may change that list.
const std::vector<ItemStack>& SlotsManager::Items() const {
    static const std::vector<ItemStack> NONE;
    const PlayerAvatar* player = _player.Get();
    return player != nullptr ? player->GetPlayerItems() : NONE;
}

// The number is checked before QuickSlot and ArmorSlot are called, because they index their arrays
// unchecked. Quick-panel number 7 gives the last slot, while 8 or -1 gives null.
SlotModel* SlotsManager::Slot(SlotId id) {
    switch (id.Group) {
    case SlotGroup::QuickPanel:
        return id.Number >= 0 && id.Number < QUICK_PANEL_SLOT_COUNT ? &QuickSlot(id.Number)
                                                                    : nullptr;
    case SlotGroup::BackPack:
        return id.Number >= 0 && id.Number < Inventory::SLOT_COUNT ? &_inventory.Slot(id.Number)
                                                                   : nullptr;
    case SlotGroup::Armor:
        return id.Number >= 0 && id.Number < ARMOR_SLOT_COUNT ? &ArmorSlot(id.Number) : nullptr;
    case SlotGroup::Recipe:
    case SlotGroup::FireCooking:
    case SlotGroup::Fuel:
        return nullptr;
    }
    return nullptr;
}

IInventorySlot& SlotsManager::SlotShowing(int index) {
    // Empty slots hold -1, so searching for a negative index would return some empty slot as if it
    // showed the stack.
    if (index >= 0) {
        for (SlotModel& slot : _quickPanel) {
            if (slot.IndexInInventory == index)
                return slot;
        }
        for (SlotModel& slot : _armorSlots) {
            if (slot.IndexInInventory == index)
                return slot;
        }
        if (SlotModel* slot = _inventory.FindSlotShowing(index))
            return *slot;
    }
    // The same spare slot is handed out on every miss, so it is emptied first and carries nothing
    // over from the previous caller.
    _unwatchedSlot.RemoveItem();
    return _unwatchedSlot;
}

int SlotsManager::ArmorSlotNumber(ArmorType type) {
    for (int k = 0; k < ARMOR_SLOT_COUNT; ++k) {
        if (ARMOR_SLOT_TYPES[static_cast<std::size_t>(k)] == type)
            return k;
    }
    return -1;
}

int SlotsManager::ActiveQuickSlot() const {
    for (int k = 0; k < QUICK_PANEL_SLOT_COUNT; ++k) {
        if (_quickPanel[static_cast<std::size_t>(k)].IsQuickSlotActive)
            return k;
    }
    return -1;
}

// An out-of-range k leaves the current choice alone. Otherwise all the flags are cleared before
// one is set, which keeps at most one quick slot active. Without `takeToHand` only the flags
// change and the avatar's selection stays as it was.
void SlotsManager::SetActiveQuickSlot(int k, bool takeToHand) {
    if (k < 0 || k >= QUICK_PANEL_SLOT_COUNT)
        return;
    for (SlotModel& slot : _quickPanel)
        slot.IsQuickSlotActive = false;
    SlotModel& slot = QuickSlot(k);
    slot.IsQuickSlotActive = true;
    PlayerAvatar* player = _player.Get();
    if (!takeToHand || player == nullptr)
        return;
    if (slot.ShowsStack())
        player->SetSelectedItem(slot.IndexInInventory);
    else
        player->UnSelectItem();
}

void SlotsManager::SelectQuickSlot(int k) {
    SetActiveQuickSlot(k, true);
}

// The shared step behind new stacks, redraws and the layout after a chest closes. An empty item
// list leaves the slot untouched. An index past the end is still written to the slot, but no stack
// is remembered for it.
void SlotsManager::ShowInSlot(SlotModel& slot, int index, bool isQuickSlot) {
    const std::vector<ItemStack>& items = Items();
    if (items.empty())
        return;
    slot.ShowIndex(index);
    if (!isQuickSlot || index < 0 || index >= static_cast<int>(items.size()))
        return;
    slot.ItemInQuickPanel = items[static_cast<std::size_t>(index)];
    if (items.size() != 1)
        return;
    PlayerAvatar* player = _player.Get();
    // The slot number comes from the slot's distance to the start of the array, so `isQuickSlot`
    // may be true only for elements of `_quickPanel`. A slot two places after the first gives k =
    // 2.
    const int k = static_cast<int>(&slot - _quickPanel.data());
    // Selecting again would only repeat the selection event on every redraw.
    if (!slot.IsQuickSlotActive || player == nullptr || player->GetSelectedItemIndex() != index)
        SetActiveQuickSlot(k, true);
}

// Decides from the list whether a slot keeps its stack. A positive quantity shows it again and a
// quantity of zero or less empties the slot; the list itself is not changed. An index outside the
// list, or an entry with no item, leaves the slot as it is.
void SlotsManager::RedrawSlot(SlotModel& slot, bool isQuickSlot) {
    const std::vector<ItemStack>& items = Items();
    const int index = slot.IndexInInventory;
    if (index < 0 || index >= static_cast<int>(items.size()))
        return;
    const ItemStack& stack = items[static_cast<std::size_t>(index)];
    if (stack.item == nullptr)
        return;
    if (stack.quantity > 0.0f)
        ShowInSlot(slot, index, isQuickSlot);
    else
        slot.RemoveItem();
}

void SlotsManager::AddNewItemInSlots() {
    // The new stack is taken to be the last entry, so this has to run after the append: with five
    // stacks in the list it places index 4.
    const int index = static_cast<int>(Items().size()) - 1;
    if (index < 0)
        return;
    // A quick slot that already shows this index means the stack has its place, and a second call
    // must not give it another one.
    for (const SlotModel& slot : _quickPanel) {
        if (slot.IndexInInventory == index)
            return;
    }
    for (int k = 0; k < QUICK_PANEL_SLOT_COUNT; ++k) {
        SlotModel& slot = QuickSlot(k);
        if (slot.IndexInInventory != -1)
            continue;
        // Read before ShowInSlot, which itself activates the slot when the list holds exactly one
        // stack. The second test below then keeps the stack from being selected twice, while a
        // later stack still becomes active if no quick slot was.
        const bool noneActive = ActiveQuickSlot() == -1;
        ShowInSlot(slot, index, true);
        if (noneActive && ActiveQuickSlot() == -1)
            SetActiveQuickSlot(k, true);
        return;
    }
    const int free = _inventory.FirstFreeSlot();
    if (free >= 0) {
        _inventory.SetIndexInSlot(free, index);
        return;
    }
    ShowPopUpMessage(INVENTORY_FULL_MESSAGE);
}

// With index 2 removed, slots showing 1, 2, 3 and 5 end up showing 1, nothing, 2 and 4. Empty
// slots hold -1, which is below any valid index, so they stay empty. It must run once per removal,
// as a second run would shift the indexes again.
void SlotsManager::ChangeAllSlotIndexes(int index) {
    // The remover emptied the slot that showed `index`; one still naming it is emptied too,
    // since lowering it would make it show its neighbour.
    auto shift = [index](SlotModel& slot) {
        if (slot.IndexInInventory == index)
            slot.RemoveItem();
        else if (slot.IndexInInventory > index)
            slot.IndexInInventory -= 1;
    };
    for (SlotModel& slot : _quickPanel)
        shift(slot);
    // Worn armour is a stack of the list like any other, so its index moves with the rest.
    for (SlotModel& slot : _armorSlots)
        shift(slot);
    _inventory.ChangeSlotIndexes(index);
}

// While the backpack is hidden its redraws collapse into one flag, which RefreshBackPack clears.
// Ten changes behind a closed window therefore cost one backpack redraw when it is next shown.
void SlotsManager::RefreshInventoryContent() {
    UpdateQuickPanel();
    if (IsBackPackOnDisplay())
        RefreshBackPack();
    else
        _isNeedRefresh = true;
}

void SlotsManager::UpdateQuickPanel() {
    for (SlotModel& slot : _quickPanel)
        RedrawSlot(slot, true);
}

void SlotsManager::RefreshBackPack() {
    _isNeedRefresh = false;
    for (SlotModel& slot : _inventory.Slots())
        RedrawSlot(slot, false);
}

void SlotsManager::RefreshArmorSlots() {
    for (SlotModel& slot : _armorSlots)
        RedrawSlot(slot, false);
}

void SlotsManager::OnBackPackShown() {
    if (_isNeedRefresh)
        RefreshBackPack();
}

bool SlotsManager::IsInventoryFull() const {
    return _inventory.FirstFreeSlot() < 0;
}

// A null `item` skips the search for a matching stack and asks only whether a new stack would fit.
// No amount is passed in: a stack of 63 with a maximum of 64 already answers true.
bool SlotsManager::HasRoomFor(const ItemDefinition* item) const {
    const std::vector<ItemStack>& items = Items();
    if (item != nullptr) {
        for (const ItemStack& stack : items) {
            if (stack.item == item && stack.quantity < item->MaxQuantity)
                return true;
        }
    }
    // Tested after the matching stacks, since topping one up adds no entry and stays possible with
    // the list at its limit.
    if (static_cast<int>(items.size()) >= PlayerAvatar::MAX_INVENTORY_CAPACITY)
        return false;
    for (const SlotModel& slot : _quickPanel) {
        if (slot.IndexInInventory == -1)
            return true;
    }
    return _inventory.FirstFreeSlot() >= 0;
}

void SlotsManager::TakeOffAllArmor() {
    const std::vector<ItemStack>& items = Items();
    for (SlotModel& slot : _armorSlots) {
        // The item has to be looked up before RemoveItem drops the index. A slot whose index lies
        // outside the list is emptied without raising the event.
        const int index = slot.IndexInInventory;
        if (index >= 0 && index < static_cast<int>(items.size())) {
            if (const ItemDefinition* item = items[static_cast<std::size_t>(index)].item)
                OnTakeOffArmor.Raise(*item);
        }
        slot.RemoveItem();
    }
}

void SlotsManager::ClearInventory() {
    for (SlotModel& slot : _quickPanel)
        slot.RemoveItem();
    _inventory.ClearInventory();
    // Everything the player carried goes, worn armour included; an armour slot left pointing
    // into the emptied list would show whichever stack later takes that index.
    TakeOffAllArmor();
}

// Turns indexes into item definitions, which still identify the pieces after the list has been
// rebuilt and its indexes mean something else. Slots with no valid index stay null from the value
// initialisation.
SlotsManager::WornArmor SlotsManager::WornArmorItems() const {
    WornArmor worn{};
    const std::vector<ItemStack>& items = Items();
    for (int k = 0; k < ARMOR_SLOT_COUNT; ++k) {
        const int index = _armorSlots[static_cast<std::size_t>(k)].IndexInInventory;
        if (index >= 0 && index < static_cast<int>(items.size()))
            worn[static_cast<std::size_t>(k)] = items[static_cast<std::size_t>(index)].item;
    }
    return worn;
}

// Armour claims its stacks first, then the rest fill the slots in list order. With a sword, a worn
// helmet and bread in the list, the helmet keeps index 1 and the first two quick slots show 0 and
// 2.
void SlotsManager::RefreshInventoryAfterClosedChest(const WornArmor& wornBefore) {
    CurrentSection = InventorySection::BackPack;
    for (SlotModel& slot : _quickPanel)
        slot.RemoveItem();
    _inventory.ClearInventory();
    const std::vector<ItemStack>& items = Items();
    const int count = static_cast<int>(items.size());
    // Marks stacks already claimed by an armour slot, so two slots cannot share one stack and the
    // layout below skips them.
    std::vector<bool> isWorn(items.size(), false);
    for (int k = 0; k < ARMOR_SLOT_COUNT; ++k) {
        SlotModel& slot = ArmorSlot(k);
        slot.RemoveItem();
        const ItemDefinition* piece = wornBefore[static_cast<std::size_t>(k)];
        if (piece == nullptr)
            continue;
        int found = -1;
        for (int i = 0; i < count && found < 0; ++i) {
            if (items[static_cast<std::size_t>(i)].item == piece &&
                !isWorn[static_cast<std::size_t>(i)])
                found = i;
        }
        if (found < 0) {
            OnTakeOffArmor.Raise(*piece);
            continue;
        }
        isWorn[static_cast<std::size_t>(found)] = true;
        slot.ShowIndex(found);
    }
    int quick = 0;
    int backPack = 0;
    for (int i = 0; i < count; ++i) {
        if (isWorn[static_cast<std::size_t>(i)])
            continue;
        // Once the quick panel and backpack are both full, further stacks stay in the list without
        // a slot.
        if (quick < QUICK_PANEL_SLOT_COUNT)
            ShowInSlot(QuickSlot(quick++), i, true);
        else if (backPack < Inventory::SLOT_COUNT)
            _inventory.SetIndexInSlot(backPack++, i);
    }
    _isNeedRefresh = false;
}

std::vector<int> SlotsManager::GetInventoryListIndexesOnSave() const {
    return _inventory.GetIndexes();
}

// Position in the result is the slot number and an empty slot is saved as -1, so the list has one
// entry per armour slot.
std::vector<int> SlotsManager::GetArmorListIndexesOnSave() const {
    std::vector<int> indexes;
    for (const SlotModel& slot : _armorSlots)
        indexes.push_back(slot.IndexInInventory);
    return indexes;
}

std::vector<int> SlotsManager::GetQuickPanelListIndexesOnSave() const {
    std::vector<int> indexes;
    for (const SlotModel& slot : _quickPanel)
        indexes.push_back(slot.IndexInInventory);
    return indexes;
}

void SlotsManager::SetInventoryIndexesOnLoad(const std::vector<int>& indexes) {
    _inventory.SaveIndexes(indexes);
}

// Missing entries count as -1, so a short or empty list empties the remaining armour slots.
void SlotsManager::SetArmorIndexesOnLoad(const std::vector<int>& indexes) {
    const std::vector<ItemStack>& items = Items();
    for (int k = 0; k < ARMOR_SLOT_COUNT; ++k) {
        SlotModel& slot = ArmorSlot(k);
        const std::size_t at = static_cast<std::size_t>(k);
        const int index = at < indexes.size() ? indexes[at] : -1;
        if (index < 0) {
            slot.RemoveItem();
            continue;
        }
        slot.ShowIndex(index);
        // The event needs the item itself, so the avatar's list must be filled before this call;
        // an index past its end is kept in the slot without raising OnWearArmor.
        if (index < static_cast<int>(items.size())) {
            if (const ItemDefinition* item = items[static_cast<std::size_t>(index)].item)
                OnWearArmor.Raise(*item);
        }
    }
}

// A short list that is not empty clears the rest: {3, -1} makes the first slot show 3 and empties
// the other seven.
void SlotsManager::SetQuickPanelIndexesOnLoad(const std::vector<int>& indexes) {
    if (indexes.empty())
        return;
    for (int k = 0; k < QUICK_PANEL_SLOT_COUNT; ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        SlotModel& slot = QuickSlot(k);
        const int index = at < indexes.size() ? indexes[at] : -1;
        if (index < 0)
            slot.RemoveItem();
        else
            slot.ShowIndex(index);
    }
}

// Call it once the items and all three index lists are in place. The quick-panel loader sets only
// indexes; this redraw fills in the remembered stacks and empties slots whose stack has run out.
// The backpack is redrawn even when hidden.
void SlotsManager::RefreshAfterLoad() {
    UpdateQuickPanel();
    RefreshBackPack();
    RefreshArmorSlots();
}

} // namespace hm
