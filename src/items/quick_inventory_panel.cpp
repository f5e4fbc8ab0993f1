// The HUD's quick panel: eight slot views and the selector.
#include "items/quick_inventory_panel.h"

#include <string>

#include "ui/ui_observer.h"

namespace hm {

// Draws the quick slots from the shared slot model and passes taps back to it. In each LateUpdate
// the views look up their stacks through the model slot's index into the player's item list, then
// the selector is laid over the active slot. A tap goes to SelectQuickSlot and draws nothing
// itself; a later LateUpdate picks up the result.
void QuickSlotView::Redraw() {
    SlotsManager* slots = _slots.Get();
    const ItemDefinition* item = nullptr;
    int count = 0;
    if (slots != nullptr) {
        const SlotModel& model = slots->QuickSlot(_number);
        const PlayerAvatar* player = slots->Player();
        if (player != nullptr && model.ShowsStack()) {
            const auto& items = player->GetPlayerItems();
            const auto index = static_cast<std::size_t>(model.IndexInInventory);
            // The index may point past a list that has become shorter, or at a used-up stack; the
            // slot then draws as empty.
            if (index < items.size() && items[index].quantity > 0.0f) {
                item = items[index].item;
                count = static_cast<int>(items[index].quantity);
            }
        }
    }
    // _shownCount starts at -1, which no count equals, so the first call draws even an empty slot.
    // Quantities 3.2 and 3.9 both cut to 3 and cause no redraw.
    if (item == _shownItem && count == _shownCount)
        return;
    _shownItem = item;
    _shownCount = count;
    if (Image* icon = _icon.Get()) {
        icon->Sprite = item != nullptr ? item->icon : std::string();
        icon->SetEnabled(item != nullptr);
    }
    // A single unit shows no number, as in most games' hot bars.
    if (Text* text = _count.Get())
        text->Value = item != nullptr && count > 1 ? std::to_string(count) : std::string();
}

void QuickSlotView::OnPointerClick(const PointerEventData& /*eventData*/) {
    SlotsManager* slots = _slots.Get();
    if (slots == nullptr || slots->IsInventoryOpen || UIObserver::IsUIOpen)
        return;
    slots->SelectQuickSlot(_number);
}

void QuickInventoryPanel::Start() {
    Initialization();
}

void QuickInventoryPanel::Initialization() {
    _isSelectorHidden = false;
    PlaceSelector();
}

void QuickInventoryPanel::ResetActiveSlots() {
    // The flags must be cleared before PlaceSelector, which asks the model for the active slot.
    if (SlotsManager* model = _model.Get())
        for (SlotModel& slot : model->QuickPanel())
            slot.IsQuickSlotActive = false;
    PlaceSelector();
}

bool QuickInventoryPanel::IsSlotsNotActive() const {
    const SlotsManager* model = _model.Get();
    return model == nullptr || model->ActiveQuickSlot() < 0;
}

void QuickInventoryPanel::HideSelector() {
    // The flag outlasts this call: LateUpdate places the selector every frame and would otherwise
    // show it again at once.
    _isSelectorHidden = true;
    PlaceSelector();
}

void QuickInventoryPanel::ActiveSelectorOnCloseInventory() {
    _isSelectorHidden = false;
    PlaceSelector();
}

void QuickInventoryPanel::PlaceSelector() {
    RectTransform* selector = _selector.Get();
    if (selector == nullptr)
        return;
    const SlotsManager* model = _model.Get();
    const int active = model != nullptr ? model->ActiveQuickSlot() : -1;
    const QuickSlotView* view =
        active >= 0 ? _slots[static_cast<std::size_t>(active)].Get() : nullptr;
    // An active slot whose view is gone also hides the selector, so view is not null past the
    // return below.
    const bool shown = view != nullptr && !_isSelectorHidden;
    GameObject& go = selector->GetGameObject();
    if (go.ActiveSelf() != shown)
        go.SetActive(shown);
    if (!shown)
        return;
    // The selector is a sibling drawn over the slots; it takes the active slot's place.
    if (const RectTransform* slot = view->GetGameObject().GetComponent<RectTransform>())
        selector->AnchoredPosition = slot->AnchoredPosition;
}

void QuickInventoryPanel::LateUpdate() {
    for (const Ref<QuickSlotView>& view : _slots)
        if (QuickSlotView* v = view.Get())
            v->Redraw();
    PlaceSelector();
}

} // namespace hm
