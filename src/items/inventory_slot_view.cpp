// InventorySlotView: drawing a cell and its tap and drag gestures.
#include "items/inventory_slot_view.h"

#include <string>
#include <vector>

#include "items/slot_hold_split.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace hm {

SlotId InventorySlotView::Slot() const {
    const InventoryUI* window = _window.Get();
    return _isGridCell && window != nullptr ? window->GridSlot(_slot.Number) : _slot;
}

void InventorySlotView::Bind(Ref<InventoryUI> window, int k, Ref<RectTransform> dragIcon,
                             Ref<ScrollRect> scroll) {
    _window = window;
    _slot = {SlotGroup::BackPack, k};
    _isGridCell = true;
    _parts.DragIcon = dragIcon;
    _scroll = scroll;
    // A copy back from the pool may still hold what it drew for another window.
    _shownItem = nullptr;
    _shownCount = -1;
    _shownPicked = !_shownPicked;
}

void InventorySlotView::LateUpdate() {
    Redraw();
}

void InventorySlotView::Redraw() {
    const InventoryUI* window = _window.Get();
    if (window == nullptr)
        return;
    const SlotId slot = Slot();
    int count = 0;
    const ItemDefinition* item = window->ShownItem(slot, &count);
    const OperationsForItems* operations = window->Operations();
    const bool isPicked = operations != nullptr && operations->CacheSlot == slot;
    if (item == _shownItem && count == _shownCount && isPicked == _shownPicked)
        return;
    _shownItem = item;
    _shownCount = count;
    _shownPicked = isPicked;
    if (Image* icon = _parts.Icon.Get()) {
        icon->Sprite = item != nullptr ? item->icon : std::string();
        icon->SetEnabled(item != nullptr);
    }
    if (Text* text = _parts.Count.Get())
        text->Value = count > 1 ? std::to_string(count) : std::string();
    if (GameObject* selector = _parts.Selector.Get())
        selector->SetActive(isPicked);
}

void InventorySlotView::OnPointerClick(const PointerEventData& /*eventData*/) {
    // A release that ended a hold chose a portion; it is no second tap.
    if (SlotHoldSplit* hold = GetGameObject().GetComponent<SlotHoldSplit>())
        if (hold->TakeHoldRelease())
            return;
    if (InventoryUI* window = _window.Get())
        window->TapSlot(Slot());
}

void InventorySlotView::OnBeginDrag(const PointerEventData& eventData) {
    InventoryUI* window = _window.Get();
    if (window == nullptr || !window->IsInventoryOpen())
        return;
    const SlotId slot = Slot();
    if (slot.Group == SlotGroup::Recipe) {
        if (ScrollRect* scroll = _scroll.Get()) {
            _isScrolling = true;
            scroll->OnBeginDrag(eventData);
        }
        return;
    }
    if (window->ShownItem(slot) == nullptr)
        return;
    OperationsForItems* operations = window->Operations();
    // A drag is the first tap held down: whatever was picked before gives way to it.
    if (operations != nullptr && operations->CacheSlot != slot) {
        operations->ClearSelection();
        window->TapSlot(slot);
    }
    _isDragging = true;
    if (RectTransform* icon = _parts.DragIcon.Get()) {
        icon->GetGameObject().SetActive(true);
        if (Image* image = icon->GetGameObject().GetComponent<Image>())
            image->Sprite = window->ShownItem(slot)->icon;
        icon->SetPosition(eventData.Position);
    }
}

void InventorySlotView::OnDrag(const PointerEventData& eventData) {
    if (_isScrolling) {
        if (ScrollRect* scroll = _scroll.Get())
            scroll->OnDrag(eventData);
        return;
    }
    if (!_isDragging)
        return;
    if (RectTransform* icon = _parts.DragIcon.Get())
        icon->SetPosition(eventData.Position);
}

void InventorySlotView::OnEndDrag(const PointerEventData& eventData) {
    if (_isScrolling) {
        _isScrolling = false;
        if (ScrollRect* scroll = _scroll.Get())
            scroll->OnEndDrag(eventData);
        return;
    }
    if (!_isDragging)
        return;
    _isDragging = false;
    if (RectTransform* icon = _parts.DragIcon.Get())
        icon->GetGameObject().SetActive(false);
    InventoryUI* window = _window.Get();
    if (window == nullptr)
        return;
    std::vector<InventorySlotView*> cells;
    GetScene().FindAllComponents(cells);
    for (InventorySlotView* cell : cells) {
        if (cell == this || !cell->GetGameObject().ActiveInHierarchy())
            continue;
        const RectTransform* rect = cell->GetGameObject().GetComponent<RectTransform>();
        // A grid cell scrolled out of the view may lie under the quick row; only what shows
        // can take a drop.
        const ScrollRect* view = cell->_scroll.Get();
        const RectTransform* viewRect =
            view != nullptr ? view->GetGameObject().GetComponent<RectTransform>() : nullptr;
        if (viewRect != nullptr && !viewRect->ContainsScreenPoint(eventData.Position))
            continue;
        if (rect != nullptr && rect->ContainsScreenPoint(eventData.Position)) {
            window->TapSlot(cell->Slot());
            return;
        }
    }
    // Dropped on no cell: the pick stays, so a tap can still finish the move.
}

} // namespace hm
