// ChestSlotView: one cell of the chest window, on the player's side or the chest's; it draws
// the entry of its list and hands taps to the window.
#pragma once

#include "chests/chest_ui.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/text.h"

namespace hm {

class ChestSlotView : public Component, public IPointerClickHandler {
public:
    ChestSlotView(Ref<ChestUI> window, ChestUI::Cell cell, Ref<Image> icon, Ref<Text> count,
                  Ref<GameObject> selector)
        : _window(window), _cell(cell), _icon(icon), _count(count), _selector(selector) {}

    void LateUpdate() override;
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    Ref<ChestUI> _window;
    ChestUI::Cell _cell;
    Ref<Image> _icon;
    Ref<Text> _count;
    Ref<GameObject> _selector;
};

} // namespace hm
