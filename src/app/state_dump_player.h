// The state dump's sections on the player and the touch HUD: pose, view, meters, the item in
// hand, the quick panel, the input state and the touch dispatcher.
#pragma once

#include <nlohmann/json.hpp>

namespace hm {

class Engine;

// Null in a scene without a player.
nlohmann::ordered_json DumpPlayer(const Engine& engine);
nlohmann::ordered_json DumpQuickPanel(const Engine& engine);
nlohmann::ordered_json DumpInput(const Engine& engine);
nlohmann::ordered_json DumpHud(const Engine& engine);

} // namespace hm
