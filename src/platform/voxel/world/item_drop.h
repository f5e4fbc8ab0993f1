// ItemDrop: an item lying in the world (a stack on a scene object made from the item's dropped
// template), taken by the player on approach or on click according to the item's pick-up mode.
#pragma once

#include "platform/engine/component.h"
#include "platform/voxel/items/item_stack.h"

namespace hm {

class PlayerAvatar;

class ItemDrop : public Component {
public:
    // How near the player (horizontally; and within PICK_UP_HEIGHT up or down) takes it.
    static constexpr float PICK_UP_DISTANCE = 1.5f;
    static constexpr float PICK_UP_HEIGHT = 2.5f;
    // Seconds before a new drop can be taken, so a thrown item leaves the hand first.
    static constexpr float PICK_UP_DELAY = 0.5f;
    static constexpr float THROWN_PICK_UP_DELAY = 1.5f;

    ItemStack Stack;
    float PickUpDelay = PICK_UP_DELAY;

    float Age() const { return _age; }
    bool IsPickedUp() const { return _isPickedUp; }
    bool IsReady() const { return _age >= PickUpDelay; }

    // Moves the stack into the player's item list and removes the drop. False (and the drop
    // stays) when it cannot be picked up, is not ready, or the list has no room for it.
    bool PickUp();
    // The click path of items with the on-click mode: picks up when the player is in reach.
    bool Click();
    // Whether the avatar's list can take the stack without losing any of it.
    static bool CanTake(const PlayerAvatar& avatar, const ItemStack& stack);

    void Update() override;

private:
    PlayerAvatar* FindAvatar() const;
    bool IsPlayerNear() const;
    void HoldOverMissingTerrain();

    float _age = 0.0f;
    bool _isPickedUp = false;
    bool _isHeld = false;
};

} // namespace hm
