// ItemParametersVisualisator: the craft panel's description of the product on display — its
// text and, for weapons, the damage and attack speed — following the recipe the panel shows.
#pragma once

#include <string>

#include "crafting/craft.h"
#include "crafting/recipe.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/loc/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hm {

class ItemParametersVisualisator : public Component {
public:
    // Picture and name may stay empty where the panel draws them itself.
    struct Parts {
        Ref<Image> Picture;
        Ref<Text> Name;
        Ref<Text> Description;
        Ref<Text> Durability;
        Ref<Text> Damage;
        Ref<Text> AttackSpeed;
        Ref<GameObject> DurabilityCaption;
        Ref<GameObject> DamageCaption;
        Ref<GameObject> AttackSpeedCaption;
        Ref<GameObject> DurabilityNumber;
        Ref<GameObject> DamageNumber;
        Ref<GameObject> AttackSpeedNumber;
    };

    ItemParametersVisualisator(Ref<Craft> craft, Parts parts, Localization* localization)
        : _craft(craft), _parts(parts), _localization(localization) {}

    // Shows the recipe the craft panel opened, once per change of recipe.
    void LateUpdate() override;
    void View(const Recipe& recipe);

    const Recipe* ShownRecipe() const { return _shown; }

private:
    std::string Localized(const std::string& term) const;

    Ref<Craft> _craft;
    Parts _parts;
    Localization* _localization;
    const Recipe* _shown = nullptr;
    std::string _shownLanguage;
};

} // namespace hm
