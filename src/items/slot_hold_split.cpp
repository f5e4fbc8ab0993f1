// SlotHoldSplit: the hold timer, the split it starts and the portion it leaves on the pick.
#include "items/slot_hold_split.h"

#include "audio/sound_manager.h"
#include "items/inventory_slot_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace hm {

SlotId SlotHoldSplit::CellSlot() const {
    const InventorySlotView* view = GetGameObject().GetComponent<InventorySlotView>();
    return view != nullptr ? view->Slot() : SlotId{SlotGroup::Recipe, -1};
}

void SlotHoldSplit::FindLinks() {
    if (!_window) {
        if (const InventorySlotView* view = GetGameObject().GetComponent<InventorySlotView>())
            _window = view->Window();
    }
    if (!_splitter) {
        if (SplitItems* splitter = GetScene().FindFirstActiveComponent<SplitItems>(true))
            _splitter = *splitter;
    }
}

void SlotHoldSplit::OnPointerDown(const PointerEventData& eventData) {
    _isReleaseTaken = false;
    FindLinks();
    const InventoryUI* window = _window.Get();
    if (window == nullptr || !window->IsInventoryOpen())
        return;
    const SlotId slot = CellSlot();
    const OperationsForItems* operations = window->Operations();
    // Recipes are not stacks; an empty cell has nothing to split.
    if (slot.Group == SlotGroup::Recipe || operations == nullptr ||
        operations->GetShownStack(slot) == nullptr)
        return;
    _splitterPos = eventData.Position;
    _isSplitStart = true;
    _splitTimer = TIME_TO_START_SPLIT;
}

void SlotHoldSplit::Update() {
    if (!_isSplitStart)
        return;
    // Real time: the hold is the finger's, whatever the world's time scale does.
    _splitTimer -= GetEngine().GetTime().unscaledDeltaTime;
    if (_splitTimer < 0.0f) {
        _isSplitStart = false;
        StartSplit();
    }
}

void SlotHoldSplit::StartSplit() {
    InventoryUI* window = _window.Get();
    SplitItems* splitter = _splitter.Get();
    OperationsForItems* operations = window != nullptr ? window->Operations() : nullptr;
    SlotsManager* slots = window != nullptr ? window->Slots() : nullptr;
    if (operations == nullptr || slots == nullptr || splitter == nullptr ||
        !window->IsInventoryOpen())
        return;
    const SlotId slot = CellSlot();
    const ItemStack* stack = operations->GetShownStack(slot);
    SlotModel* model = slots->Slot(slot);
    if (stack == nullptr || model == nullptr)
        return;
    // A hold is a pick of its own: whatever was picked before gives way to the held stack.
    if (operations->CacheSlot != slot) {
        operations->ClearSelection();
        operations->CacheSlot = slot;
    }
    model->SplitItemCount = 0.0f;
    _splitSlot = slot;
    splitter->SetPosition(_splitterPos);
    splitter->StartSplit(stack->quantity);
}

void SlotHoldSplit::OnPointerUp(const PointerEventData& /*eventData*/) {
    _isSplitStart = false;
    if (!_splitSlot)
        return;
    const SlotId slot = *_splitSlot;
    _splitSlot.reset();
    _isReleaseTaken = true;
    SoundManager::PlaySoundUI(InventoryUI::TAP_SOUND);
    SplitItems* splitter = _splitter.Get();
    InventoryUI* window = _window.Get();
    OperationsForItems* operations = window != nullptr ? window->Operations() : nullptr;
    if (splitter == nullptr || operations == nullptr || operations->CacheSlot != slot)
        return;
    splitter->StopChangeSlider();
    // The window keeps whole units below the stack; a count of the whole stack (or of
    // nothing, released as soon as the count began) moves everything.
    window->SetPickedPortion(static_cast<float>(splitter->GetSplitCount()));
}

void SlotHoldSplit::OnBeginDrag(const PointerEventData& /*eventData*/) {
    CancelSplit();
}

void SlotHoldSplit::CancelSplit() {
    _isSplitStart = false;
    if (!_splitSlot)
        return;
    const SlotId slot = *_splitSlot;
    _splitSlot.reset();
    if (SplitItems* splitter = _splitter.Get())
        splitter->Hide();
    // A finger that moves on carries the stack it holds, whole.
    InventoryUI* window = _window.Get();
    SlotsManager* slots = window != nullptr ? window->Slots() : nullptr;
    if (SlotModel* model = slots != nullptr ? slots->Slot(slot) : nullptr)
        model->SplitItemCount = 0.0f;
}

void SlotHoldSplit::OnDisable() {
    CancelSplit();
    _isReleaseTaken = false;
}

bool SlotHoldSplit::TakeHoldRelease() {
    const bool taken = _isReleaseTaken;
    _isReleaseTaken = false;
    return taken;
}

} // namespace hm
