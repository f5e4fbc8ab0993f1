// PoseClock: the time a model's animation has run: its stride cycle, the current attack and
// the fall of a death. Advanced once per frame from the parameters, so a pose needs nothing
// but the rig, the parameters and this clock.
#pragma once

#include "platform/model/pose_parameters.h"
#include "platform/model/rig.h"

namespace hm {

struct PoseClock {
    float Time = 0.0f;       // seconds the model has been animated (breathing, looking about)
    float WalkPhase = 0.0f;  // radians of the stride cycle, kept within one turn
    float Stride = 0.0f;     // how far limbs swing, 0..1; eased so stopping is not a snap
    float AttackTime = 0.0f; // seconds since the running attack began
    bool IsAttacking = false;
    float DeathTime = 0.0f; // seconds since death began

    void Advance(const PoseParameters& parameters, PoseSet poses, float deltaTime);
};

} // namespace hm
