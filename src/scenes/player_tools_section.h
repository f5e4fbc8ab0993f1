// The player's tools in the world scene: the bow with its aim marker, the double tap on placed
// objects, and the templates of arrows, their puff, TNT and doors.
#pragma once

#include "platform/engine/prefab_registry.h"
#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

constexpr std::string_view ARROW_PREFAB = "Prefabs/Arrow";
constexpr std::string_view DEATH_ARROW_FX_PREFAB = "Prefabs/DeathArrowFX";
constexpr std::string_view TNT_MODEL = "Models/TNT";
constexpr std::string_view DOOR_MODEL = "Models/Door";
constexpr std::string_view ARROW_TARGET_OBJECT = "ArrowTarget";

// Registered before the catalogue's plain model templates, which then leave these alone.
void RegisterPlayerToolPrefabs(PrefabRegistry& prefabs);
void BuildPlayerTools(Scene& scene, const GameServices& services);

} // namespace hm
