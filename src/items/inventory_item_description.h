// InventoryItemDescription: the inventory window's panel about the item last tapped — its
// picture, name and description, and for weapons and armour its toughness, damage and attack
// speed.
#pragma once

#include <string>

#include "items/inventory_section.h"
#include "items/inventory_ui.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/loc/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/voxel/items/item_definition.h"

namespace hm {

class InventoryItemDescription : public Component {
public:
    struct Parts {
        Ref<Image> Picture;
        Ref<Text> Name;
        Ref<Text> Description;
        Ref<Text> Toughness;
        Ref<Text> Damage;
        Ref<Text> AttackSpeed;
        Ref<GameObject> ToughnessCaption;
        Ref<GameObject> DamageCaption;
        Ref<GameObject> AttackSpeedCaption;
        Ref<GameObject> ParameterPanel;
        Ref<GameObject> ParameterNumberPanel;
    };

    // Follows the taps on `window`'s cells; `localization` may be null (terms show as they are).
    InventoryItemDescription(Ref<InventoryUI> window, Parts parts, Localization* localization)
        : _window(window), _parts(parts), _localization(localization) {}

    void Start() override;
    // Hidden with the character panel (a recipe tab, the window closing): the next showing
    // starts empty, as a new section does.
    void OnDisable() override;
    void OnDestroy() override;
    // A new section starts with an empty panel.
    void LateUpdate() override;

    void ChangeItemDescription(const std::string& icon, const ItemDefinition& item);
    void OffItemDescription();

    // The item described, or null.
    const ItemDefinition* ShownItem() const { return _shownItem; }
    const Parts& GetParts() const { return _parts; }

private:
    void OnSlotTapped(SlotId slot);
    std::string Localized(const std::string& term) const;

    Ref<InventoryUI> _window;
    Parts _parts;
    Localization* _localization;
    const ItemDefinition* _shownItem = nullptr;
    InventorySection _section = InventorySection::BackPack;
    Subscription _onTap;
};

} // namespace hm
