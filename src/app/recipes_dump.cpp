// The dump's "recipes" section.
#include "app/recipes_dump.h"

#include <string>

#include "core/game_installer.h"
#include "core/main_menu_installer.h"
#include "core/world_or_menu_link.h"
#include "crafting/craft.h"
#include "crafting/gift_recipes.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace hm {

namespace {
// The daily gifts run over seven days.
constexpr int GIFT_DAYS = 7;
} // namespace

// Summarises the recipes of the current Craft, taken from the world's registry or the menu's: its
// object path, the size of each section and the gift recipe of each day. It only reads, and gives
// null when there is no Craft.
nlohmann::ordered_json RecipesState() {
    const Craft* craft =
        WorldOrMenuLink(GameInstaller::Link<Craft>(), MainMenuInstaller::Link<Craft>()).Get();
    if (craft == nullptr)
        return nullptr;
    nlohmann::ordered_json j;
    std::string path;
    // Climbs from the Craft's own transform to the root, putting each parent's name in front: "B"
    // under "A" is first "B", then "A/B".
    for (const Transform* t = &craft->GetTransform(); t != nullptr; t = t->Parent())
        path = t->GetGameObject().Name() + (path.empty() ? "" : "/" + path);
    j["craft"] = path;
    j["sections"] = {{"Build", craft->GetBuildRecipes().size()},
                     {"Armor", craft->GetArmorRecipes().size()},
                     {"TreatedResources", craft->GetTreatedResourcesRecipes().size()},
                     {"Voxel", craft->GetVoxelRecipes().size()}};
    // As the menu's gift ladder finds them: in the treated resources.
    nlohmann::ordered_json gifts = nlohmann::ordered_json::array();
    for (int day = 1; day <= GIFT_DAYS; ++day) {
        const Recipe* gift = FindGiftRecipe(craft->GetTreatedResourcesRecipes(), day);
        // Days without a gift recipe are left out, so "day" and not the array index tells which
        // day an entry belongs to.
        if (gift == nullptr)
            continue;
        gifts.push_back(
            {{"day", day}, {"item", gift->ItemToAdd->title}, {"open", craft->IsRecipeOpen(*gift)}});
    }
    j["gifts"] = std::move(gifts);
    return j;
}

} // namespace hm
