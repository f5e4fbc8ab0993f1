// CreatureHighlight: the creature under the crosshair lights up white while it is in reach,
// so the player sees what a blow would hit.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class Enemy;
class PlayerController;

// On the player character beside its controller; the aim is the controller's.
class CreatureHighlight : public Component {
public:
    void Update() override;
    void OnDisable() override;

    const Enemy* Current() const { return _current.Get(); }

private:
    Ref<Enemy> _current;
};

} // namespace hm
