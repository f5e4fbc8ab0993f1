// Door: the swing is one routine that follows whatever target the last use set.
#include "player/door.h"

#include "audio/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace hm {

void Door::Start() {
    if (_isStarted)
        return;
    _isStarted = true;
    baseRotation = currentAngle = GetTransform().LocalEulerAngles().y;
    targetRotation = baseRotation;
}

void Door::OnDisable() {
    // The routine dies with the component's enable; the door stays where it got to.
    rotating = false;
}

void Door::Action() {
    if (speed <= 0.0f)
        return;
    Start();
    isOpen = !isOpen;
    if (isOpen) {
        PlaySound();
        targetRotation = baseRotation + OPEN_ANGLE;
    } else {
        targetRotation = baseRotation;
    }
    direction = targetRotation > currentAngle ? 1.0f : -1.0f;
    if (!rotating) {
        rotating = true;
        StartRoutine(Swing());
    }
}

Routine Door::Swing() {
    for (;;) {
        currentAngle += speed * GetEngine().GetTime().deltaTime * direction;
        // Passing the target means the leaf got there during this frame.
        const bool isDone = (targetRotation > currentAngle ? 1.0f : -1.0f) != direction ||
                            targetRotation == currentAngle;
        if (isDone)
            currentAngle = targetRotation;
        GetTransform().SetLocalEulerAngles({0.0f, currentAngle, 0.0f});
        if (isDone)
            break;
        co_await EndOfFrame{};
    }
    if (!isOpen)
        PlaySound();
    rotating = false;
}

void Door::PlaySound() const {
    if (!sound.empty())
        SoundManager::PlaySound(sound);
}

} // namespace hm
