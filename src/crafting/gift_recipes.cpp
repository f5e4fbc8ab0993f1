// Finding and opening the recipe of a daily gift.
#include "crafting/gift_recipes.h"

#include "core/game_save.h"

namespace hm {

// Goes from a day number to an unlocked recipe: pick a list, scan it for the day, then set the
// flag in the saved record, where a null from the scan is accepted and opens nothing.
const std::vector<const Recipe*>& GiftRecipeList(const Craft& craft, bool isMainMenu,
                                                 InventorySection current) {
    if (isMainMenu)
        return craft.GetTreatedResourcesRecipes();
    switch (current) {
    case InventorySection::Build:
    case InventorySection::Armor:
    case InventorySection::Voxel:
        return craft.GetRecipes(current);
    case InventorySection::TreatedResources:
    case InventorySection::BackPack:
        break;
    }
    return craft.GetTreatedResourcesRecipes();
}

const Recipe* FindGiftRecipe(const std::vector<const Recipe*>& list, int day) {
    for (const Recipe* recipe : list) {
        // Recipes with no gift day hold 0, so a useful `day` starts at 1.
        if (recipe->DayToOpenGift == day)
            return recipe;
    }
    return nullptr;
}

bool OpenGiftRecipe(const Recipe* gift) {
    if (gift == nullptr || !GameSave::IsHasRecipeDataSave())
        return false;
    for (RecipeSaveData& entry : GameSave::RecipeData.RecipesSaveData) {
        if (entry.Name != gift->ItemToAdd->title)
            continue;
        // An entry that is already open takes this path too: it is saved again and reported as
        // opened.
        entry.IsOpen = true;
        GameSave::SaveRecipeData();
        return true;
    }
    return false;
}

} // namespace hm
