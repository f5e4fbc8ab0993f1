// GameMode: how a world is played; its value is stored in saves as the integer.
#pragma once

#include <cstdint>

namespace hm {

enum class GameMode : std::int32_t {
    SurvivalMode = 0,
    CreativeMode = 1,
};

} // namespace hm
