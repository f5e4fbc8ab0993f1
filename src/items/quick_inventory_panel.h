// QuickInventoryPanel: the HUD's row of eight quick slots over the slot model, with the
// selector frame on the active one. A touch on a slot takes its stack into the hand.
#pragma once

#include <array>
#include <string>

#include "items/slots_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace hm {

// One quick slot on the HUD: the slot's frame catches the touch, the icon and the count show
// the stack its model slot points at.
class QuickSlotView : public Component, public IPointerClickHandler {
public:
    QuickSlotView(Ref<SlotsManager> slots, int number, Ref<Image> icon, Ref<Text> count)
        : _slots(slots), _number(number), _icon(icon), _count(count) {}

    int Number() const { return _number; }
    // Redraws the icon and count from the model slot.
    void Redraw();
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    Ref<SlotsManager> _slots;
    int _number;
    Ref<Image> _icon;
    Ref<Text> _count;
    // What was drawn last, so an unchanged slot costs two comparisons a frame.
    const ItemDefinition* _shownItem = nullptr;
    int _shownCount = -1;
};

class QuickInventoryPanel : public Component {
public:
    using SlotViews = std::array<Ref<QuickSlotView>, SlotsManager::QUICK_PANEL_SLOT_COUNT>;

    QuickInventoryPanel(Ref<SlotsManager> slots, SlotViews views, Ref<RectTransform> selector)
        : _model(slots), _slots(views), _selector(selector) {}

    const SlotViews& Slots() const { return _slots; }
    RectTransform* Selector() const { return _selector.Get(); }
    // Every slot shares the panel's selector frame; it starts hidden.
    void Initialization();
    void ResetActiveSlots();
    bool IsSlotsNotActive() const;
    void HideSelector();
    // After the inventory window closes: the selector shows on the active slot again.
    void ActiveSelectorOnCloseInventory();

    void Start() override;
    // The views follow the model every frame: the avatar's list changes through many paths
    // (pick-ups, moves, loads), and eight comparisons cost less than keeping each in step.
    void LateUpdate() override;

private:
    void PlaceSelector();

    Ref<SlotsManager> _model;
    SlotViews _slots;
    Ref<RectTransform> _selector;
    bool _isSelectorHidden = false;
};

} // namespace hm
