// The scene content of the world start: in the world scene the VoxelWorld with its runtime and
// the player's character, then the generator changer, the start-up and the savers; in the menu
// the world settings and the seed generator.
#pragma once

#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

constexpr std::string_view VOXEL_WORLD_OBJECT = "VoxelWorld";
constexpr std::string_view PLAYER_CHARACTER_OBJECT = "PlayerCharacter";

// Without the voxel data in the services (bare test scenes) both leave their part out.
void BuildVoxelWorld(Scene& scene, const GameServices& services);
void BuildWorldStart(Scene& scene, const GameServices& services);
// The menu's world settings (kept across scenes) and the seed generator of new worlds.
void BuildWorldSettings(Scene& scene, const GameServices& services);

} // namespace hm
