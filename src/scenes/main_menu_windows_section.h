// The main menu's windows: the first window with its play button, the world list with its
// slots, the rename and delete pop-ups, the creation pop-up and the loading screen.
#pragma once

#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

void BuildMainMenuWindows(Scene& scene, const GameServices& services);

} // namespace hm
