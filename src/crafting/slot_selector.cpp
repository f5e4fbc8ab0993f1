// SlotSelector: the frame and the three lock overlays.
#include "crafting/slot_selector.h"

#include "items/played_world.h"

namespace hm {

namespace {

// Switches a cell's selection frame and lock overlays by activating or deactivating their game
// objects. Changes go through Show, which ignores an unset part and skips SetActive when the part
// is already in the wanted state. The queries read the objects themselves, so no separate flag can
// drift from them.
void Show(const Ref<GameObject>& part, bool isShown) {
    if (GameObject* go = part.Get(); go != nullptr && go->ActiveSelf() != isShown)
        go->SetActive(isShown);
}

bool IsShown(const Ref<GameObject>& part) {
    const GameObject* go = part.Get();
    return go != nullptr && go->ActiveSelf();
}

} // namespace

void SlotSelector::UnhideSelector() {
    Show(_parts.WhiteSelector, true);
}

void SlotSelector::HideSelector() {
    Show(_parts.WhiteSelector, false);
}

void SlotSelector::ShowBlock(const Recipe& recipe) {
    // Clearing first removes the blue tint when a gift gives way to a premium recipe, and leaves
    // the cell bare when the world is not creative.
    HideBlock();
    if (!PlayedWorld::IsCreative())
        return;
    Show(_parts.BlackBlock, true);
    if (recipe.Receipt == ReceiptType::Premium)
        Show(_parts.PurpleBlock, true);
    else if (recipe.Receipt == ReceiptType::Gift)
        Show(_parts.BlueBlock, true);
}

void SlotSelector::HideBlock() {
    Show(_parts.BlackBlock, false);
    Show(_parts.BlueBlock, false);
    Show(_parts.PurpleBlock, false);
}

bool SlotSelector::IsBlackBlockShown() const {
    return IsShown(_parts.BlackBlock);
}
bool SlotSelector::IsBlueBlockShown() const {
    return IsShown(_parts.BlueBlock);
}
bool SlotSelector::IsPurpleBlockShown() const {
    return IsShown(_parts.PurpleBlock);
}

} // namespace hm
