// CurrentWorld: the name and mode of the world being played, which chests, fires and recipes
// need. It stands in for the world settings until they exist: the world start sets it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/voxel/game_mode.h"

namespace hm {

struct WorldIdentity {
    std::string WorldName;
    GameMode Mode = GameMode::SurvivalMode;
};

class CurrentWorld {
public:
    // Absent before a world is started (the main menu).
    static const std::optional<WorldIdentity>& Get() { return _world; }
    static void Set(WorldIdentity world) { _world = std::move(world); }
    static void Clear() { _world.reset(); }
    static bool IsCreative() { return _world && _world->Mode == GameMode::CreativeMode; }

    // "SurvivalMode" or "CreativeMode", as keys spell the mode.
    static std::string_view ModeName(GameMode mode) {
        return mode == GameMode::CreativeMode ? "CreativeMode" : "SurvivalMode";
    }

private:
    static inline std::optional<WorldIdentity> _world;
};

} // namespace hm
