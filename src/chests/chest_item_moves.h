// The chest window's moves between the player's items and a chest, as rules on the two lists.
// A move that would give the chest more stacks than its capacity is refused with
// "PushChestFull" and nothing leaves the inventory; one that would give the player more than
// PlayerAvatar::MAX_INVENTORY_CAPACITY stacks is refused with "PushInvFull" likewise.
#pragma once

#include <string_view>

#include "chests/chest.h"
#include "platform/voxel/avatar/player_avatar.h"

namespace hm {

enum class ChestSide { Inventory, Chest };

struct ChestItemMoves {
    static constexpr std::string_view INVENTORY_FULL_MESSAGE = "PushInvFull";

    // Merges `quantity` (limited to what the target can take) of the `from` side's entry onto
    // the other side's entry of the same item; a source left with nothing is removed.
    static void Merge(PlayerAvatar& player, Chest& chest, ChestSide from, int inventoryIndex,
                      int chestIndex, float quantity);
    // Exchanges two entries between the sides; each side keeps its number of entries.
    static void Swap(PlayerAvatar& player, Chest& chest, int inventoryIndex, int chestIndex);
    // Takes `quantity` off the `from` side's entry into a new entry on the other side; returns
    // the new entry's index, or -1 when refused.
    static int Split(PlayerAvatar& player, Chest& chest, ChestSide from, int index, float quantity);
    // Moves a whole entry to the other side; false when refused.
    static bool Move(PlayerAvatar& player, Chest& chest, ChestSide from, int index);
    // The full refresh's cleaning: every entry of either list with 0 units or less goes.
    static void RemoveEmptyEntries(PlayerAvatar& player, Chest& chest);
};

} // namespace hm
