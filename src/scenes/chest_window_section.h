// The world scene's chest window and the placed chest's model with its Chest.
#pragma once

#include "platform/engine/prefab_registry.h"
#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

// "UI/ChestUI" carries the ChestUI; its "Panel/Frame" holds "Inventory/Cell0".."Cell39" (the
// player's first 40 stacks), "Chest/Cell0".."Cell39" and "Close".
void BuildChestWindowSection(Scene& scene, const GameServices& services);

// "Models/Chest": the chest's box model, a collider a double tap finds, and its Chest.
void RegisterPlacedChestPrefab(PrefabRegistry& prefabs);

} // namespace hm
