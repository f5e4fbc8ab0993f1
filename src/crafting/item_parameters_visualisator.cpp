// ItemParametersVisualisator: filling the product's description from its recipe.
#include "crafting/item_parameters_visualisator.h"

#include "platform/ui/widget_refs.h"

namespace hm {

void ItemParametersVisualisator::LateUpdate() {
    const Craft* craft = _craft.Get();
    const Recipe* recipe = craft != nullptr ? craft->GetCurrentRecipe() : nullptr;
    // A language switch rewrites the texts even for the same recipe.
    const std::string language =
        _localization != nullptr ? _localization->CurrentLanguage() : std::string();
    if (recipe == nullptr || (recipe == _shown && language == _shownLanguage))
        return;
    _shownLanguage = language;
    View(*recipe);
}

std::string ItemParametersVisualisator::Localized(const std::string& term) const {
    if (term.empty())
        return {};
    return _localization != nullptr ? _localization->Get(term) : term;
}

void ItemParametersVisualisator::View(const Recipe& recipe) {
    _shown = &recipe;
    // The durability is the item's own business, not the recipe's.
    SetShown(_parts.DurabilityCaption, false);
    SetShown(_parts.DurabilityNumber, false);
    if (Image* picture = _parts.Picture.Get()) {
        picture->Sprite = recipe.Icon;
        picture->SetEnabled(!recipe.Icon.empty());
    }
    SetText(_parts.Name, Localized(recipe.RecipeDesc.Name));
    SetText(_parts.Description, Localized(recipe.RecipeDesc.Desc));
    const bool isWeapon = recipe.IsNeedViewWeaponDescription;
    // Armour asks for the weapon rows too but has no damage or speed: a caption over nothing
    // would read as a value of zero, so a row without its value stays hidden.
    const bool isDamage = isWeapon && !recipe.RecipeDesc.Damage.empty();
    const bool isSpeed = isWeapon && !recipe.RecipeDesc.AttackSpeed.empty();
    SetShown(_parts.DamageCaption, isDamage);
    SetShown(_parts.DamageNumber, isDamage);
    SetShown(_parts.AttackSpeedCaption, isSpeed);
    SetShown(_parts.AttackSpeedNumber, isSpeed);
    SetText(_parts.Damage, isDamage ? recipe.RecipeDesc.Damage : std::string());
    SetText(_parts.AttackSpeed, isSpeed ? Localized(recipe.RecipeDesc.AttackSpeed) : std::string());
}

} // namespace hm
