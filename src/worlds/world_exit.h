// Leaving a world for the main menu (the pause window's way out): remember the world, let the
// button's sound and fade play, save, then load the menu.
#pragma once

#include "platform/engine/routine.h"

namespace hm {

class Engine;

constexpr float TIME_BEFORE_EXIT_SAVE = 0.75f;
constexpr float TIME_AFTER_EXIT_SAVE = 0.25f;

// Run on the leaving component: sets WorldSettings' LastPlayedWorldName, waits 0.75 s of game
// time, saves through the voxel world, waits 0.25 s and loads "MainMenu".
Routine SaveAndLoadMainMenu(Engine& engine);

} // namespace hm
