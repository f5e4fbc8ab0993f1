// Door: a placed door that swings a quarter turn open and back shut when it is used.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/voxel/controllers/interactive_object.h"
#include "player/player_hooks.h"

namespace hm {

// It sits on the door's hinge object: turning that object about y swings the leaf and its
// collider, so a shut door blocks the way and an open one leaves its cell free.
class Door : public Component, public IInteractiveObject, public IDoor {
public:
    static constexpr float OPEN_ANGLE = 90.0f;

    // Degrees per second; zero or less keeps the door fixed.
    float speed = 150.0f;
    // Played when the door starts to open and when it has shut.
    std::string sound = "door";

    void Action() override;
    bool IsOpen() const { return isOpen; }
    bool IsRotating() const { return rotating; }
    float CurrentAngle() const { return currentAngle; }

    void Start() override;
    void OnDisable() override;

private:
    Routine Swing();
    void PlaySound() const;

    bool isOpen = false;
    bool rotating = false;
    float targetRotation = 0.0f;
    float baseRotation = 0.0f;
    float direction = 1.0f;
    float currentAngle = 0.0f;
    bool _isStarted = false;
};

} // namespace hm
