// libFuzzer entry for the readers of the game's data files. The first byte picks the reader,
// the rest is the file: whatever it holds, the reader loads it or stops with a DataError that
// names the file; anything else (a crash, another exception) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "chests/loot_spawn_table.h"
#include "platform/res/data_error.h"
#include "platform/res/resources.h"
#include "platform/store/memory_key_value_store.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/world_definition.h"
#include "worlds/meta_data_check.h"
#include "worlds/world_seed_generator.h"

namespace {

namespace fs = std::filesystem;

// One folder per process, written afresh for every input.
const fs::path& Root() {
    static const fs::path root = [] {
        fs::path path = fs::temp_directory_path() / ("hm-data-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        return path;
    }();
    return root;
}

void WriteOnly(const std::string& relative, const std::string& text) {
    fs::remove_all(Root());
    const fs::path file = Root() / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void ReadAs(std::uint8_t reader, const std::string& text) {
    const hm::Resources resources({Root()});
    switch (reader % 5) {
    case 0:
        WriteOnly("Items/Fuzz.json", text);
        hm::VoxelCatalogue::Load(resources);
        break;
    case 1:
        WriteOnly("WorldDefinitions/Fuzz.json", text);
        hm::WorldDefinition::LoadAll(resources);
        break;
    case 2:
        WriteOnly("WorldSeeds.json", text);
        hm::WorldSeedGenerator::LoadSeedLists(resources);
        break;
    case 3: {
        WriteOnly("LootTables/Fuzz.json", text);
        hm::VoxelCatalogue catalogue;
        hm::LootSpawnTable::LoadAll(resources, catalogue);
        break;
    }
    default: {
        hm::MemoryKeyValueStore store;
        store.SetString("MetaDataSurvivalFuzz", text);
        const hm::MetaDataCheck check = hm::CheckMetaData(store, "MetaDataSurvivalFuzz");
        if (check.IsOk() != check.Data.has_value() || (!check.IsOk() && check.Reason.empty()))
            std::abort();
        if (!check.IsOk())
            hm::KeepDamagedMetaData(store, "MetaDataSurvivalFuzz");
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        ReadAs(data[0], text);
    } catch (const hm::DataError& error) {
        if (error.Path().empty() || error.Reason().empty())
            std::abort();
    }
    return 0;
}
