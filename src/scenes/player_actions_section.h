// The player's interaction handler and hunger clock, on the player's character.
#pragma once

#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

void BuildPlayerActions(Scene& scene, const GameServices& services);

} // namespace hm
