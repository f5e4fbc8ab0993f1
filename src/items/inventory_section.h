// The sections of the inventory and of the recipe lists; saved as their integer values.
#pragma once

#include <cstdint>

namespace hm {

enum class InventorySection : std::int32_t {
    Build = 0,
    Armor = 1,
    TreatedResources = 2,
    Voxel = 3,
    BackPack = 4,
};

} // namespace hm
