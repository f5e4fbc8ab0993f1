// Chest: a placed object holding a list of item stacks, opened by a double tap into the chest
// window; its contents are kept in the persistent store under a key naming its voxel.
#pragma once

#include <string_view>
#include <vector>

#include "chests/chest_window.h"
#include "items/game_tool.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/voxel/items/item_stack.h"

namespace hm {

class Chest : public GameTool {
public:
    static constexpr std::string_view SAVE_LOAD_KEY = "ChestData";
    static constexpr std::string_view CHEST_FULL_MESSAGE = "PushChestFull";
    // The chest window's chest cells; a chest never holds more stacks.
    static constexpr int DEFAULT_CAPACITY = 40;
    // How often the start-up asks again for the chest's voxel.
    static constexpr float LOAD_RETRY_SECONDS = 0.1f;

    explicit Chest(int capacity = DEFAULT_CAPACITY, VoxelWorld* world = nullptr);

    void OnEnable() override;
    void Start() override;

    // The contents changed.
    Event<> OnRefreshInventoryContent;
    // A stack was added (only when the caller asks for it).
    Event<> OnAddNewItem;

    // Opens the chest window on this chest unless it is open.
    void Action() override;
    // Writes the contents under the chunk key when the chest's voxel can be found.
    void Save() override;
    // Appends the stored contents (it does not clear the chest); a new chest starts empty.
    void Load() override;

    int Capacity() const { return _capacity; }
    bool IsFull() const { return static_cast<int>(_items.size()) >= _capacity; }
    // Refused with "PushChestFull" (false, nothing added) when the chest is full.
    bool AddItem(const ItemStack& stack, bool isNeedInvokeEvents);
    void RemoveItem(int index);
    // Appends (definition, quantity) without the new-item event and, when `sourceIndex` is 0
    // or more, takes the quantity from that entry; callers that took it elsewhere pass -2.
    // Returns the new entry's index, or -1 when the chest is full ("PushChestFull").
    int SplitItem(const ItemDefinition* definition, float quantity, int sourceIndex);
    // No event and no removal at 0.
    void ChangeItemQuantity(int index, float delta);
    // Moves what fits of `quantity` from entry removeIndex onto entry addIndex; an emptied
    // source stays with 0 units (the window removes it).
    void UnionItem(float quantity, int addIndex, int removeIndex);
    std::vector<ItemStack>& GetItems() { return _items; }
    const std::vector<ItemStack>& GetItems() const { return _items; }

    bool IsLoaded() const { return _isLoaded; }

protected:
    // A backpack is not saved with the world and loads nothing.
    virtual bool IsSavedWithWorld() const { return true; }

private:
    bool IsValidIndex(int index) const;
    Routine StartUp();

    int _capacity;
    std::vector<ItemStack> _items;
    Ref<IChestWindow> _chestWindow;
    bool _isLoaded = false;
};

} // namespace hm
