// SlotSelector: a cell's own selection frame and the lock overlays a recipe cell wears while
// its recipe is closed.
#pragma once

#include "crafting/recipe.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace hm {

class SlotSelector : public Component {
public:
    struct Parts {
        Ref<GameObject> WhiteSelector;
        Ref<GameObject> BlackBlock;
        Ref<GameObject> BlueBlock;
        Ref<GameObject> PurpleBlock;
    };

    explicit SlotSelector(Parts parts) : _parts(parts) {}

    void UnhideSelector();
    void HideSelector();
    // Survival worlds show no lock; creative ones darken the cell, and tint it purple for a
    // premium recipe or blue for a gift.
    void ShowBlock(const Recipe& recipe);
    void HideBlock();

    bool IsBlackBlockShown() const;
    bool IsBlueBlockShown() const;
    bool IsPurpleBlockShown() const;

private:
    Parts _parts;
};

} // namespace hm
