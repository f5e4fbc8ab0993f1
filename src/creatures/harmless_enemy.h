// HarmlessEnemy: an animal that stands and watches the player come near and flees when too
// close or hit.
#pragma once

#include "creatures/enemy.h"

namespace hm {

class HarmlessEnemy : public Enemy {
public:
    // Failed flee searches in a row before the animal heads back to its spawn point.
    static constexpr int RunawayTrying = 60;

    float DistanceToRun = 4.0f;

    HarmlessEnemy() { _isHarmlessEnemy = true; }

    void EnterRun() override;
    void ExecuteRun() override;
    void ExitRun() override;
    void EnterDeath() override;

    void EnterRunAway();
    void ExecuteRunAway();
    void ExitRunAway();

    int CountToFindRunaway() const { return _countToFindRunaway; }

private:
    Vec3 GetRunawayPoint();

    int _countToFindRunaway = 0;
};

class RunAwayState : public IState {
public:
    explicit RunAwayState(HarmlessEnemy& owner) : _owner(&owner) {}
    void Enter() override {
        _owner->SetStateName("RunAway");
        _owner->EnterRunAway();
    }
    void Execute() override { _owner->ExecuteRunAway(); }
    void Exit() override { _owner->ExitRunAway(); }

private:
    HarmlessEnemy* _owner;
};

} // namespace hm
