// ItemIconFlights: from a move's two slots to two cells on the screen and a picture between.
#include "items/item_icon_flights.h"

#include "items/inventory_slot_view.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace hm {

namespace {
Vec2 CentreOf(const RectTransform& rect) {
    const Rect r = rect.ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
} // namespace

void ItemIconFlights::Start() {
    InventoryUI* window = _window.Get();
    OperationsForItems* operations = window != nullptr ? window->Operations() : nullptr;
    if (operations == nullptr)
        return;
    // Moves between the quick panel and a fire happen with this window closed: not ours.
    _onMoveIcon = Subscription(operations->OnMoveIcon, [this](SlotId from, SlotId to) {
        const InventoryUI* w = _window.Get();
        if (w != nullptr && w->IsInventoryOpen())
            _pending.push_back({from, to});
    });
}

void ItemIconFlights::LateUpdate() {
    const RectTransform* drag = _dragIcon.Get();
    const bool isDragging = drag != nullptr && drag->GetGameObject().ActiveInHierarchy();
    // The drop hid the finger's picture this frame: the first flight starts where it was.
    std::optional<Vec2> dropAt;
    if (_wasDragging && !isDragging)
        dropAt = _lastDragAt;
    _wasDragging = isDragging;
    if (isDragging)
        _lastDragAt = CentreOf(*drag);
    // A window closed mid-flight stopped the flight with the frame; the picture must not wait
    // there, half-way, for the next opening.
    for (const Ref<DraggableItemIcon>& ref : _icons) {
        DraggableItemIcon* icon = ref.Get();
        if (icon != nullptr && icon->GetGameObject().ActiveSelf() && !icon->IsFlying())
            icon->GetGameObject().SetActive(false);
    }
    const InventoryUI* window = _window.Get();
    if (window == nullptr || !window->IsInventoryOpen()) {
        _pending.clear();
        return;
    }
    for (const Flight& flight : _pending) {
        Fly(flight, dropAt);
        dropAt.reset();
    }
    _pending.clear();
}

InventorySlotView* ItemIconFlights::CellOf(SlotId slot) const {
    std::vector<InventorySlotView*> cells;
    GetScene().FindAllComponents(cells);
    for (InventorySlotView* cell : cells) {
        if (cell->GetGameObject().ActiveInHierarchy() && cell->Slot() == slot)
            return cell;
    }
    return nullptr;
}

void ItemIconFlights::Fly(const Flight& flight, std::optional<Vec2> start) {
    const InventoryUI* window = _window.Get();
    const ItemDefinition* item = window != nullptr ? window->ShownItem(flight.To) : nullptr;
    InventorySlotView* from = CellOf(flight.From);
    InventorySlotView* to = CellOf(flight.To);
    RectTransform* fromRect = from != nullptr ? RectTransform::Of(from->GetGameObject()) : nullptr;
    RectTransform* toRect = to != nullptr ? RectTransform::Of(to->GetGameObject()) : nullptr;
    // A move into a place the window does not draw (a fire's slot) has nowhere to land.
    if (item == nullptr || fromRect == nullptr || toRect == nullptr)
        return;
    DraggableItemIcon* icon = _icons[_nextIcon].Get();
    _nextIcon = (_nextIcon + 1) % _icons.size();
    if (icon == nullptr)
        return;
    icon->MoveIcon(item->icon, start.value_or(CentreOf(*fromRect)), Ref<RectTransform>(*toRect));
}

} // namespace hm
