// ItemStack: an item definition with a quantity; stacks compare by definition only.
#pragma once

#include <string>

#include "platform/voxel/items/item_definition.h"

namespace hm {

struct ItemStack {
    const ItemDefinition* item = nullptr;
    float quantity = 0.0f; // whole numbers stored as floats
    // A stack restored from a saved title that the catalogue does not know has no item; the
    // title is kept here so that saving it again writes it back instead of dropping it.
    std::string missingTitle{};

    static const ItemStack EMPTY;

    bool IsEmpty() const { return item == nullptr; }
    // The title a saved record stores for this stack: the item's, or the one kept above.
    const std::string& SavedTitle() const { return item != nullptr ? item->title : missingTitle; }

    // Identity of the definition; quantities are deliberately not compared.
    friend bool operator==(const ItemStack& a, const ItemStack& b) { return a.item == b.item; }
};

inline const ItemStack ItemStack::EMPTY{};

} // namespace hm
