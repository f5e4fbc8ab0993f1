// ItemIconFlights: after a move in a window of cells (the inventory, the cooking window), the
// moved stack's picture flies from the cell it left to the cell that shows it now (both ways
// for a swap).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "items/draggable_item_icon.h"
#include "items/operations_for_items.h"
#include "items/slot_id.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/voxel/items/item_definition.h"

namespace hm {

class ItemIconFlights : public Component {
public:
    // What the window on display tells about its cells.
    struct Board {
        std::function<bool()> IsShowing;
        // The cell on display that stands for a slot, or null.
        std::function<RectTransform*(SlotId)> CellOf;
        // The item a slot shows, or null.
        std::function<const ItemDefinition*(SlotId)> ShownItem;
    };

    // Two pictures, as a swap sends two stacks at once. `dragIcon`, when the window has one, is
    // the picture under a dragging finger: a stack dropped from a drag flies on from there.
    ItemIconFlights(Ref<OperationsForItems> operations, Board board,
                    std::array<Ref<DraggableItemIcon>, 2> icons, Ref<RectTransform> dragIcon = {})
        : _operations(operations), _board(std::move(board)), _icons(icons), _dragIcon(dragIcon) {}

    void Start() override;
    void LateUpdate() override;

    const std::array<Ref<DraggableItemIcon>, 2>& Icons() const { return _icons; }

private:
    struct Flight {
        SlotId From;
        SlotId To;
    };
    bool IsShowing() const { return _board.IsShowing && _board.IsShowing(); }
    void Fly(const Flight& flight, std::optional<Vec2> start);

    Ref<OperationsForItems> _operations;
    Board _board;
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
