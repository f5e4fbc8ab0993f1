// Capacity of the backpack grid, shared by the item model and the inventory window.
#pragma once

namespace hm {

struct InventoryConstants {
    // The spelling is the game's own.
    static constexpr int MAX_INVENTORY_CAPASITY = 40;
};

} // namespace hm
