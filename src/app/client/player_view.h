// The view from the world scene's player: when a character controller drives the player, the
// client's camera takes that controller's camera pose instead of flying freely.
#pragma once

#include "app/client/free_fly_camera.h"

namespace hm {

class PlayerController;
class VoxelWorld;

// The player object's enabled controller, null when the player has none (or no player).
PlayerController* ActivePlayerController(const VoxelWorld& world);

// Copies the active controller's camera position (world coordinates), yaw and pitch into the
// viewer. False, leaving the viewer as it was, when no controller drives the player.
bool TakePlayerView(const VoxelWorld& world, FreeFlyCamera& viewer);

} // namespace hm
