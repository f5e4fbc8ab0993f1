// The dump's "creatures" section: the live creatures, the records of chunks out of view, the
// spawner's counters, the health bar and the player's life they fight over.
#pragma once

#include <nlohmann/json.hpp>

namespace hm {

class Engine;

// Null outside a world with a voxel world.
nlohmann::ordered_json CreaturesDump(const Engine& engine);

} // namespace hm
