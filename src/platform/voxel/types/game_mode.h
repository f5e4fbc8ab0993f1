// The two small enumerations that name a world: its game mode and its terrain generator.
#pragma once

#include <cstdint>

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

} // namespace hm
