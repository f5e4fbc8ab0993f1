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
#include "platform/ui/scroll_rect.h"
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
    // A pooled grid cell: its pictures now, its window and number when the grid lays it out.
    explicit InventorySlotView(Parts parts) : _isGridCell(true), _parts(parts) {}

    // Grid cell k of `window`, sharing its drag picture; a drag on a recipe cell (which
    // carries no stack) scrolls `scroll` instead.
    void Bind(Ref<InventoryUI> window, int k, Ref<RectTransform> dragIcon, Ref<ScrollRect> scroll);

    // The slot this cell stands for now.
    SlotId Slot() const;
    const Ref<InventoryUI>& Window() const { return _window; }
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
    Ref<ScrollRect> _scroll;
    bool _isDragging = false;
    bool _isScrolling = false;
    // What was drawn last, so an unchanged cell costs a few comparisons a frame.
    const ItemDefinition* _shownItem = nullptr;
    int _shownCount = -1;
    bool _shownPicked = false;
};

} // namespace hm
