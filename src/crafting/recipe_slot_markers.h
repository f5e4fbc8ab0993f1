// RecipeSlotMarkers: keeps a grid cell's lock overlays and sticker in step with what it shows:
// a closed recipe that does not open for free wears them, anything else wears none.
#pragma once

#include "crafting/craft.h"
#include "crafting/slot_selector.h"
#include "crafting/slot_sticker_changer.h"
#include "items/inventory_slot_view.h"
#include "items/inventory_ui.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class RecipeSlotMarkers : public Component {
public:
    RecipeSlotMarkers(Ref<InventorySlotView> cell, Ref<SlotSelector> selector,
                      Ref<SlotStickerChanger> sticker)
        : _cell(cell), _selector(selector), _sticker(sticker) {}

    // The grid this cell was laid out in.
    void Bind(Ref<InventoryUI> window, Ref<Craft> craft);
    void LateUpdate() override;

    // The recipe this cell shows, or null (a backpack cell, a filler cell).
    const Recipe* ShownRecipe() const;
    const SlotSelector* Selector() const { return _selector.Get(); }
    const SlotStickerChanger* Sticker() const { return _sticker.Get(); }

private:
    Ref<InventorySlotView> _cell;
    Ref<SlotSelector> _selector;
    Ref<SlotStickerChanger> _sticker;
    Ref<InventoryUI> _window;
    Ref<Craft> _craft;
    // What the markers were last set for; an unchanged cell costs one comparison a frame.
    const Recipe* _markedRecipe = nullptr;
    bool _isMarkedLocked = false;
    bool _isMarkedCreative = false;
    bool _isMarked = false;
};

} // namespace hm
