// LootSpawnTable: what a creature kind drops when it dies — one random pick, the fixed drops,
// and drops of a random count — read from "LootTables/<kind>.json".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/random.h"
#include "platform/engine/routine.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/items/item_definition.h"

namespace hm {

class Resources;

struct AdditionalLootStruct {
    const ItemDefinition* Item = nullptr;
    int MinCountSpawn = 0;
    // Excluded from the draw; equal bounds give that bound.
    int MaxCountSpawn = 0;
};

struct LootStruct {
    const ItemDefinition* Item = nullptr;
    int CountToSpawn = 0;
};

struct LootSpawnTable {
    static constexpr std::string_view FOLDER = "LootTables";
    // The wait after each spawned drop.
    static constexpr float SPAWN_WAIT_SECONDS = 0.25f;

    std::vector<AdditionalLootStruct> AdditionalLoot;
    std::vector<LootStruct> Loot;
    std::vector<LootStruct> RandomLoot;
    // The data file's name: the creature kind ("Zombie").
    std::string name;

    // Puts an item with a quantity into the world; the dying creature chooses where.
    using SpawnItem = std::function<void(const ItemDefinition& item, int count)>;

    // The roll, each spawn followed by 0.25 s: one uniform pick of RandomLoot, every Loot
    // entry in order, then every AdditionalLoot entry with a count drawn from
    // [MinCountSpawn, MaxCountSpawn). A count of 0 or less spawns nothing and waits not.
    // The creature runs the routine; `table` and `random` must outlive it.
    static Routine Roll(const LootSpawnTable& table, Random& random, SpawnItem spawn);

    // Every table of the folder, items named by asset name. A file that does not parse,
    // names an unknown item or has a negative count throws DataError with its path.
    static std::vector<LootSpawnTable> LoadAll(const Resources& resources,
                                               const VoxelCatalogue& catalogue);
};

} // namespace hm
