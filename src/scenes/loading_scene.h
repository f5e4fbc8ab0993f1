// The "Loading" scene: what the application shows first, before the main menu.
#pragma once

#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

void BuildLoadingScene(Scene& scene, const GameServices& services = {});

} // namespace hm
