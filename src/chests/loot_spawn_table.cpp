// LootSpawnTable: the roll and the file form.
#include "chests/loot_spawn_table.h"

#include <stdexcept>
#include <utility>

#include "platform/json/json.h"
#include "platform/res/data_error.h"
#include "platform/res/resources.h"

namespace hm {

namespace {

// Reads loot tables from JSON and plays a finished table out as timed spawns. LoadAll parses each
// file into a TableRecord, where the Describe methods pair each key with its field, and then
// ToLoot and Resolve turn the item names into catalogue pointers. Their errors name the entry, and
// LoadAll adds the file's path. Roll dereferences the item pointers without a test and relies on
// loading never storing a null one.
struct AdditionalRecord {
    std::string Item;
    int MinCountSpawn = 0;
    int MaxCountSpawn = 0;
    template <class V>
    void Describe(V& v) {
        v("Item", Item);
        v("MinCountSpawn", MinCountSpawn);
        v("MaxCountSpawn", MaxCountSpawn);
    }
};

struct LootRecord {
    std::string Item;
    int CountToSpawn = 0;
    template <class V>
    void Describe(V& v) {
        v("Item", Item);
        v("CountToSpawn", CountToSpawn);
    }
};

struct TableRecord {
    std::vector<AdditionalRecord> AdditionalLoot;
    std::vector<LootRecord> Loot;
    std::vector<LootRecord> RandomLoot;
    template <class V>
    void Describe(V& v) {
        v("AdditionalLoot", AdditionalLoot);
        v("Loot", Loot);
        v("RandomLoot", RandomLoot);
    }
};

// Never returns null: an unknown name throws, with a text such as "Loot[2].Item: no item named
// ...".
const ItemDefinition* Resolve(const VoxelCatalogue& catalogue, const std::string& where,
                              const std::string& name) {
    const ItemDefinition* item = catalogue.FindItem(name);
    if (item == nullptr)
        throw std::runtime_error(where + ".Item: no item named \"" + name + "\"");
    return item;
}

std::vector<LootStruct> ToLoot(const VoxelCatalogue& catalogue, const std::string& field,
                               const std::vector<LootRecord>& records) {
    std::vector<LootStruct> loot;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Indices count from 0, so a count of -3 in the second Loot entry is reported as
        // "Loot[1].CountToSpawn: -3 is negative".
        const std::string where = field + "[" + std::to_string(i) + "]";
        if (records[i].CountToSpawn < 0)
            throw std::runtime_error(where + ".CountToSpawn: " +
                                     std::to_string(records[i].CountToSpawn) + " is negative");
        loot.push_back({Resolve(catalogue, where, records[i].Item), records[i].CountToSpawn});
    }
    return loot;
}

} // namespace

// The spawn function is taken by value, so the coroutine keeps its own copy across the waits,
// while the table and the random source are held only by reference.
Routine LootSpawnTable::Roll(const LootSpawnTable& table, Random& random, SpawnItem spawn) {
    if (!table.RandomLoot.empty()) {
        // The upper bound is excluded, so three entries give an index from 0 to 2.
        const LootStruct& pick = table.RandomLoot[static_cast<std::size_t>(
            random.Range(0, static_cast<int>(table.RandomLoot.size())))];
        // An entry with a count of 0 works as a blank: one such entry among four makes a quarter
        // of the rolls give no random drop.
        if (pick.CountToSpawn > 0) {
            spawn(*pick.Item, pick.CountToSpawn);
            co_await WaitSeconds{SPAWN_WAIT_SECONDS};
        }
    }
    for (const LootStruct& entry : table.Loot) {
        if (entry.CountToSpawn <= 0)
            continue;
        spawn(*entry.Item, entry.CountToSpawn);
        co_await WaitSeconds{SPAWN_WAIT_SECONDS};
    }
    for (const AdditionalLootStruct& entry : table.AdditionalLoot) {
        // Bounds of 1 and 4 give 1, 2 or 3, while 0 and 1 always give 0 and spawn nothing.
        const int count = random.Range(entry.MinCountSpawn, entry.MaxCountSpawn);
        if (count <= 0)
            continue;
        spawn(*entry.Item, count);
        co_await WaitSeconds{SPAWN_WAIT_SECONDS};
    }
}

std::vector<LootSpawnTable> LootSpawnTable::LoadAll(const Resources& resources,
                                                    const VoxelCatalogue& catalogue) {
    std::vector<LootSpawnTable> tables;
    for (const TextRecord& file : resources.ReadRecords(FOLDER)) {
        TableRecord record;
        if (const json::ReadResult result = json::Read(file.Text, record); !result)
            throw DataError(file.FilePath.string(), result.Error);
        try {
            LootSpawnTable table;
            for (std::size_t i = 0; i < record.AdditionalLoot.size(); ++i) {
                const AdditionalRecord& r = record.AdditionalLoot[i];
                const std::string where = "AdditionalLoot[" + std::to_string(i) + "]";
                if (r.MinCountSpawn < 0 || r.MaxCountSpawn < 0)
                    throw std::runtime_error(where + ": counts must not be negative");
                table.AdditionalLoot.push_back(
                    {Resolve(catalogue, where, r.Item), r.MinCountSpawn, r.MaxCountSpawn});
            }
            table.Loot = ToLoot(catalogue, "Loot", record.Loot);
            table.RandomLoot = ToLoot(catalogue, "RandomLoot", record.RandomLoot);
            table.name = file.Name;
            tables.push_back(std::move(table));
        } catch (const std::exception& error) {
            // The conversion errors know the entry but not the file, so the path is joined here.
            // One bad file ends the whole load, and the tables read before it are dropped.
            throw DataError(file.FilePath.string(), error.what());
        }
    }
    return tables;
}

} // namespace hm
