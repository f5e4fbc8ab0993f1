// The dump's view of the player's life in a world: life and hunger, death and invulnerability,
// the dropped backpacks, the flight allowance and the pause.
#pragma once

#include <nlohmann/json.hpp>

namespace hm {

class Engine;

// Null outside a world with a player.
nlohmann::ordered_json PlayerLifeState(const Engine& engine);

} // namespace hm
