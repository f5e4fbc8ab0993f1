// The inventory window and the placed chests as the runner sees them: the dump's "inventory"
// section.
#pragma once

#include <nlohmann/json.hpp>

namespace hm {

class Engine;

// Whether the window is open, its section, the picked slot, the armour worn, the craft panel's
// recipe and progress, every chest of the scene with its contents, and whether the chest window
// is open; null while no world with an inventory window runs.
nlohmann::ordered_json InventoryWindowState(Engine& engine);

} // namespace hm
