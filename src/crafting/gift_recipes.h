// The daily gifts' side of the recipes: which recipe the gift of a day opens, and opening it in
// the "RecipeData" record.
#pragma once

#include <string>
#include <vector>

#include "crafting/craft.h"
#include "crafting/recipe.h"
#include "items/inventory_section.h"

namespace hm {

// The list a gift is looked up in: the treated resources in the main menu; in the world the
// list of the inventory's current section (any section without recipes counts as treated
// resources).
const std::vector<const Recipe*>& GiftRecipeList(const Craft& craft, bool isMainMenu,
                                                 InventorySection current);

// The first recipe of `list`, in order, given on `day`; null when none is.
const Recipe* FindGiftRecipe(const std::vector<const Recipe*>& list, int day);

// Marks the first entry of the stored record named after the gift's product open and saves the
// record. Without a stored record, or without an entry of that name, nothing is opened or
// written (a recipe with no entry stays closed for good); returns whether an entry opened.
bool OpenGiftRecipe(const Recipe* gift);

} // namespace hm
