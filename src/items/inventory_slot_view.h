// InventorySlotView: one cell of the inventory window (grid, quick row or armour column). It
// draws what its slot shows and turns a tap, or a drag dropped on another cell, into the
// window's two-tap move.
#pragma once

#include <optional>

#include "items/inventory_ui.h"
#include "items/slot_id.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace hm {

class InventorySlotView : public Component,
                          public IPointerClickHandler,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler {
public:
    // A grid cell names a backpack slot; the window turns it into a recipe cell while a recipe
    // section shows.
    struct Parts {
        Ref<Image> Icon;
        Ref<Text> Count;
        Ref<GameObject> Selector;
        // The picture under the finger while a stack is dragged (shared by all cells).
        Ref<RectTransform> DragIcon;
    };

    InventorySlotView(Ref<InventoryUI> window, SlotId slot, bool isGridCell, Parts parts)
        : _window(window), _slot(slot), _isGridCell(isGridCell), _parts(parts) {}

    // The slot this cell stands for now.
    SlotId Slot() const;
    void Redraw();
    void LateUpdate() override;

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

private:
    Ref<InventoryUI> _window;
    SlotId _slot;
    bool _isGridCell;
    Parts _parts;
    bool _isDragging = false;
    // What was drawn last, so an unchanged cell costs a few comparisons a frame.
    const ItemDefinition* _shownItem = nullptr;
    int _shownCount = -1;
    bool _shownPicked = false;
};

} // namespace hm
