// The world scene's creatures: the health bar of the creature hit last, the spawner on the
// voxel world, the object that keeps chunk creatures in the world file, and the hooks that let
// the player hit creatures and use spawn eggs.
#pragma once

#include "platform/engine/prefab_registry.h"
#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

void BuildCreatures(Scene& scene, const GameServices& services);
// The persistent object's template ("Prefabs/ChunkDataSaver") and the creature templates.
void RegisterCreatureScenePrefabs(PrefabRegistry& prefabs, const GameServices& services);

} // namespace hm
