// The world scene's world-data object (the persistent object whose saver keeps the player's
// state in the world file) and the owners of the flight and achievement records.
#pragma once

#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

// Built from its registered template, so the copy present from the start and the one a load
// re-creates are the same object.
void BuildWorldData(Scene& scene, const GameServices& services);
// The world's music: its tracks in turn from a random first one.
void BuildWorldMusic(Scene& scene, const GameServices& services);

} // namespace hm
