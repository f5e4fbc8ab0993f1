// ChestUI: the chest window — the player's first 40 stacks beside the open chest's contents —
// and the taps that move, merge and swap stacks between and within the two. A dropped backpack
// opens in it like a chest.
#pragma once

#include <optional>
#include <string_view>

#include "chests/chest.h"
#include "chests/chest_item_moves.h"
#include "chests/chest_window.h"
#include "items/slots_manager.h"
#include "platform/engine/ref.h"
#include "platform/tween/tween.h"
#include "ui/window.h"

namespace hm {

class ChestUI : public Window, public IChestWindow {
public:
    static constexpr int CELLS_PER_SIDE = 40;
    static constexpr std::string_view OPEN_SOUND = "opencase";
    static constexpr std::string_view TAP_SOUND = "tap";
    // The tap that closed the window must not reopen the chest under the crosshair.
    static constexpr float REOPEN_GUARD_SECONDS = 0.01f;
    static constexpr float OPEN_DURATION = 0.15f;
    static constexpr float OPEN_START_SCALE = 0.85f;

    struct Cell {
        ChestSide Side = ChestSide::Inventory;
        int Index = 0;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    ChestUI(Ref<SlotsManager> slots, Ref<GameObject> frame) : _slots(slots), _frame(frame) {}

    bool IsChestOpen() const override { return _isChestOpen; }
    void Open(Chest& chest) override;
    void Close();

    // The first tap picks a filled cell; the second moves its stack onto the tapped cell:
    // merged onto the same item (what fits), swapped with another, or moved into an empty
    // cell. Between the sides a move that would overfill the other list is refused with its
    // message and takes nothing.
    void TapCell(Cell cell);
    const std::optional<Cell>& Picked() const { return _picked; }

    // What a cell shows now; null for an empty one.
    const ItemStack* ShownStack(Cell cell) const;
    Chest* OpenChest() const { return _chest.Get(); }

    void OnDestroy() override;

private:
    void Animate(float from, float to, bool hideAfter);
    Routine ClearOpenFlagSoon();

    Ref<SlotsManager> _slots;
    Ref<GameObject> _frame;
    Ref<Chest> _chest;
    bool _isChestOpen = false;
    std::optional<Cell> _picked;
    SlotsManager::WornArmor _wornWhenOpened{};
    int _activeQuickSlot = -1;
    Tween _animation;
};

} // namespace hm
