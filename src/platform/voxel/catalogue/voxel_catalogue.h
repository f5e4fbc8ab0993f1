// VoxelCatalogue: every voxel kind and item definition of the game, loaded once from data and
// read-only afterwards (so generation threads may read it freely).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/voxel/catalogue/voxel_kind.h"
#include "platform/voxel/items/item_definition.h"
#include "platform/voxel/items/item_stack.h"
#include "platform/voxel/types/voxel.h"

namespace hm {

class Resources;

class VoxelCatalogue {
public:
    // Folders under the data root, one JSON file per record; the file name is the asset name.
    static constexpr std::string_view VOXEL_FOLDER = "Voxels";
    static constexpr std::string_view ITEM_FOLDER = "Items";

    VoxelCatalogue();
    VoxelCatalogue(const VoxelCatalogue&) = delete;
    VoxelCatalogue& operator=(const VoxelCatalogue&) = delete;

    // Reads both folders. A file that does not parse, or names a kind or item that does not
    // exist, throws DataError with the file's path and the reason; start-up stops there.
    static std::shared_ptr<const VoxelCatalogue> Load(const Resources& resources);

    // Index 0 is the empty kind ("Empty": no opacity, not solid); real kinds follow in file
    // name order. Kind(i) for any stored Voxel::Kind is valid.
    const VoxelKind& Kind(std::uint16_t index) const { return *_kinds[index]; }
    const VoxelKind& KindOf(const Voxel& voxel) const { return *_kinds[voxel.Kind]; }
    std::size_t KindCount() const { return _kinds.size(); }
    const VoxelKind* FindKind(std::string_view name) const;

    // The item catalogue: one stack of 1 per item kind, in file name order.
    const std::vector<ItemStack>& Items() const { return _items; }
    // First item whose `title` equals the text, as a stack of 1; the empty stack when none.
    ItemStack GetItemByTitle(std::string_view title) const;
    // First item whose asset name equals the text, as a stack of 1; the empty stack when none.
    ItemStack GetItemByName(std::string_view name) const;
    const ItemDefinition* FindItem(std::string_view name) const;

    // Building blocks for loading and for tests that make a small catalogue in code. Records
    // are kept at stable addresses; links (drops, cooked items) are set by the caller.
    VoxelKind& AddKind(VoxelKind kind);
    ItemDefinition& AddItem(ItemDefinition item);

private:
    std::vector<std::unique_ptr<VoxelKind>> _kinds;
    std::vector<std::unique_ptr<ItemDefinition>> _itemRecords;
    std::vector<ItemStack> _items;
};

} // namespace hm
