// ZombieEnemy: an aggressive creature with two swings, a slower wander and a body that sinks
// into the ground after death.
#pragma once

#include "creatures/agressive_enemy.h"
#include "platform/engine/event.h"

namespace hm {

class Transform;

class ZombieEnemy : public AgressiveEnemy {
public:
    // Any zombie died.
    static inline Event<> OnZombieDeath;

    Vec3 _dieRootPos{0.0f, -0.67f, 0.0f};

    void EnterIdle() override;
    void EnterWalk() override;
    void ExecuteWalk() override;
    void ExitWalk() override;
    void EnterRun() override;
    void ExitRun() override;
    void EnterDeath() override;
    void EnterAttack() override;

    void LateUpdate() override;
    void OnDisable() override;

protected:
    // Idle and walk shared with the skeleton archer, which walks at its own pace.
    void EnterUndeadIdle();
    void EnterUndeadWalk(float runSpeedParameter);
    void ExecuteUndeadWalk();
    void EnterUndeadRun(float runSpeedParameter);
    void ExitUndeadRun();
    Transform* FindRoot();
    void Sink(const Vec3& target);
    void ResetRoot();

    Transform* _rootTransform = nullptr;
    float _lerpTime = 0.0f;
    float _delayMoveDown = 0.0f;
};

} // namespace hm
