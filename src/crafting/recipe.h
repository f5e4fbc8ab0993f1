// Recipe: the read-only record of one craft — what it consumes, how long it takes, what it
// makes and how it is unlocked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "crafting/ingredient.h"
#include "crafting/receipt_type.h"
#include "items/inventory_section.h"
#include "platform/voxel/items/item_definition.h"
#include "platform/voxel/items/item_description.h"

namespace hm {

struct Recipe {
    InventorySection SectionType = InventorySection::Build;
    std::string Icon;         // sprite path of the recipe's grid cell
    std::string IconTemplate; // model template of the product
    ItemDescription RecipeDesc;
    std::vector<Ingredient> Ingredients;
    // A second set, used when the first is not available.
    std::optional<std::vector<Ingredient>> AlternativeIngredients;
    // Seconds without a workbench; 0 together with a positive BenchCraftTime marks a
    // workbench-only recipe.
    float CraftTime = 0.0f;
    float BenchCraftTime = 0.0f;
    const ItemDefinition* ItemToAdd = nullptr;
    std::int32_t CountItemAdd = 1;
    ReceiptType Receipt = ReceiptType::Free;
    // Videos to open a Premium recipe; for the free "TNT" recipe, videos per free batch.
    std::int32_t VideoCost = 0;
    std::int32_t DayToOpenGift = 0;
    bool IsNeedViewWeaponDescription = false;

    // The data file the record came from ("Recipes/Tools/PickaxeIron.json" -> "PickaxeIron").
    std::string name;

    bool IsWorkbenchOnly() const { return CraftTime == 0.0f && BenchCraftTime > 0.0f; }
};

} // namespace hm
