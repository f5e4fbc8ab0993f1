// AgressiveEnemy: a creature that chases the player it notices and bites within reach; the
// base of zombies and skeleton archers.
#pragma once

#include <string>
#include <vector>

#include "creatures/enemy.h"

namespace hm {

class AgressiveEnemy : public Enemy {
public:
    static constexpr float TimeRunAway = 1.0f;

    float DistanceToCanAttack = 1.5f;
    float TimeToSetDamage = 1.0f;
    int Damage = 1;
    std::vector<std::string> _dieSounds;
    float _offsetAfterDie = 0.0f;
    std::vector<std::string> _agroSounds;

    void ExecuteIdle() override;
    void ExecuteWalk() override;
    void EnterRun() override;
    void ExecuteRun() override;
    void EnterDeath() override;

    virtual void EnterAttack();
    virtual void ExecuteAttack();
    virtual void ExitAttack();

protected:
    // The chase shared by the three aggressive kinds; they differ in the attack they enter.
    void ChaseOrAttack();
    virtual void ChangeToAttack();

    float _timeRunAway = 0.0f;
    Vec3 _newPointRun{0.0f};
    bool _getNewPoint = false;
    float _currentTimeToSetDamage = 0.0f;
    int _agroIndex = 0;
};

class AttackState : public IState {
public:
    explicit AttackState(AgressiveEnemy& owner) : _owner(&owner) {}
    void Enter() override {
        _owner->SetStateName("Attack");
        _owner->EnterAttack();
    }
    void Execute() override { _owner->ExecuteAttack(); }
    void Exit() override { _owner->ExitAttack(); }

private:
    AgressiveEnemy* _owner;
};

} // namespace hm
