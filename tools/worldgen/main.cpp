// hm_worldgen: writes the preset worlds as world files, with the key-store records they bring,
// under the generated resource root's "PresetWorlds/".
//
//   hm_worldgen OUTPUT_FOLDER DATA_FOLDER
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/res/resources.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/world_definition.h"
#include "platform/voxel/world_file/world_file_writer.h"
#include "presets.h"

namespace {

using namespace hm;
using namespace hm::worldgen;

// Turns a table of presets into files: each entry pairs a name, generator and seed with a function
// that builds on a fresh canvas and may add records. The canvas is then encoded, and the bytes and
// the records are written side by side under the preset's name. Presets run in table order, and
// the first failure ends the run with exit code 1, leaving the files of earlier presets in place.
struct Preset {
    const char* Name;
    WorldGeneratorType Generator;
    std::int32_t Seed;
    std::function<void(WorldCanvas&, PresetRecords&)> Build;
};

// Writes to a sibling ".tmp" file and then renames it, so a write that fails part way leaves the
// file under the final name as it was.
bool WriteFile(const std::filesystem::path& path, const void* bytes, std::size_t size) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        if (!out)
            return false;
    }
    std::error_code ec;
    // With the error_code argument a failed rename doesn't throw; it comes back as false and main
    // names the preset.
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hm_worldgen OUTPUT_FOLDER DATA_FOLDER\n");
        return 2;
    }
    const std::filesystem::path output = std::filesystem::path(argv[1]) / "PresetWorlds";
    try {
        const Resources resources({std::filesystem::path(argv[2])});
        const auto catalogue = VoxelCatalogue::Load(resources);
        const std::vector<WorldDefinition> definitions = WorldDefinition::LoadByType(resources);
        // The names, generators and seeds the world list installs them with.
        const Preset presets[] = {
            {"Medieval Village by Tarnwick", WorldGeneratorType::Standart, 5,
             [](WorldCanvas& c, PresetRecords&) { BuildMedievalVillage(c); }},
            {"Survival world by Tarnwick", WorldGeneratorType::Island, 100,
             [](WorldCanvas& c, PresetRecords& r) {
                 // This name starts the key of the chest's record, and it matches the preset's
                 // Name.
                 BuildSurvivalIsland(c, "Survival world by Tarnwick", r);
             }},
            {"Sandbox world Tarnwick", WorldGeneratorType::Standart, 7,
             [&catalogue](WorldCanvas& c, PresetRecords&) { BuildSandbox(c, *catalogue); }},
        };
        std::filesystem::create_directories(output);
        for (const Preset& preset : presets) {
            // The generator's enum value is the index, so the definitions must come in enum order.
            // Copying the entry keeps this preset's seed out of the shared list, which two presets
            // read at the same index.
            WorldDefinition definition = definitions[static_cast<std::size_t>(preset.Generator)];
            definition.Seed = preset.Seed;
            WorldCanvas canvas(definition, *catalogue);
            PresetRecords records;
            preset.Build(canvas, records);
            // Encoding is checked before either file is written, so a failure here leaves nothing
            // new on disk for this preset.
            const WorldFileWriteResult file = WriteWorldFile(canvas.Finish());
            if (!file.IsOk()) {
                std::fprintf(stderr, "hm_worldgen: %s: %s\n", preset.Name, file.Error.c_str());
                return 1;
            }
            // The string map becomes one JSON object; a preset that adds no records still gets a
            // file, holding {}.
            const std::string text = nlohmann::json(records).dump();
            if (!WriteFile(output / (std::string(preset.Name) + ".bytes"), file.Bytes.data(),
                           file.Bytes.size()) ||
                !WriteFile(output / (std::string(preset.Name) + ".records.json"), text.data(),
                           text.size())) {
                std::fprintf(stderr, "hm_worldgen: cannot write '%s' under %s\n", preset.Name,
                             output.string().c_str());
                return 1;
            }
        }
    } catch (const std::exception& error) {
        // Errors thrown while loading or building end up here, among them a kind name the
        // catalogue doesn't know.
        std::fprintf(stderr, "hm_worldgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
