// The two small enumerations that name a world, its game mode and its terrain generator, with
// the one table of names each that flags, records, keys and messages spell them by.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/name_table.h"

namespace hm {

enum class GameMode : std::int32_t { SurvivalMode = 0, CreativeMode = 1 };

// Also the index of a world definition in the generator changer's list.
enum class WorldGeneratorType : std::int32_t {
    Standart = 0,
    Island = 1,
    Flat = 2,
    Winter = 3,
    Mountains = 4,
};
constexpr int WORLD_GENERATOR_TYPE_COUNT = 5;

inline constexpr NameTable<GameMode, 2> GAME_MODE_NAMES{{
    {GameMode::SurvivalMode, "SurvivalMode"},
    {GameMode::CreativeMode, "CreativeMode"},
}};

inline constexpr NameTable<WorldGeneratorType, WORLD_GENERATOR_TYPE_COUNT>
    WORLD_GENERATOR_TYPE_NAMES{{
        {WorldGeneratorType::Standart, "Standart"},
        {WorldGeneratorType::Island, "Island"},
        {WorldGeneratorType::Flat, "Flat"},
        {WorldGeneratorType::Winter, "Winter"},
        {WorldGeneratorType::Mountains, "Mountains"},
    }};

// Anything but creative plays as survival (folders, keys, the interface), so a mode integer
// from a damaged record is named as survival too.
constexpr std::string_view GameModeName(GameMode mode) {
    const std::string_view name = NameIn(GAME_MODE_NAMES, mode);
    return name.empty() ? NameIn(GAME_MODE_NAMES, GameMode::SurvivalMode) : name;
}

constexpr bool ParseGameMode(std::string_view text, GameMode& out) {
    return ValueIn(GAME_MODE_NAMES, text, out);
}

// Empty for a value outside the enumeration.
constexpr std::string_view WorldGeneratorTypeName(WorldGeneratorType type) {
    return NameIn(WORLD_GENERATOR_TYPE_NAMES, type);
}

constexpr bool ParseWorldGeneratorType(std::string_view text, WorldGeneratorType& out) {
    return ValueIn(WORLD_GENERATOR_TYPE_NAMES, text, out);
}

} // namespace hm
