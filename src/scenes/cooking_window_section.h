// The world scene's cooking window and the placed bonfire's and furnace's templates.
#pragma once

#include "platform/engine/prefab_registry.h"
#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

// "UI/FireUI" carries the FireUI; its "Panel/Frame" holds "Cook0".."Cook7" (the last four in
// "OvenOnly", shown for a furnace), "Fuel", "FireBar", "Ignite", "Quick0".."Quick7", "Close".
void BuildCookingWindowSection(Scene& scene, const GameServices& services);

// "Models/Bonfire" and "Models/Furnace": the box model, a collider the double tap finds and the
// FireCooking of that kind; "Models/Workbench": the box model and its WorkBench.
void RegisterPlacedFirePrefabs(PrefabRegistry& prefabs);

} // namespace hm
