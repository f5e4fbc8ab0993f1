// RegisterGameScenes: makes the game's scenes loadable by name.
#pragma once

#include "platform/engine/engine.h"
#include "scenes/game_services.h"

namespace hm {

// Registers "Loading", "MainMenu" and "World" (and, given a catalogue, the prefabs of the voxels
// a model draws); the application then loads "Loading".
// The services are captured by reference and must outlive the engine's scenes.
void RegisterGameScenes(Engine& engine, const GameServices& services);
// Bare scenes without application services, for tests of scene content.
void RegisterGameScenes(Engine& engine);

} // namespace hm
