// FireUI: the cooking window's taps, its fire bar and its button.
#include "crafting/fire_ui.h"

#include <cstdio>
#include <string>

#include "audio/sound_manager.h"
#include "crafting/fire_slot_moves.h"
#include "platform/engine/game_object.h"
#include "ui/ui_observer.h"

namespace hm {

// Drives the cooking window for one fire at a time: Open binds it to a fire, taps and the button
// act on that fire, and Close saves it and lets it go. While the shown fire burns, its Update
// sends the time left to SetFireSliderValue. A move takes two taps, the first picking a slot and
// the second naming the target, and the pick is kept in OperationsForItems, which the move
// functions also use.
std::string FireUI::Term(std::string_view term) const {
    return _localization != nullptr ? _localization->Get(term) : std::string(term);
}

void FireUI::Open(FireCooking& fire) {
    if (_isOpen)
        return;
    SoundManager::PlaySoundUI(TAP_SOUND);
    Window::OpenWindow();
    UIObserver::IsUIOpen = true;
    _isOpen = true;
    // Must be set before OnOpenUI, which does nothing unless the window already shows that fire.
    _fire = fire;
    if (OperationsForItems* operations = _parts.Operations.Get())
        operations->ClearSelection();
    if (GameObject* oven = _parts.OvenOnlyCells.Get())
        oven->SetActive(fire.Type == CookingType::Oven);
    if (Text* header = _parts.Header.Get())
        header->Value = Term(fire.Type == CookingType::Fire ? FIRE_NAME : OVEN_NAME);
    if (!fire.StartIgnite)
        SetFireSliderValue(0.0f);
    fire.OnOpenUI();
    RefreshActionButton();
}

void FireUI::Close() {
    if (!_isOpen)
        return;
    SoundManager::PlaySoundUI(TAP_SOUND);
    CloseInfo();
    // The save has to come before _fire is cleared below.
    if (FireCooking* fire = _fire.Get())
        fire->Save();
    if (OperationsForItems* operations = _parts.Operations.Get()) {
        operations->ClearSelection();
        operations->ActiveSlotInQuickPanel.reset();
    }
    _fire = {};
    _isOpen = false;
    UIObserver::IsUIOpen = false;
    Window::CloseWindow();
}

void FireUI::StartChangeSlider(float time) {
    SetFireSliderValue(time);
}

void FireUI::CancelChangeSlider() {
    SetFireSliderValue(0.0f);
}

// The bar takes a fraction of 20 seconds, so 10 seconds give 0.5. The text rounds, 12.6 showing as
// 13, and is empty at zero or below.
void FireUI::SetFireSliderValue(float time) {
    if (Slider* bar = _parts.FireBar.Get())
        bar->SetValueWithoutNotify(time / FireCooking::TIME_TO_IGNITE);
    if (Text* text = _parts.FireTime.Get()) {
        char seconds[16];
        std::snprintf(seconds, sizeof seconds, "%.0f", static_cast<double>(time));
        text->Value = time > 0.0f ? Term(IGNITE_TEXT) + " ... " + seconds + " S" : std::string();
    }
}

void FireUI::OnFireSliderComplete() {
    SetFireSliderValue(0.0f);
}

void FireUI::ChangeButtonStatusOnProcess() {
    RefreshActionButton();
}

void FireUI::RefreshActionButton() {
    const FireCooking* fire = _fire.Get();
    if (Text* caption = _parts.ButtonCaption.Get()) {
        // Fuel decides the caption only when the fire is out; a burning fire shows the put-out
        // term whatever its fuel slot holds.
        const bool hasFuel = fire != nullptr && fire->FuelSlotItem.item != nullptr &&
                             fire->FuelSlotItem.quantity > 0.0f;
        caption->Value = Term(fire != nullptr && fire->StartIgnite ? PUT_OUT_TERM
                              : hasFuel                            ? IGNITE_TERM
                                                                   : NO_FUEL_TERM);
    }
}

void FireUI::PressIgnite() {
    FireCooking* fire = _fire.Get();
    if (fire == nullptr)
        return;
    SoundManager::PlaySoundUI(TAP_SOUND);
    // With no fuel, StopFire(true) is called on an unlit fire for the sake of its message.
    if (fire->StartIgnite)
        fire->CancelIgniteInFire();
    else if (fire->IsCanFire())
        fire->StartIgniteInFire();
    else
        fire->StopFire(true);
    RefreshActionButton();
}

std::optional<SlotId> FireUI::Picked() const {
    const OperationsForItems* operations = _parts.Operations.Get();
    return operations != nullptr ? operations->ActiveSlotInQuickPanel : std::nullopt;
}

const ItemStack* FireUI::ShownStack(SlotId slot) const {
    FireCooking* fire = _fire.Get();
    const OperationsForItems* operations = _parts.Operations.Get();
    if (slot.Group == SlotGroup::QuickPanel)
        return operations != nullptr ? operations->GetShownStack(slot) : nullptr;
    if (fire == nullptr)
        return nullptr;
    const ItemStack* stack = fire->SlotStack(slot);
    // A stack kept only by its missing title has no item, so it counts as empty here and TapSlot
    // cannot pick it.
    return stack != nullptr && stack->item != nullptr && stack->quantity > 0.0f ? stack : nullptr;
}

void FireUI::TapSlot(SlotId slot) {
    FireCooking* fire = _fire.Get();
    OperationsForItems* operations = _parts.Operations.Get();
    if (!_isOpen || fire == nullptr || operations == nullptr)
        return;
    SoundManager::PlaySoundUI(TAP_SOUND);
    const std::optional<SlotId> picked = operations->ActiveSlotInQuickPanel;
    const bool isQuick = slot.Group == SlotGroup::QuickPanel;
    if (!picked) {
        if (ShownStack(slot) == nullptr)
            return;
        if (isQuick)
            operations->ActiveSlotInQuickPanel = slot;
        else
            PickFireSlot(*operations, *fire, slot);
        return;
    }
    if (*picked == slot) {
        operations->ActiveSlotInQuickPanel.reset();
        operations->ItemToAddInQuickPanel = {};
        return;
    }
    // Only moves between the quick panel and the fire are made; a second tap on another slot of
    // the same side moves nothing.
    if (picked->Group == SlotGroup::QuickPanel && !isQuick)
        MoveQuickPanelToFire(*operations, *fire, slot);
    else if (picked->Group != SlotGroup::QuickPanel && isQuick)
        MoveFireToQuickPanel(*operations, *fire, slot.Number);
    // The pick ends whether or not the move went through, so the next tap starts a new one.
    operations->ActiveSlotInQuickPanel.reset();
    operations->ItemToAddInQuickPanel = {};
    RefreshActionButton();
}

} // namespace hm
