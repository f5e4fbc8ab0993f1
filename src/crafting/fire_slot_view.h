// FireSlotView: one cell of the cooking window (a quick slot, a cooking slot or the fuel slot);
// it draws the stack of its slot and hands taps to the window.
#pragma once

#include "crafting/fire_ui.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/text.h"

namespace hm {

class FireSlotView : public Component, public IPointerClickHandler {
public:
    FireSlotView(Ref<FireUI> window, SlotId slot, Ref<Image> icon, Ref<Text> count,
                 Ref<GameObject> selector)
        : _window(window), _slot(slot), _icon(icon), _count(count), _selector(selector) {}

    SlotId Slot() const { return _slot; }
    void LateUpdate() override;
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    Ref<FireUI> _window;
    SlotId _slot;
    Ref<Image> _icon;
    Ref<Text> _count;
    Ref<GameObject> _selector;
};

} // namespace hm
