// ItemSaveStruct: one saved stack — the item's title and its quantity — as chests, cooking
// places and the player's record store it.
#pragma once

#include <optional>
#include <string>

#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/items/item_stack.h"

namespace hm {

struct ItemSaveStruct {
    // Null for an empty slot.
    std::optional<std::string> Title;
    // The quantity; the misspelling is the saved member's name.
    float Quality = 0.0f;

    template <class V>
    void Describe(V& v) {
        v("Title", Title);
        v("Quality", Quality);
    }
};

// An empty stack saves a null title; a stack whose item was unknown when it was loaded saves
// the title it was loaded with.
ItemSaveStruct ToSaveStruct(const ItemStack& stack);
// Looks the title up by asset name. No title gives the empty stack; a title the catalogue does
// not know gives a stack without an item that keeps the title and the quantity.
ItemStack FromSaveStruct(const ItemSaveStruct& saved, const VoxelCatalogue* catalogue);

} // namespace hm
