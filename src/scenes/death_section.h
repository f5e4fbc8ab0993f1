// The world scene's death window and respawner, and the dropped backpack's template.
#pragma once

#include "platform/engine/prefab_registry.h"
#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

// "UI/DieWindow" with its three buttons, the rewarded-video gateway "RewardedVideo" and the
// respawner "Player/PlayerRespawner" (which also holds the backpacks taken from the pool).
void BuildDeath(Scene& scene, const GameServices& services);

// The "Prefabs/BackPack" template: the backpack, its save marker, a small chest model and the
// box a tap hits.
void RegisterBackPackPrefab(PrefabRegistry& prefabs);

} // namespace hm
