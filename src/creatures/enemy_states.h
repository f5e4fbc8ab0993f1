// The states every creature has; each forwards to its owner's operations of the same name, so
// a kind changes a state's behaviour by overriding the owner's operation, not the state.
#pragma once

#include "creatures/enemy.h"
#include "creatures/i_state.h"

namespace hm {

class IdleState : public IState {
public:
    explicit IdleState(Enemy& owner) : _owner(&owner) {}
    void Enter() override {
        _owner->SetStateName("Idle");
        _owner->EnterIdle();
    }
    void Execute() override { _owner->ExecuteIdle(); }
    void Exit() override { _owner->ExitIdle(); }

private:
    Enemy* _owner;
};

class WalkState : public IState {
public:
    explicit WalkState(Enemy& owner) : _owner(&owner) {}
    void Enter() override {
        _owner->SetStateName("Walk");
        _owner->EnterWalk();
    }
    void Execute() override { _owner->ExecuteWalk(); }
    void Exit() override { _owner->ExitWalk(); }

private:
    Enemy* _owner;
};

class RunState : public IState {
public:
    explicit RunState(Enemy& owner) : _owner(&owner) {}
    void Enter() override {
        _owner->SetStateName("Run");
        _owner->EnterRun();
    }
    void Execute() override { _owner->ExecuteRun(); }
    void Exit() override { _owner->ExitRun(); }

private:
    Enemy* _owner;
};

class DeathState : public IState {
public:
    explicit DeathState(Enemy& owner) : _owner(&owner) {}
    void Enter() override {
        _owner->SetStateName("Death");
        _owner->EnterDeath();
    }
    void Execute() override {}
    void Exit() override {}

private:
    Enemy* _owner;
};

} // namespace hm
