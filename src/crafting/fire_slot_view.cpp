// FireSlotView: drawing a cooking window cell and its tap.
#include "crafting/fire_slot_view.h"

#include <string>

#include "platform/engine/game_object.h"

namespace hm {

// Redraws one cell from the window's current state each frame while the window is open, so a tap
// or a finished batch needs no call to this view. Taps go straight to the window's TapSlot.
void FireSlotView::LateUpdate() {
    const FireUI* window = _window.Get();
    if (window == nullptr || !window->IsOpen())
        return;
    const ItemStack* stack = window->ShownStack(_slot);
    if (Image* icon = _icon.Get()) {
        icon->Sprite = stack != nullptr ? stack->item->icon : std::string();
        icon->SetEnabled(stack != nullptr);
    }
    if (Text* count = _count.Get()) {
        // The quantity is truncated, so 2.9 shows as 2, and a single unit shows no number.
        const int shown = stack != nullptr ? static_cast<int>(stack->quantity) : 0;
        count->Value = shown > 1 ? std::to_string(shown) : std::string();
    }
    if (GameObject* selector = _selector.Get()) {
        const bool isPicked = window->Picked() == _slot;
        if (selector->ActiveSelf() != isPicked)
            selector->SetActive(isPicked);
    }
}

void FireSlotView::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (FireUI* window = _window.Get())
        window->TapSlot(_slot);
}

} // namespace hm
