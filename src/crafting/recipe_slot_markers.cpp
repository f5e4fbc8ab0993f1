// RecipeSlotMarkers: choosing a cell's markers from its recipe and the world's mode.
#include "crafting/recipe_slot_markers.h"

#include "items/played_world.h"

namespace hm {

void RecipeSlotMarkers::Bind(Ref<InventoryUI> window, Ref<Craft> craft) {
    _window = window;
    _craft = craft;
    _isMarked = false;
}

const Recipe* RecipeSlotMarkers::ShownRecipe() const {
    const InventorySlotView* cell = _cell.Get();
    const InventoryUI* window = _window.Get();
    const Craft* craft = _craft.Get();
    if (cell == nullptr || window == nullptr || craft == nullptr)
        return nullptr;
    const SlotId slot = cell->Slot();
    if (slot.Group != SlotGroup::Recipe || slot.Number < 0)
        return nullptr;
    const std::vector<const Recipe*>& recipes = craft->GetRecipes(window->CurrentSection());
    const std::size_t at = static_cast<std::size_t>(slot.Number);
    return at < recipes.size() ? recipes[at] : nullptr;
}

void RecipeSlotMarkers::LateUpdate() {
    const Recipe* recipe = ShownRecipe();
    const Craft* craft = _craft.Get();
    // Unlocks happen while the grid shows (a video watched, a gift taken), so the open state
    // is asked every frame rather than when the cell was filled.
    const bool isLocked = recipe != nullptr && craft != nullptr &&
                          recipe->Receipt != ReceiptType::Free && !craft->IsRecipeOpen(*recipe);
    const bool isCreative = PlayedWorld::IsCreative();
    if (_isMarked && recipe == _markedRecipe && isLocked == _isMarkedLocked &&
        isCreative == _isMarkedCreative)
        return;
    _isMarked = true;
    _markedRecipe = recipe;
    _isMarkedLocked = isLocked;
    _isMarkedCreative = isCreative;
    SlotSelector* selector = _selector.Get();
    SlotStickerChanger* sticker = _sticker.Get();
    if (isLocked) {
        if (selector != nullptr)
            selector->ShowBlock(*recipe);
        if (sticker != nullptr)
            sticker->Show(*recipe);
        return;
    }
    if (selector != nullptr)
        selector->HideBlock();
    if (sticker != nullptr)
        sticker->Hide();
}

} // namespace hm
