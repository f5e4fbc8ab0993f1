// SlotHoldSplit: holding a finger (or the mouse button) on a cell of the inventory window
// picks its stack and runs the splitter; the count at release is the portion the next move
// or throw carries. It sits beside the cell's InventorySlotView.
#pragma once

#include <optional>

#include "items/inventory_ui.h"
#include "items/slot_id.h"
#include "items/split_items.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/ui/pointer_handlers.h"

namespace hm {

class SlotHoldSplit : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IBeginDragHandler {
public:
    // How long a finger stays down before the split starts.
    static constexpr float TIME_TO_START_SPLIT = 0.7f;

    // Left empty, the window is the cell's (a pooled grid cell learns it when the grid lays it
    // out) and the splitter the scene's.
    explicit SlotHoldSplit(Ref<InventoryUI> window = {}, Ref<SplitItems> splitter = {})
        : _window(window), _splitter(splitter) {}

    void Update() override;
    void OnDisable() override;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;

    // True once after a release that ended a split: the click that follows the release
    // belongs to the hold, not to the two-tap move.
    bool TakeHoldRelease();
    bool IsHolding() const { return _isSplitStart; }
    bool IsSplitting() const { return _splitSlot.has_value(); }

private:
    void StartSplit();
    void CancelSplit();
    SlotId CellSlot() const;
    void FindLinks();

    Ref<InventoryUI> _window;
    Ref<SplitItems> _splitter;
    Vec2 _splitterPos{0.0f};
    bool _isSplitStart = false;
    float _splitTimer = 0.0f;
    // The slot whose stack the splitter counts, from the split's start to the release.
    std::optional<SlotId> _splitSlot;
    bool _isReleaseTaken = false;
};

} // namespace hm
