// ItemIconFlights: after a move in the inventory window, the moved stack's picture flies from
// the cell it left to the cell that shows it now (both ways for a swap).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "items/draggable_item_icon.h"
#include "items/inventory_ui.h"
#include "items/slot_id.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/ui/rect_transform.h"

namespace hm {

class InventorySlotView;

class ItemIconFlights : public Component {
public:
    // Two pictures, as a swap sends two stacks at once. `dragIcon` is the picture under a
    // dragging finger: a stack dropped from a drag flies on from where the finger let go.
    ItemIconFlights(Ref<InventoryUI> window, std::array<Ref<DraggableItemIcon>, 2> icons,
                    Ref<RectTransform> dragIcon)
        : _window(window), _icons(icons), _dragIcon(dragIcon) {}

    void Start() override;
    void LateUpdate() override;

    const std::array<Ref<DraggableItemIcon>, 2>& Icons() const { return _icons; }

private:
    struct Flight {
        SlotId From;
        SlotId To;
    };
    // The cell on display that stands for `slot`, or null.
    InventorySlotView* CellOf(SlotId slot) const;
    void Fly(const Flight& flight, std::optional<Vec2> start);

    Ref<InventoryUI> _window;
    std::array<Ref<DraggableItemIcon>, 2> _icons;
    Ref<RectTransform> _dragIcon;
    // Moves are told in the middle of a tap; the cells show their new stacks once the frame's
    // taps are done, so the flights start in LateUpdate.
    std::vector<Flight> _pending;
    std::size_t _nextIcon = 0;
    bool _wasDragging = false;
    Vec2 _lastDragAt{0.0f};
    Subscription _onMoveIcon;
};

} // namespace hm
