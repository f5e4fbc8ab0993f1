// RightCraftPanel: showing a recipe, the craft button and the progress.
#include "crafting/right_craft_panel.h"

#include <cstdio>
#include <string>

#include "items/item_name.h"
#include "items/played_world.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace hm {

// Puts the scene's craft state on screen and turns button presses into craft requests. Picking a
// recipe goes through ShowRecipe, which makes it current in Craft unless a craft is running;
// LateUpdate then reads the current recipe back and rewrites the widgets from it, so the panel
// keeps no copy of the recipe or its counts. Widgets are reached through references checked for
// null, so a panel laid out without some part leaves that part undrawn. Captions go through Term,
// which returns the key itself when there is no localization.
std::string RightCraftPanel::Term(std::string_view term) const {
    return _localization != nullptr ? _localization->Get(term) : std::string(term);
}

std::vector<RecipeCell> RightCraftPanel::RecipeCells(InventorySection section) const {
    const Craft* craft = _craft.Get();
    return craft != nullptr ? craft->GetRecipeCells(section) : std::vector<RecipeCell>{};
}

bool RightCraftPanel::ShowRecipe(InventorySection section, int index) {
    Craft* craft = _craft.Get();
    if (craft == nullptr)
        return false;
    const std::vector<const Recipe*>& recipes = craft->GetRecipes(section);
    // The index is tested while still signed, so a negative one is refused before the cast to
    // size_t could turn it into a huge position.
    if (index < 0 || index >= static_cast<int>(recipes.size()))
        return false;
    // A running craft keeps its recipe: the panel shows what is being made until it is done.
    if (!craft->IsCraftInProcess)
        craft->OpenRecipe(*recipes[static_cast<std::size_t>(index)]);
    if (GameObject* panel = _parts.Panel.Get())
        panel->SetActive(true);
    // Fills the widgets within this call instead of leaving their old content until the next
    // frame's update.
    LateUpdate();
    return true;
}

// Does nothing while a craft runs, so the progress and the cancel caption stay up until it ends.
void RightCraftPanel::HidePanel() {
    if (IsCraftRunning())
        return;
    if (GameObject* panel = _parts.Panel.Get())
        panel->SetActive(false);
}

bool RightCraftPanel::IsCraftRunning() const {
    const Craft* craft = _craft.Get();
    return craft != nullptr && craft->IsCraftInProcess;
}

void RightCraftPanel::PressCraft() {
    Craft* craft = _craft.Get();
    if (craft == nullptr)
        return;
    const Recipe* recipe = craft->GetCurrentRecipe();
    if (recipe != nullptr && craft->IsRecipeOpen(*recipe) && craft->CanCraft(*recipe) &&
        PlayedWorld::IsCreative()) {
        // Creative worlds make a recipe at once, as a full stack into the first free quick
        // slot, or the active one.
        if (OperationsForItems* operations =
                craft->GetScene().FindFirstActiveComponent<OperationsForItems>()) {
            SlotsManager* slots = craft->GetScene().FindFirstActiveComponent<SlotsManager>();
            // Starts from the active slot and gives way to the first quick slot with a negative
            // inventory index, which means it is empty: with slots 0 and 1 taken and 2 free,
            // target becomes 2. Without a SlotsManager it stays 0.
            int target = slots != nullptr ? slots->ActiveQuickSlot() : 0;
            if (slots != nullptr) {
                for (int k = 0; k < SlotsManager::QUICK_PANEL_SLOT_COUNT; ++k) {
                    if (slots->QuickSlot(k).IndexInInventory < 0) {
                        target = k;
                        break;
                    }
                }
            }
            craft->GiveCreativeProduct(*recipe, *operations, target < 0 ? 0 : target);
        }
        // Returns even when no OperationsForItems was found, so a press that passed the creative
        // test does not go on to RequestCraft.
        return;
    }
    if (recipe != nullptr && !craft->IsRecipeOpen(*recipe))
        return;
    // A running craft is not tested here, so a press under the cancel caption reaches this call as
    // well.
    craft->RequestCraft();
}

void RightCraftPanel::LateUpdate() {
    const Craft* craft = _craft.Get();
    const Recipe* recipe = craft != nullptr ? craft->GetCurrentRecipe() : nullptr;
    if (recipe == nullptr)
        return;
    if (Image* icon = _parts.ProductIcon.Get()) {
        icon->Sprite = !recipe->Icon.empty() ? recipe->Icon : recipe->ItemToAdd->icon;
        icon->SetEnabled(true);
    }
    if (Text* name = _parts.ProductName.Get()) {
        // A recipe may name its product itself; otherwise the item's own name is shown.
        std::string text = !recipe->RecipeDesc.Name.empty()
                               ? Term(recipe->RecipeDesc.Name)
                               : ItemName(*recipe->ItemToAdd, _localization);
        // A single item gets no suffix; a count of 4 appends " x4".
        if (recipe->CountItemAdd > 1)
            text += " x" + std::to_string(recipe->CountItemAdd);
        name->Value = std::move(text);
    }
    const std::vector<Ingredient>* shown = nullptr;
    craft->FindIngredientsToUse(*recipe, &shown);
    // Walks all the ingredient places, not just the ones in use: for a recipe with two
    // ingredients, places from index 2 up are blanked, which clears what a longer recipe left
    // there.
    for (int k = 0; k < SHOWN_INGREDIENTS; ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        const Ingredient* ingredient =
            shown != nullptr && at < shown->size() ? &(*shown)[at] : nullptr;
        if (Image* icon = _parts.IngredientIcons[at].Get()) {
            icon->Sprite = ingredient != nullptr ? ingredient->Item->icon : std::string();
            icon->SetEnabled(ingredient != nullptr);
        }
        if (Text* count = _parts.IngredientCounts[at].Get()) {
            // Held against needed: 3 in hand with 5 required reads "3/5".
            count->Value = ingredient != nullptr
                               ? std::to_string(craft->GetItemCount(ingredient->Item)) + "/" +
                                     std::to_string(ingredient->NeedCount)
                               : std::string();
        }
    }
    if (Text* caption = _parts.ButtonCaption.Get()) {
        // The running craft is tested first, so the button offers cancel whether or not the
        // ingredients would suffice for another one.
        caption->Value = craft->IsCraftInProcess    ? Term(CANCEL_TERM)
                         : craft->CanCraft(*recipe) ? Term(CRAFT_TERM)
                                                    : Term(NO_INGREDIENTS_TERM);
    }
    if (Slider* progress = _parts.Progress.Get()) {
        const float time = craft->GetCurrentCraftTime();
        // The test on time keeps a craft time of zero from being a divisor. With a time of 4 and a
        // progress of 1 the slider stands at 0.25.
        const float done =
            craft->IsCraftInProcess && time > 0.0f ? craft->GetCraftProgress() / time : 0.0f;
        progress->SetValueWithoutNotify(done);
    }
    if (Text* left = _parts.ProgressText.Get()) {
        const float remaining = craft->GetCurrentCraftTime() - craft->GetCraftProgress();
        char seconds[24];
        std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(remaining));
        left->Value =
            craft->IsCraftInProcess ? Term(PROGRESS_TERM) + " " + seconds + "S" : std::string();
    }
}

} // namespace hm
