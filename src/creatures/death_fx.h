// DeathFx: the puff of smoke a dead creature's body vanishes in; pooled as "DeathFX".
#pragma once

#include "platform/engine/component.h"

namespace hm {

class GameObject;

class DeathFx : public Component {
public:
    // How long the puff counts as playing; the body waits for it.
    float Duration = 1.0f;

    // Asks the voxel world to draw the smoke here and starts the countdown.
    void Play();
    bool IsPlaying() const { return _remaining > 0.0f; }

    void Update() override;
    void OnDisable() override { _remaining = 0.0f; }

private:
    float _remaining = 0.0f;
};

// Whether the effect on `fx` still plays; an object without one has nothing to wait for.
bool IsDeathFxPlaying(const GameObject* fx);

} // namespace hm
