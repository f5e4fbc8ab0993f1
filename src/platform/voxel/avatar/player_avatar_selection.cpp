// PlayerAvatar: choosing the stack in hand and the hand values it brings.
#include <cstddef>

#include "platform/engine/text.h"
#include "platform/voxel/avatar/player_avatar.h"

namespace hm {

// Cuts the text at each blank and hands every part to ParseFloat; an axis is written only when its
// part reads, so the others keep their 0. For "1 x 3" the result is (1, 0, 3), and a fourth part
// is ignored.
Vec3 ParseItemVector(std::string_view text) {
    Vec3 result{0.0f};
    std::size_t start = 0;
    // After the last part start is size + 1, which ends the loop before substr could throw on a
    // position past the end. A trailing blank leaves start equal to size, which gives one more,
    // empty part.
    for (int axis = 0; axis < 3 && start <= text.size(); ++axis) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        float value = 0.0f;
        if (ItemDefinition::ParseFloat(text.substr(start, end - start), value))
            result[axis] = value;
        start = end + 1;
    }
    return result;
}

bool ParseItemBool(std::string_view text, bool fallback) {
    if (EqualsIgnoringCase(text, "true"))
        return true;
    if (EqualsIgnoringCase(text, "false"))
        return false;
    return fallback;
}

// Returns a copy, so changing the result does not change the list.
ItemStack PlayerAvatar::GetSelectedItem() const {
    return IsValidIndex(_selectedItemIndex) ? (*playerItems)[_selectedItemIndex] : ItemStack::EMPTY;
}

void PlayerAvatar::ApplyBareHands() {
    hitDamage = bareHandsHitDamage;
    hitDelay = bareHandsHitDelay;
    hitRange = bareHandsHitRange;
    hitDamageRadius = bareHandsHitDamageRadius;
    itemAnimateType = bareHandsItemAnimateType;
    WeaponSounds = BareHandsSounds;
}

// A negative index empties the hand without raising OnItemSelectedChanged, unlike UnSelectItem. An
// index past the end returns true yet leaves the selection and hand values alone, so true does not
// prove that the stack is now in hand.
bool PlayerAvatar::SetSelectedItemCustom(int index) {
    if (!playerItems)
        return false;
    if (index < 0) {
        _selectedItemIndex = -1;
        ApplyBareHands();
        return true;
    }
    if (index >= static_cast<int>(playerItems->size()))
        return true;
    const int previous = _selectedItemIndex;
    _selectedItemIndex = index;
    const ItemDefinition* item = (*playerItems)[index].item;
    if (item == nullptr) {
        _selectedItemIndex = -1;
        return false;
    }
    // The bare-hands values are the fallbacks: an item without a hit range gets bareHandsHitRange,
    // 3.5 by default.
    hitDamage =
        item->GetPropertyValue<std::int32_t>(ItemDefinition::HIT_DAMAGE, bareHandsHitDamage);
    hitDelay = item->GetPropertyValue<float>(ItemDefinition::HIT_DELAY, bareHandsHitDelay);
    hitRange = item->GetPropertyValue<float>(ItemDefinition::HIT_RANGE, bareHandsHitRange);
    hitDamageRadius = item->GetPropertyValue<std::int32_t>(ItemDefinition::HIT_DAMAGE_RADIUS,
                                                           bareHandsHitDamageRadius);
    itemAnimateType = item->GetPropertyValue<float>("itemAnimateType", bareHandsItemAnimateType);
    _specialDamageIndex = item->GetPropertyValue<std::int32_t>("SpecialDamageIndex", 0);
    const std::string defaultVector(DEFAULT_ITEM_VECTOR);
    ItemPos = ParseItemVector(item->GetPropertyValue<std::string>("Pos", defaultVector));
    ItemRot = ParseItemVector(item->GetPropertyValue<std::string>("Rot", defaultVector));
    IsRightHand = ParseItemBool(
        item->GetPropertyValue<std::string>("IsRightHand", std::string(DEFAULT_IS_RIGHT_HAND)),
        true);
    WeaponSounds = item->WeaponSounds ? *item->WeaponSounds : BareHandsSounds;
    // Raised last, so handlers read the new index and hand values. Choosing the same stack again
    // raises it too, as (3, 3) for index 3.
    OnItemSelectedChanged.Raise(index, previous);
    return true;
}

void PlayerAvatar::UnSelectItem() {
    const int previous = _selectedItemIndex;
    _selectedItemIndex = -1;
    ApplyBareHands();
    // With the hand already empty nothing is raised, so a second call in a row is silent.
    if (previous != -1)
        OnItemSelectedChanged.Raise(-1, previous);
}

bool PlayerAvatar::IsGroupAreSame(ToolGroup group) const {
    const ItemStack selected = GetSelectedItem();
    return selected.item != nullptr && selected.item->Group == group;
}

} // namespace hm
