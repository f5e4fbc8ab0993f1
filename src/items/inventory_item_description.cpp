// InventoryItemDescription: filling and clearing the description panel.
#include "items/inventory_item_description.h"

#include "platform/ui/widget_refs.h"

namespace hm {

// Fills the panel from slot taps and empties it on a section change, on being disabled and at
// start. The window raises each tap, the handler looks up what the slot shows, and
// ChangeItemDescription or OffItemDescription then writes the widgets and the shown item together.
// Taps arrive only after Start has subscribed, while section changes are found by comparing once a
// frame.
void InventoryItemDescription::Start() {
    OffItemDescription();
    if (InventoryUI* window = _window.Get()) {
        _section = window->CurrentSection();
        _onTap = Subscription(window->OnSlotTapped, [this](SlotId slot) { OnSlotTapped(slot); });
    }
}

void InventoryItemDescription::OnDisable() {
    OffItemDescription();
}

void InventoryItemDescription::OnDestroy() {
    // The handler captures this, so the subscription must not outlive the component.
    _onTap = {};
}

void InventoryItemDescription::LateUpdate() {
    const InventoryUI* window = _window.Get();
    if (window == nullptr || window->CurrentSection() == _section)
        return;
    _section = window->CurrentSection();
    OffItemDescription();
}

void InventoryItemDescription::OnSlotTapped(SlotId slot) {
    const InventoryUI* window = _window.Get();
    // A recipe tap leaves the panel as it was.
    if (window == nullptr || slot.Group == SlotGroup::Recipe)
        return;
    // The window raises the tap before it moves anything, so this is the slot's content before the
    // move: a second tap that drops a stack on an empty cell finds null and clears the panel.
    const ItemDefinition* item = window->ShownItem(slot);
    if (item != nullptr && item->Description) {
        ChangeItemDescription(item->icon, *item);
    } else if (slot.Group == SlotGroup::Armor || item == nullptr) {
        // An empty cell, or an armour place, says nothing about the last item any more.
        OffItemDescription();
    }
}

std::string InventoryItemDescription::Localized(const std::string& term) const {
    if (term.empty())
        return {};
    return _localization != nullptr ? _localization->Get(term) : term;
}

void InventoryItemDescription::ChangeItemDescription(const std::string& icon,
                                                     const ItemDefinition& item) {
    // Only the address is kept, so the definition must outlive its showing.
    _shownItem = &item;
    if (Image* picture = _parts.Picture.Get()) {
        picture->Sprite = icon;
        // OffItemDescription leaves the alpha at 0, so full opacity has to be restored here.
        picture->Tint = {1.0f, 1.0f, 1.0f, 1.0f};
        picture->SetEnabled(true);
    }
    const ItemDescription description = item.Description.value_or(ItemDescription{});
    SetText(_parts.Name, Localized(description.Name));
    SetText(_parts.Description, Localized(description.Desc));
    const bool isShown = item.IsShowAdditionalParam;
    SetShown(_parts.ParameterPanel, isShown);
    SetShown(_parts.ParameterNumberPanel, isShown);
    SetShown(_parts.ToughnessCaption, isShown);
    SetShown(_parts.DamageCaption, isShown);
    SetShown(_parts.AttackSpeedCaption, isShown);
    if (!isShown)
        return;
    SetText(_parts.Toughness, description.Toughness);
    SetText(_parts.Damage, description.Damage);
    // Attack speed is a term to translate; toughness and damage are shown as stored.
    SetText(_parts.AttackSpeed, Localized(description.AttackSpeed));
}

void InventoryItemDescription::OffItemDescription() {
    _shownItem = nullptr;
    if (Image* picture = _parts.Picture.Get()) {
        picture->Sprite.clear();
        picture->Tint = {1.0f, 1.0f, 1.0f, 0.0f};
        // An image without a sprite draws a rectangle of its tint; a clear one draws nothing.
        picture->SetEnabled(false);
    }
    SetText(_parts.Name, {});
    SetText(_parts.Description, {});
    SetText(_parts.Toughness, {});
    SetText(_parts.Damage, {});
    SetText(_parts.AttackSpeed, {});
    SetShown(_parts.ToughnessCaption, false);
    SetShown(_parts.DamageCaption, false);
    SetShown(_parts.AttackSpeedCaption, false);
}

} // namespace hm
