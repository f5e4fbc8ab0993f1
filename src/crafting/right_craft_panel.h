// RightCraftPanel: the inventory window's craft panel — the recipe on display with its
// product, what it needs against what the player holds, the craft button and the progress of a
// running craft — over the scene's Craft.
#pragma once

#include <array>
#include <vector>

#include "crafting/craft.h"
#include "items/craft_panel_link.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/loc/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hm {

class RightCraftPanel : public Component, public ICraftPanel {
public:
    static constexpr int SHOWN_INGREDIENTS = static_cast<int>(Craft::MAX_INGREDIENT_COUNT);
    static constexpr std::string_view CRAFT_TERM = "create";
    static constexpr std::string_view CANCEL_TERM = "cancel";
    static constexpr std::string_view NO_INGREDIENTS_TERM = "noingredients";
    static constexpr std::string_view TITLE_TERM = "InventoryTitleCraft";
    // Leads the seconds a running craft still needs.
    static constexpr std::string_view PROGRESS_TERM = "CreateItem";

    struct Parts {
        Ref<GameObject> Panel;
        Ref<Image> ProductIcon;
        Ref<Text> ProductName;
        std::array<Ref<Image>, SHOWN_INGREDIENTS> IngredientIcons;
        std::array<Ref<Text>, SHOWN_INGREDIENTS> IngredientCounts;
        Ref<Text> ButtonCaption;
        Ref<Slider> Progress;
        // Empty while no craft runs.
        Ref<Text> ProgressText;
    };

    RightCraftPanel(Ref<Craft> craft, Parts parts, const Localization* localization)
        : _craft(craft), _parts(parts), _localization(localization) {}

    std::vector<RecipeCell> RecipeCells(InventorySection section) const override;
    bool ShowRecipe(InventorySection section, int index) override;
    void HidePanel() override;
    bool IsCraftRunning() const override;

    // The craft button.
    void PressCraft();
    // Redrawn every frame: counts change while the panel shows (a craft takes ingredients,
    // a pick-up adds some) and the progress runs.
    void LateUpdate() override;

    Craft* GetCraft() const { return _craft.Get(); }

private:
    std::string Term(std::string_view term) const;

    Ref<Craft> _craft;
    Parts _parts;
    const Localization* _localization;
};

} // namespace hm
