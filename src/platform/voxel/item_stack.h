// ItemStack: an item definition with a quantity; stacks compare by definition only.
#pragma once

#include "platform/voxel/item_definition.h"

namespace hm {

struct ItemStack {
    const ItemDefinition* item = nullptr;
    float quantity = 0.0f; // whole numbers stored as floats

    static const ItemStack EMPTY;

    bool IsEmpty() const { return item == nullptr; }

    // Identity of the definition; quantities are deliberately not compared.
    friend bool operator==(const ItemStack& a, const ItemStack& b) { return a.item == b.item; }
};

inline const ItemStack ItemStack::EMPTY{};

} // namespace hm
