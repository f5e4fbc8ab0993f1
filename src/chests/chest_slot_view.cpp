// ChestSlotView: drawing a chest window cell and its tap.
#include "chests/chest_slot_view.h"

#include <string>

#include "platform/engine/game_object.h"

namespace hm {

// Every frame the cell asks the window for its entry again and redraws the icon, count and
// selection mark from it, so no move between lists has to notify the cells. A tap changes nothing
// here; it goes to the window, whose new state shows at the next redraw.
void ChestSlotView::LateUpdate() {
    const ChestUI* window = _window.Get();
    if (window == nullptr)
        return;
    const ItemStack* stack = window->ShownStack(_cell);
    if (Image* icon = _icon.Get()) {
        icon->Sprite = stack != nullptr ? stack->item->icon : std::string();
        icon->SetEnabled(stack != nullptr);
    }
    if (Text* count = _count.Get()) {
        // The count is capped at the item's maximum and its fraction is cut: 2.7 shows "2", while
        // 1 or less shows no number.
        const float shown = stack == nullptr                             ? 0.0f
                            : stack->quantity > stack->item->MaxQuantity ? stack->item->MaxQuantity
                                                                         : stack->quantity;
        count->Value = shown > 1.0f ? std::to_string(static_cast<int>(shown)) : std::string();
    }
    if (GameObject* selector = _selector.Get()) {
        const bool isPicked = window->Picked() == _cell;
        if (selector->ActiveSelf() != isPicked)
            selector->SetActive(isPicked);
    }
}

void ChestSlotView::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (ChestUI* window = _window.Get())
        window->TapCell(_cell);
}

} // namespace hm
