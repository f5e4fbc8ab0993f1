// SkeletonEnemy: an aggressive creature that keeps its distance and shoots arrows.
#pragma once

#include "creatures/zombie_enemy.h"

namespace hm {

class Animator;

class SkeletonEnemy : public ZombieEnemy {
public:
    static constexpr std::string_view ARROW_POOL = "Arrow";

    Ref<hm::Animator> _bowAnimator;

    // Replaces the base's default depth of -0.67. It is assigned in the body because an inherited
    // field cannot be named in this constructor's initialiser list.
    SkeletonEnemy() { _dieRootPos = Vec3{0.0f, -0.6f, 0.0f}; }

    void EnterWalk() override;
    void EnterRun() override;
    void ExitRun() override;
    void EnterDeath() override;
    void LateUpdate() override;

    void EnterAttackBow();
    void ExecuteAttackBow();
    void ExitAttackBow();
    void EnterFireFromBow();
    void ExecuteFireFromBow();
    // ExitAttackBow leaves "IsIdle" on for the whole firing state; this clears it before the next
    // state sets its own flags.
    void ExitFireFromBow() { SetBool("IsIdle", false); }

    // Arrows shot so far, for the dump and tests.
    int ShotCount() const { return _shotCount; }

protected:
    void ChangeToAttack() override;

private:
    void Shoot();
    void SetBowFire(bool isFire);

    int _shotCount = 0;
};

// Aiming half of the bow attack. The countdown lives in the owner, so a new state object can be
// made for each change without losing anything. The owner is held by plain pointer and must
// outlive the state.
class BowAttackState : public IState {
public:
    explicit BowAttackState(SkeletonEnemy& owner) : _owner(&owner) {}
    void Enter() override {
        _owner->SetStateName("BowAttack");
        _owner->EnterAttackBow();
    }
    void Execute() override { _owner->ExecuteAttackBow(); }
    void Exit() override { _owner->ExitAttackBow(); }

private:
    SkeletonEnemy* _owner;
};

// Firing half, entered from BowAttackState when its countdown ends; it returns there, or goes to
// idle when the player is dead.
class FireFromBowState : public IState {
public:
    explicit FireFromBowState(SkeletonEnemy& owner) : _owner(&owner) {}
    void Enter() override {
        _owner->SetStateName("FireFromBow");
        _owner->EnterFireFromBow();
    }
    void Execute() override { _owner->ExecuteFireFromBow(); }
    void Exit() override { _owner->ExitFireFromBow(); }

private:
    SkeletonEnemy* _owner;
};

} // namespace hm
