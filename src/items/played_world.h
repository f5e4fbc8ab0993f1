// PlayedWorld: the name and mode of the world being played, as chests, fires and the recipe
// lists need them; read from the world settings.
#pragma once

#include <optional>
#include <string>

#include "platform/voxel/types/game_mode.h"

namespace hm {

struct WorldIdentity {
    std::string WorldName;
    GameMode Mode = GameMode::SurvivalMode;
};

struct PlayedWorld {
    // Absent while no world settings exist (before a world was chosen).
    static std::optional<WorldIdentity> Get();
    static bool IsCreative();
};

} // namespace hm
