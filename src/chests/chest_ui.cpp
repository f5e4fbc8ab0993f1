// ChestUI: opening on a chest, the moves between the two lists, and the rebuild on closing.
#include "chests/chest_ui.h"

#include <utility>

#include "audio/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "ui/ui_observer.h"

namespace hm {

// Runs one chest session over two live lists, the player's items and the chest's. Opening
// remembers the worn armour and active quick slot, taps then edit the lists in place, and closing
// saves the chest and hands the remembered state back to the slots manager. The open flag outlasts
// the chest reference by a short wait, during which taps do nothing and another opening is
// refused.
void ChestUI::Open(Chest& chest) {
    SlotsManager* slots = _slots.Get();
    if (_isChestOpen || slots == nullptr || slots->Player() == nullptr)
        return;
    SoundManager::PlaySoundUI(OPEN_SOUND);
    Window::OpenWindow();
    UIObserver::IsUIOpen = true;
    _isChestOpen = true;
    _chest = chest;
    _picked.reset();
    // The moves below change the list with plain removals and appends; the armour slots are
    // bound again by item when the window closes.
    _wornWhenOpened = slots->WornArmorItems();
    _activeQuickSlot = slots->ActiveQuickSlot();
    Animate(OPEN_START_SCALE, 1.0f, false);
}

void ChestUI::Close() {
    if (!_isChestOpen || !_chest)
        return;
    SoundManager::PlaySoundUI(TAP_SOUND);
    _picked.reset();
    if (Chest* chest = _chest.Get())
        chest->Save();
    // With the reference empty, a second close stops at the check above although the open flag is
    // still set.
    _chest = {};
    if (SlotsManager* slots = _slots.Get()) {
        if (PlayerAvatar* player = slots->Player())
            player->UnSelectItem();
        slots->RefreshInventoryAfterClosedChest(_wornWhenOpened);
        // A remembered index below 0 falls back to the first slot: -1 gives 0, 3 stays 3.
        slots->SetActiveQuickSlot(_activeQuickSlot >= 0 ? _activeQuickSlot : 0, true);
    }
    Animate(1.0f, OPEN_START_SCALE, true);
    StartRoutine(ClearOpenFlagSoon());
}

Routine ChestUI::ClearOpenFlagSoon() {
    co_await WaitSeconds{REOPEN_GUARD_SECONDS};
    _isChestOpen = false;
    UIObserver::IsUIOpen = false;
}

// The UI flag is shared beyond this window, so destroying it while open, or before the delayed
// reset has run, must release the flag here.
void ChestUI::OnDestroy() {
    if (_isChestOpen)
        UIObserver::IsUIOpen = false;
}

void ChestUI::Animate(float from, float to, bool hideAfter) {
    ZoomFrame(_animation, _frame, from, to, OPEN_DURATION, hideAfter);
}

const ItemStack* ChestUI::ShownStack(Cell cell) const {
    const std::vector<ItemStack>* items = nullptr;
    if (cell.Side == ChestSide::Chest) {
        if (const Chest* chest = _chest.Get())
            items = &chest->GetItems();
    } else if (const SlotsManager* slots = _slots.Get()) {
        if (const PlayerAvatar* player = slots->Player())
            items = &player->GetPlayerItems();
    }
    // Cells past the end of a list count as empty: with 3 entries, index 3 and above give null.
    if (items == nullptr || cell.Index < 0 || cell.Index >= static_cast<int>(items->size()))
        return nullptr;
    const ItemStack& stack = (*items)[static_cast<std::size_t>(cell.Index)];
    return stack.item != nullptr && stack.quantity > 0.0f ? &stack : nullptr;
}

void ChestUI::TapCell(Cell cell) {
    Chest* chest = _chest.Get();
    SlotsManager* slots = _slots.Get();
    PlayerAvatar* player = slots != nullptr ? slots->Player() : nullptr;
    if (!_isChestOpen || chest == nullptr || player == nullptr)
        return;
    SoundManager::PlaySoundUI(TAP_SOUND);
    if (!_picked) {
        if (ShownStack(cell) != nullptr)
            _picked = cell;
        return;
    }
    const Cell from = *_picked;
    // The pick is dropped before any move, since removals can shift the indices; tapping the
    // picked cell again therefore just cancels it.
    _picked.reset();
    if (from == cell)
        return;
    // The source is looked up again because its entry may have gone since the first tap. Both
    // pointers lead into the live lists, so they must not be used once a move has changed them.
    const ItemStack* source = ShownStack(from);
    const ItemStack* target = ShownStack(cell);
    if (source == nullptr)
        return;
    const bool isSame = target != nullptr && target->item == source->item;
    if (from.Side == cell.Side) {
        std::vector<ItemStack>& items =
            from.Side == ChestSide::Chest ? chest->GetItems() : player->GetPlayerItems();
        if (isSame && from.Side == ChestSide::Chest) {
            chest->UnionItem(source->quantity, cell.Index, from.Index);
        } else if (isSame) {
            player->UnionItem(source->quantity, cell.Index, from.Index,
                              slots->SlotShowing(from.Index));
        } else if (target != nullptr) {
            std::swap(items[static_cast<std::size_t>(from.Index)],
                      items[static_cast<std::size_t>(cell.Index)]);
        }
        // An empty cell on the same side shows the list in order: there is nothing to move.
    } else {
        // Whichever side the pick came from, the indices are sorted into inventory and chest. For
        // an empty target the other index may lie past its list, so the move below uses only the
        // source's.
        const int inventoryIndex = from.Side == ChestSide::Inventory ? from.Index : cell.Index;
        const int chestIndex = from.Side == ChestSide::Chest ? from.Index : cell.Index;
        if (isSame)
            ChestItemMoves::Merge(*player, *chest, from.Side, inventoryIndex, chestIndex,
                                  source->quantity);
        else if (target != nullptr)
            ChestItemMoves::Swap(*player, *chest, inventoryIndex, chestIndex);
        else
            ChestItemMoves::Move(*player, *chest, from.Side, from.Index);
    }
    // A merge within one side can leave its source at 0 units; such entries go only now, after the
    // indices have been used.
    ChestItemMoves::RemoveEmptyEntries(*player, *chest);
}

} // namespace hm
