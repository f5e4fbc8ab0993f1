// PlacedObjectUse: the double tap on what stands in front of the player — a door swings, a
// chest, a fire or a workbench does its own action. The interaction handler calls the two
// entry points; until one does, it listens to both character controllers itself.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace hm {

class Collider;
class PlayerController;

class PlacedObjectUse : public Component {
public:
    bool ListenToControllers = true;

    // The door under the crosshair within the hit range swings; true when there was one.
    bool TryOpenDoor();
    // The placed object under the crosshair within the hit range does its action.
    bool TryUsePlacedObject();

    void OnEnable() override;
    void OnDisable() override { _subscriptions.clear(); }

private:
    void OnDoubleTap();
    // The first collider along the crosshair that is not the player's own, when it lies
    // within the avatar's hit range of the player.
    Collider* ColliderInReach() const;
    PlayerController* ActiveController() const;

    std::vector<Subscription> _subscriptions;
};

} // namespace hm
