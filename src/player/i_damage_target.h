// IDamageTarget: what arrows and explosions need from a creature they touch.
#pragma once

namespace hm {

// Creatures implement it on the object that carries their collider (or on one of its
// parents), so an arrow's trigger and a blast's overlap query find it from the collider.
class IDamageTarget {
public:
    virtual ~IDamageTarget() = default;
    // A hit of `damage` points; `hitDelay` is how long the attacker needs before its next hit,
    // which the target uses to pace its blink and reaction.
    virtual void SetDamage(int damage, float hitDelay) = 0;
    virtual bool IsDead() const = 0;
};

} // namespace hm
