// Loading world definitions and placing them by generator type.
#include "platform/voxel/terrain/world_definition.h"

#include <stdexcept>
#include <utility>

#include "platform/res/data_error.h"
#include "platform/res/record_loader.h"
#include "platform/res/resources.h"

namespace hm {

std::vector<WorldDefinition> WorldDefinition::LoadAll(const Resources& resources) {
    std::vector<WorldDefinition> result;
    for (auto& record : LoadRecords(resources, FOLDER, [](std::string_view text) {
             WorldDefinition definition;
             if (const json::ReadResult read = json::Read(text, definition); !read)
                 throw std::runtime_error(read.Error);
             WorldGeneratorType type;
             if (!ParseWorldGeneratorType(definition.Type, type))
                 throw std::runtime_error("Type: unknown generator \"" + definition.Type +
                                          "\" (expected " +
                                          NameChoices(WORLD_GENERATOR_TYPE_NAMES) + ")");
             return definition;
         })) {
        record.Value.Name = record.Name;
        result.push_back(std::move(record.Value));
    }
    return result;
}

std::vector<WorldDefinition> WorldDefinition::LoadByType(const Resources& resources) {
    std::vector<WorldDefinition> all = LoadAll(resources);
    std::vector<WorldDefinition> byType(WORLD_GENERATOR_TYPE_COUNT);
    std::vector<bool> found(WORLD_GENERATOR_TYPE_COUNT, false);
    for (WorldDefinition& definition : all) {
        WorldGeneratorType type{};
        ParseWorldGeneratorType(definition.Type, type);
        const auto slot = static_cast<std::size_t>(type);
        if (!found[slot]) {
            found[slot] = true;
            byType[slot] = std::move(definition);
        }
    }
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
