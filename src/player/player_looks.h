// PlayerLooks: keeps the player's models dressed as the inventory says — the item in hand on
// the first-person hands and on the body, the worn armour on the body.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class BoxModel;
class PlayerAvatar;
class SlotsManager;

class PlayerLooks : public Component {
public:
    Ref<PlayerAvatar> Avatar;
    Ref<SlotsManager> Slots;
    Ref<BoxModel> Hands; // first-person hands
    Ref<BoxModel> Body;  // the third-person body, also shown by the avatar camera

    // Read every frame rather than on events: loads, splits and merges all move stacks, and
    // a few pointer reads cost less than keeping every such path in step.
    void LateUpdate() override;
};

} // namespace hm
