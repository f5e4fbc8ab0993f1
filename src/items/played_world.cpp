// PlayedWorld: the world settings' name and mode.
#include "items/played_world.h"

#include "worlds/world_settings.h"

namespace hm {

// Answers from the current WorldSettings instance on each call and stores nothing itself.
std::optional<WorldIdentity> PlayedWorld::Get() {
    const WorldSettings* settings = WorldSettings::Instance();
    if (settings == nullptr)
        return std::nullopt;
    return WorldIdentity{settings->WorldName, settings->Mode};
}

// Without settings this gives false, the same answer as for survival mode.
bool PlayedWorld::IsCreative() {
    const WorldSettings* settings = WorldSettings::Instance();
    return settings != nullptr && settings->Mode == GameMode::CreativeMode;
}

} // namespace hm
