// PlayerAvatar: lifecycle, the catalogue it restores items from, and the list queries.
#include "platform/voxel/avatar/player_avatar.h"

#include <utility>

namespace hm {

PlayerAvatar::PlayerAvatar(std::shared_ptr<const VoxelCatalogue> catalogue)
    : _catalogue(std::move(catalogue)) {}

void PlayerAvatar::Awake() {
    // Created here rather than in Start, so a world loaded in the first frame finds the list.
    InitPlayerInventoryCustom();
    // The totals are scene values set after construction, so the meters fill only now.
    SetMaxLife();
    SetMaxHungry();
}

void PlayerAvatar::SetCatalogue(std::shared_ptr<const VoxelCatalogue> catalogue) {
    _catalogue = std::move(catalogue);
}

ItemStack PlayerAvatar::GetItemFromBase(std::string_view title) const {
    return _catalogue ? _catalogue->GetItemByTitle(title) : ItemStack::EMPTY;
}

std::vector<ItemStack>& PlayerAvatar::GetPlayerItems() {
    if (!playerItems) {
        playerItems.emplace();
        playerItems->reserve(MAX_INVENTORY_CAPACITY);
    }
    return *playerItems;
}

const std::vector<ItemStack>& PlayerAvatar::GetPlayerItems() const {
    static const std::vector<ItemStack> NONE;
    return playerItems ? *playerItems : NONE;
}

bool PlayerAvatar::IsValidIndex(int index) const {
    return playerItems && index >= 0 && index < static_cast<int>(playerItems->size());
}

bool PlayerAvatar::HasItem(const ItemDefinition* item) const {
    return GetItemQuantity(item) > 0.0f;
}

float PlayerAvatar::GetItemQuantity(const ItemDefinition* item) const {
    if (item == nullptr)
        return 0.0f;
    float total = 0.0f;
    for (const ItemStack& stack : GetPlayerItems()) {
        if (stack.item == item)
            total += stack.quantity;
    }
    return total;
}

} // namespace hm
