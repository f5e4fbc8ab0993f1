// The recipe lists and the daily gifts' recipes as the scene's Craft holds them: the dump's
// "recipes" section, in the world and in the main menu alike.
#pragma once

#include <nlohmann/json.hpp>

namespace hm {

// The object carrying the scene's Craft (found through the world's registry, else the menu's),
// how many recipes each section lists, and for every gift day its recipe's product and whether
// that recipe is open; null when neither registry holds a Craft.
nlohmann::ordered_json RecipesState();

} // namespace hm
