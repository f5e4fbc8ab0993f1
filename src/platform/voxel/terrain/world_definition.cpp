// Loading world definitions and placing them by generator type.
#include "platform/voxel/terrain/world_definition.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/res/data_error.h"
#include "platform/res/record_loader.h"
#include "platform/res/resources.h"
#include "platform/voxel/types/voxel_coords.h"

namespace hm {

namespace {

std::string Range(int low, int high) {
    return std::to_string(low) + ".." + std::to_string(high);
}

// Both bounds are accepted. The message joins field, value and range, so a WaterLevel of 300 gives
// "WaterLevel: 300 is outside 0..256".
void CheckHeight(const std::string& field, int value, int low, int high) {
    if (value < low || value > high)
        throw std::runtime_error(field + ": " + std::to_string(value) + " is outside " +
                                 Range(low, high));
}

// Equal bounds pass and mean one fixed height. MinHeight is tested first, so when both values are
// bad only its error is reported.
void CheckSpan(const std::string& where, int min, int max) {
    CheckHeight(where + ".MinHeight", min, 1, WORLD_HEIGHT);
    if (max < min)
        throw std::runtime_error(where + ".MaxHeight: " + std::to_string(max) +
                                 " is below MinHeight " + std::to_string(min));
}

// What the reader cannot say: members a definition must have, and numbers only a world of
// WORLD_HEIGHT voxels can hold.
void CheckDefinition(std::string_view text, const WorldDefinition& definition) {
    // The reader leaves a missing member at its starting value: two starts that differ show
    // whether the text names the ground height at all.
    WorldDefinition probe;
    // Neither start value is a default of TerrainSettings, so one that survives the read below
    // shows that the text left that member out.
    probe.Terrain.BaseHeight = -1;
    probe.Terrain.Shape = "\x01";
    // The result can be ignored because LoadAll has already read this same text successfully
    // before calling CheckDefinition.
    json::Read(text, probe);
    if (probe.Terrain.BaseHeight == -1 && probe.Terrain.Shape == "\x01")
        throw std::runtime_error("Terrain: missing");
    if (probe.Terrain.BaseHeight == -1)
        throw std::runtime_error("Terrain.BaseHeight: missing");
    CheckHeight("Terrain.BaseHeight", definition.Terrain.BaseHeight, 1, WORLD_HEIGHT - 1);
    CheckHeight("Terrain.SeaFloorHeight", definition.Terrain.SeaFloorHeight, 0, WORLD_HEIGHT - 1);
    // The water level is an exclusive top, unlike the two ground heights above, so WORLD_HEIGHT
    // itself is allowed: 256 covers rows 0..255 and 0 means no water.
    CheckHeight("WaterLevel", definition.WaterLevel, 0, WORLD_HEIGHT);
    for (std::size_t b = 0; b < definition.Biomes.size(); ++b) {
        const std::vector<TreeSettings>& trees = definition.Biomes[b].Trees;
        for (std::size_t t = 0; t < trees.size(); ++t)
            CheckSpan("Biomes[" + std::to_string(b) + "].Trees[" + std::to_string(t) + "]",
                      trees[t].MinHeight, trees[t].MaxHeight);
    }
    for (std::size_t o = 0; o < definition.Ores.size(); ++o)
        CheckSpan("Ores[" + std::to_string(o) + "]", definition.Ores[o].MinHeight,
                  definition.Ores[o].MaxHeight);
}

} // namespace

std::vector<WorldDefinition> WorldDefinition::LoadAll(const Resources& resources) {
    std::vector<WorldDefinition> result;
    for (auto& record : LoadRecords(resources, FOLDER, [](std::string_view text) {
             WorldDefinition definition;
             if (const json::ReadResult read = json::Read(text, definition); !read)
                 throw std::runtime_error(read.Error);
             // Parsed only to reject unknown names early; the definition keeps the string, and
             // LoadByType converts it again.
             WorldGeneratorType type;
             if (!ParseWorldGeneratorType(definition.Type, type))
                 throw std::runtime_error("Type: unknown generator \"" + definition.Type +
                                          "\" (expected " +
                                          NameChoices(WORLD_GENERATOR_TYPE_NAMES) + ")");
             CheckDefinition(text, definition);
             return definition;
         })) {
        // Describe does not list Name, so reading the JSON never sets it and it has to come from
        // the record.
        record.Value.Name = record.Name;
        result.push_back(std::move(record.Value));
    }
    return result;
}

std::vector<WorldDefinition> WorldDefinition::LoadByType(const Resources& resources) {
    std::vector<WorldDefinition> all = LoadAll(resources);
    std::vector<WorldDefinition> byType(WORLD_GENERATOR_TYPE_COUNT);
    // A default WorldDefinition already has the Type "Standart", so an unfilled slot cannot be
    // told from a real one by its contents; these flags record it.
    std::vector<bool> found(WORLD_GENERATOR_TYPE_COUNT, false);
    for (WorldDefinition& definition : all) {
        WorldGeneratorType type{};
        // LoadAll threw on any unknown Type, so this succeeds and the slot is within 0..4.
        ParseWorldGeneratorType(definition.Type, type);
        const auto slot = static_cast<std::size_t>(type);
        // When several definitions share a Type, the first in LoadAll's order wins and the later
        // ones are dropped without an error.
        if (!found[slot]) {
            found[slot] = true;
            byType[slot] = std::move(definition);
        }
    }
    // Slots are checked in enumeration order, so with Flat (2) and Winter (3) both absent the
    // error names only Flat.
    for (int t = 0; t < WORLD_GENERATOR_TYPE_COUNT; ++t) {
        if (!found[static_cast<std::size_t>(t)])
            throw DataError(
                std::string(FOLDER),
                "no world definition of Type \"" +
                    std::string(WorldGeneratorTypeName(static_cast<WorldGeneratorType>(t))) + "\"");
    }
    return byType;
}

} // namespace hm
