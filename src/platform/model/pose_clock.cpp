// How fast each pose set strides for its parameters.
#include "platform/model/pose_clock.h"

#include <algorithm>
#include <cmath>

namespace hm {

namespace {

constexpr float TURN = 6.28318530718f;
// Per second: how quickly the stride follows its target.
constexpr float STRIDE_EASE = 10.0f;

struct Gait {
    float Stride; // target swing, 0..1
    float Rate;   // cycles per second
};

Gait GaitOf(const PoseParameters& p, PoseSet poses) {
    if (p.IsDeath)
        return {0.0f, 0.0f};
    switch (poses) {
    case PoseSet::Body: {
        const float amount = std::clamp(std::abs(p.Forward), 0.0f, 1.5f);
        if (!p.OnGround || amount < 0.01f)
            return {0.0f, 0.0f};
        return {std::min(amount, 1.0f), 0.8f + 0.9f * amount};
    }
    case PoseSet::Hands: {
        if (!p.IsRun)
            return {0.0f, 0.0f};
        const float speed = std::clamp(p.RunSpeed > 0.0f ? p.RunSpeed : 0.5f, 0.0f, 1.0f);
        return {speed, 1.2f + 1.2f * speed};
    }
    case PoseSet::Creature:
        if (p.IsRun)
            return {1.0f, 2.2f};
        if (p.IsWalk)
            return {0.6f, 1.4f};
        return {0.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

} // namespace

void PoseClock::Advance(const PoseParameters& parameters, PoseSet poses, float deltaTime) {
    if (!(deltaTime > 0.0f))
        return;
    const float scaled = deltaTime * std::max(parameters.Speed, 0.0f);
    Time += scaled;
    const Gait gait = GaitOf(parameters, poses);
    Stride += (gait.Stride - Stride) * std::min(1.0f, deltaTime * STRIDE_EASE);
    WalkPhase = std::fmod(WalkPhase + gait.Rate * TURN * scaled, TURN);
    if (parameters.IsAttack) {
        // A new attack starts its swing from the top; a held one keeps swinging.
        AttackTime = IsAttacking ? AttackTime + scaled : 0.0f;
        IsAttacking = true;
    } else {
        AttackTime = 0.0f;
        IsAttacking = false;
    }
    DeathTime = parameters.IsDeath ? DeathTime + deltaTime : 0.0f;
}

} // namespace hm
