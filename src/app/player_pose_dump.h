// The player's place in the running world, for the state dump: where a scripted walk ended and
// whether the player is waiting for terrain still being made.
#pragma once

#include <nlohmann/json.hpp>

namespace hm {

class Engine;

// {"position": [x, y, z] (world coordinates), "isWaitingForTerrain": bool} while a world with
// a player runs; null in any other scene.
nlohmann::ordered_json PlayerPoseDump(const Engine& engine);

} // namespace hm
