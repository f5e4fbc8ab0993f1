// Ingredient: an item and how many units of it one craft consumes.
#pragma once

#include <cstdint>

#include "platform/voxel/items/item_definition.h"

namespace hm {

struct Ingredient {
    const ItemDefinition* Item = nullptr;
    std::int32_t NeedCount = 0;
};

} // namespace hm
