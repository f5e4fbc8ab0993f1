// Chest: its list operations, the window it opens, and its record.
#include "chests/chest.h"

#include <string>

#include "core/game_installer.h"
#include "items/item_save_struct.h"
#include "items/pop_up_message.h"
#include "platform/json/json.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

// Keeps item stacks in a list addressed by position, lets a window edit them, and stores them as a
// JSON record tied to the chest's voxel. Start launches a routine that waits until the voxel is
// found and then calls Load, while Save writes the list back under the same key. Adding, merging
// and loading raise the refresh event; splitting, removing and changing a quantity do not. Indexes
// are plain positions, so they hold only until an earlier entry is removed.
Chest::Chest(int capacity, VoxelWorld* world) : GameTool(world), _capacity(capacity) {}

void Chest::OnEnable() {
    if (!_chestWindow)
        _chestWindow = GameInstaller::Link<IChestWindow>();
}

void Chest::Start() {
    StartRoutine(StartUp());
}

Routine Chest::StartUp() {
    if (!IsSavedWithWorld())
        co_return;
    // Load gives up without a place and does not try again by itself, so the wait has to happen
    // here.
    while (!FindVoxelPlace(true))
        co_await WaitSeconds{LOAD_RETRY_SECONDS};
    Load();
}

void Chest::Action() {
    IChestWindow* window = _chestWindow.Get();
    if (window != nullptr && !window->IsChestOpen())
        window->Open(*this);
}

bool Chest::IsValidIndex(int index) const {
    return index >= 0 && index < static_cast<int>(_items.size());
}

bool Chest::AddItem(const ItemStack& stack, bool isNeedInvokeEvents) {
    // Loading can exceed the capacity: with 45 stacks in a chest for 40, additions are refused
    // until six are removed.
    if (IsFull()) {
        ShowPopUpMessage(CHEST_FULL_MESSAGE);
        return false;
    }
    _items.push_back(stack);
    if (isNeedInvokeEvents)
        OnAddNewItem.Raise();
    // Raised after the push, so listeners already see the new stack.
    OnRefreshInventoryContent.Raise();
    return true;
}

void Chest::RemoveItem(int index) {
    if (IsValidIndex(index))
        _items.erase(_items.begin() + index);
}

int Chest::SplitItem(const ItemDefinition* definition, float quantity, int sourceIndex) {
    if (IsFull()) {
        ShowPopUpMessage(CHEST_FULL_MESSAGE);
        return -1;
    }
    _items.push_back(ItemStack{definition, quantity});
    if (sourceIndex >= 0)
        ChangeItemQuantity(sourceIndex, -quantity);
    return static_cast<int>(_items.size()) - 1;
}

void Chest::ChangeItemQuantity(int index, float delta) {
    if (IsValidIndex(index))
        _items[static_cast<std::size_t>(index)].quantity += delta;
}

void Chest::UnionItem(float quantity, int addIndex, int removeIndex) {
    if (!IsValidIndex(addIndex) || !IsValidIndex(removeIndex))
        return;
    // The reference stays valid below because quantities change in place and the list is not
    // resized.
    const ItemStack& target = _items[static_cast<std::size_t>(addIndex)];
    if (target.item != nullptr && target.quantity + quantity > target.item->MaxQuantity) {
        // With a maximum of 64, a target of 50 and a quantity of 20, room is 14: the target ends
        // at 64 and the source loses 14. A target already over its maximum takes nothing. A stack
        // without a definition has no limit.
        const float room = target.item->MaxQuantity - target.quantity;
        quantity = room > 0.0f ? room : 0.0f;
    }
    ChangeItemQuantity(addIndex, quantity);
    ChangeItemQuantity(removeIndex, -quantity);
    OnRefreshInventoryContent.Raise();
}

void Chest::Save() {
    if (!IsSavedWithWorld())
        return;
    const std::optional<VoxelPlace> place = FindVoxelPlace(true);
    if (!place)
        return;
    std::vector<ItemSaveStruct> records;
    records.reserve(_items.size());
    for (const ItemStack& stack : _items)
        records.push_back(ToSaveStruct(stack));
    WriteRecord(SAVE_LOAD_KEY, *place, json::Write(records));
}

void Chest::Load() {
    if (!IsSavedWithWorld())
        return;
    const std::optional<VoxelPlace> place = FindVoxelPlace(true);
    if (!place)
        return;
    // Set before the record is read, so a chest with no record or a damaged one also counts as
    // loaded.
    _isLoaded = true;
    const std::optional<std::string> text = ReadRecord(SAVE_LOAD_KEY, *place);
    if (!text)
        return;
    // Read into a separate list first, so a failed read leaves the chest's own stacks untouched.
    std::vector<ItemSaveStruct> records;
    if (const json::ReadResult result = json::Read(*text, records); !result) {
        KeepDamagedRecord(SAVE_LOAD_KEY, *place, *text, result.Error);
        return;
    }
    const VoxelWorld* world = World();
    const VoxelCatalogue* catalogue = world != nullptr ? &world->Catalogue() : nullptr;
    // Stored contents come back whole, even past the capacity: nothing stored is dropped.
    for (const ItemSaveStruct& record : records)
        _items.push_back(FromSaveStruct(record, catalogue));
    OnRefreshInventoryContent.Raise();
}

} // namespace hm
