// ILaunchableArrow: what a skeleton archer needs of the pooled "Arrow" it shoots.
#pragma once

#include "platform/math/math.h"

namespace hm {

class ILaunchableArrow {
public:
    virtual ~ILaunchableArrow() = default;
    // Sends the arrow along `forward` at `power`; it vanishes beyond `range`. An enemy arrow
    // hurts the player it touches, a player's arrow the creature.
    virtual void ActivateArrow(int damage, float delay, float range, float power, Vec3 forward,
                               bool isEnemyArrow) = 0;
};

} // namespace hm
