// IArmorVisuals: what the player's views and animation need of the worn armour models.
#pragma once

#include <string_view>

#include "platform/voxel/items/item_enums.h"

namespace hm {

class Animator;

// The component that puts worn armour on the avatar implements this; the view switch and the
// animation driver reach it through the registry's link and do without it while none does.
class IArmorVisuals {
public:
    // Its name as an installer link (the state dump's key).
    static constexpr std::string_view LINK_NAME = "ArmorChangerLink";
    virtual ~IArmorVisuals() = default;

    // The animator of the model worn as `type`; null when nothing of that type is worn.
    virtual Animator* GetArmorAnimator(ArmorType type) const = 0;
    // Takes every worn model off the avatar's bone, and puts them all back.
    virtual void DetachArmorObjects() = 0;
    virtual void AttachArmorObjects() = 0;
    virtual void ChangeHelmVisible(bool isActive) = 0;
};

} // namespace hm
