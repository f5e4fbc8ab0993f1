// The catalogue's storage and lookups.
#include "platform/voxel/catalogue/voxel_catalogue.h"

#include <utility>

namespace hm {

namespace {
// Stores kinds and items as separately allocated records and finds them by linear search, so with
// equal names the first one added wins. The constructor puts the empty kind in before any caller
// can add one. Each added item also gets a stack of 1, which points at its record and serves the
// title search.
ItemStack OneOf(const ItemDefinition* item) {
    ItemStack stack;
    stack.item = item;
    stack.quantity = 1.0f;
    return stack;
}
} // namespace

VoxelCatalogue::VoxelCatalogue() {
    VoxelKind empty;
    empty.name = "Empty";
    empty.Opacity = 0;
    empty.IsSolid = false;
    empty.RenderType = VoxelRenderType::Cutout;
    empty.ResistancePoints = 0;
    empty.DropQuantity = 0.0f;
    AddKind(std::move(empty));
}

VoxelKind& VoxelCatalogue::AddKind(VoxelKind kind) {
    // The index is the size before the push: the constructor's kind gets 0, the next one 1. The
    // cast would wrap past 65535, so callers must stay below that.
    kind.Index = static_cast<std::uint16_t>(_kinds.size());
    _kinds.push_back(std::make_unique<VoxelKind>(std::move(kind)));
    return *_kinds.back();
}

ItemDefinition& VoxelCatalogue::AddItem(ItemDefinition item) {
    _itemRecords.push_back(std::make_unique<ItemDefinition>(std::move(item)));
    // The raw pointer stays valid when the vectors grow, because they move the unique_ptr and not
    // the record.
    _items.push_back(OneOf(_itemRecords.back().get()));
    return *_itemRecords.back();
}

const VoxelKind* VoxelCatalogue::FindKind(std::string_view name) const {
    for (const auto& kind : _kinds) {
        if (kind->name == name)
            return kind.get();
    }
    return nullptr;
}

const ItemDefinition* VoxelCatalogue::FindItem(std::string_view name) const {
    for (const auto& item : _itemRecords) {
        if (item->name == name)
            return item.get();
    }
    return nullptr;
}

ItemStack VoxelCatalogue::GetItemByTitle(std::string_view title) const {
    for (const ItemStack& stack : _items) {
        if (stack.item->title == title)
            return OneOf(stack.item);
    }
    return ItemStack::EMPTY;
}

ItemStack VoxelCatalogue::GetItemByName(std::string_view name) const {
    const ItemDefinition* item = FindItem(name);
    return item != nullptr ? OneOf(item) : ItemStack::EMPTY;
}

} // namespace hm
