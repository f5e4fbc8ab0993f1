// BurstEffect: a short pooled effect (an arrow's puff, a blast) that asks the voxel world for a
// particle burst where it stands and reports itself playing for as long as the burst lasts.
#pragma once

#include "platform/engine/component.h"
#include "platform/voxel/world/particle_burst.h"

namespace hm {

class BurstEffect : public Component {
public:
    ParticleStyle Style = ParticleStyle::Smoke;
    int Count = 12;
    float Intensity = 1.0f;
    Color GradientStart{0.9f, 0.9f, 0.9f, 1.0f};
    Color GradientEnd{0.5f, 0.5f, 0.5f, 0.0f};
    // Game seconds the effect counts as playing.
    float Duration = 0.6f;

    void Play();
    bool IsPlaying() const;
    void OnDisable() override { _endsAt = 0.0; }

private:
    double _endsAt = 0.0;
};

} // namespace hm
