// ItemIconFlights: from a move's two slots to two cells on the screen and a picture between.
#include "items/item_icon_flights.h"

#include "platform/engine/game_object.h"

namespace hm {

namespace {
Vec2 CentreOf(const RectTransform& rect) {
    const Rect r = rect.ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
} // namespace

void ItemIconFlights::Start() {
    OperationsForItems* operations = _operations.Get();
    if (operations == nullptr)
        return;
    // Every window's moves are told on the one event: only those of the window on display
    // are this one's.
    _onMoveIcon = Subscription(operations->OnMoveIcon, [this](SlotId from, SlotId to) {
        if (IsShowing())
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
    // A window closed mid-flight stopped the flight with its frame; the picture must not wait
    // there, half-way, for the next opening.
    for (const Ref<DraggableItemIcon>& ref : _icons) {
        DraggableItemIcon* icon = ref.Get();
        if (icon != nullptr && icon->GetGameObject().ActiveSelf() && !icon->IsFlying())
            icon->GetGameObject().SetActive(false);
    }
    if (!IsShowing()) {
        _pending.clear();
        return;
    }
    for (const Flight& flight : _pending) {
        Fly(flight, dropAt);
        dropAt.reset();
    }
    _pending.clear();
}

void ItemIconFlights::Fly(const Flight& flight, std::optional<Vec2> start) {
    if (!_board.CellOf || !_board.ShownItem)
        return;
    const ItemDefinition* item = _board.ShownItem(flight.To);
    RectTransform* from = _board.CellOf(flight.From);
    RectTransform* to = _board.CellOf(flight.To);
    // A move into a place the window does not draw has nowhere to land.
    if (item == nullptr || from == nullptr || to == nullptr)
        return;
    DraggableItemIcon* icon = _icons[_nextIcon].Get();
    _nextIcon = (_nextIcon + 1) % _icons.size();
    if (icon == nullptr)
        return;
    icon->MoveIcon(item->icon, start.value_or(CentreOf(*from)), Ref<RectTransform>(*to));
}

} // namespace hm
