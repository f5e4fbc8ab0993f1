// The player's tools as the runner sees them: the dump's "tools" section and the script's
// "give" line.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace hm {

class Engine;

// Arrows out of their pool, burning TNT, doors, the bow and the fishing line; null while no
// world with a player runs.
nlohmann::ordered_json PlayerToolsState(Engine& engine);
// Adds `quantity` of the item with that title (else that asset name) to the player of the
// running world; false when there is no such player or item.
bool GivePlayerItem(Engine& engine, std::string_view title, float quantity);

} // namespace hm
