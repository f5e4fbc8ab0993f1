// ZombieEnemy: the undead idle, walk and run shared with the skeleton, and the sinking body.
#include "creatures/zombie_enemy.h"

#include <algorithm>

#include "creatures/enemy_states.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_agent.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

namespace {
constexpr float MIN_UNDEAD_IDLE = 2.0f;
constexpr float DELAY_BEFORE_SINKING = 1.0f;
constexpr float ZOMBIE_WALK_PACE = 0.5f;
constexpr float ZOMBIE_RUN_PACE = 1.0f;
} // namespace

void ZombieEnemy::EnterUndeadIdle() {
    Enemy::EnterIdle();
    SetFloat("AttackType", 0.0f);
    SetBool("IsRun", false);
    // Drawn after Enemy::EnterIdle so that this value is the one that stands. MaxTimeToChangePoint
    // is expected to be no less than MIN_UNDEAD_IDLE.
    _currentTimeToChangePoint = Rng().Range(MIN_UNDEAD_IDLE, MaxTimeToChangePoint);
}

void ZombieEnemy::EnterIdle() {
    EnterUndeadIdle();
}

void ZombieEnemy::EnterUndeadWalk(float runSpeedParameter) {
    _timeToCheckRemaindDistance = ChangeStateTime;
    _currentSpeed = WalkSpeed;
    if (NavAgent* agent = Agent.Get())
        agent->Speed = WalkSpeed;
    if (!_isCanMove) {
        // Stays in walk; the next frames leave at once until the surface is ready.
        _isCanMove = IsCanMove();
        return;
    }
    _destinationPoint = GetNewDestinationPoint();
    // A zero vector is read as "no destination found", so a real point exactly at the origin is
    // turned down too.
    if (_destinationPoint == Vec3{0.0f}) {
        ChangeTo(std::make_unique<IdleState>(*this));
        return;
    }
    if (IsAgentOnMesh()) {
        // The dereference has no null check of its own: it relies on IsAgentOnMesh being false
        // when there is no agent.
        NavAgent& agent = *Agent.Get();
        // The old path is dropped first and the destination set last; a reset after SetDestination
        // would discard the new route.
        agent.ResetPath();
        SetBool("IsRun", true);
        SetBool("IsIdle", false);
        SetFloat("RunSpeed", runSpeedParameter);
        agent.Resume();
        agent.SetDestination(_destinationPoint);
    }
}

void ZombieEnemy::ExecuteUndeadWalk() {
    // The chase is tried first, so a creature that cannot move yet still notices a living player.
    // When ChangeStateToRun succeeds the walk is already over, and the base walk must not run on
    // top of it.
    if ((PlayerLife() > 0 && ChangeStateToRun()) || !_isCanMove || !IsAgentOnMesh()) {
        // Not ready to move: the idle countdown of the base walk does not run, so try again.
        if (!_isCanMove)
            _isCanMove = IsCanMove();
        return;
    }
    Enemy::ExecuteWalk();
}

void ZombieEnemy::EnterWalk() {
    EnterUndeadWalk(ZOMBIE_WALK_PACE);
}

void ZombieEnemy::ExecuteWalk() {
    ExecuteUndeadWalk();
}

void ZombieEnemy::ExitWalk() {
    SetBool("IsRun", false);
    SetFloat("RunSpeed", 0.0f);
}

void ZombieEnemy::EnterUndeadRun(float runSpeedParameter) {
    SetBool("IsIdle", false);
    SetBool("IsRun", true);
    SetFloat("RunSpeed", runSpeedParameter);
    _currentSpeed = RunSpeed;
    if (NavAgent* agent = Agent.Get()) {
        agent->Speed = RunSpeed;
        // The speed is set even off the surface, but path calls wait until the agent stands on it.
        // No destination is chosen here.
        if (agent->IsOnSurface()) {
            agent->ResetPath();
            agent->Resume();
        }
    }
}

void ZombieEnemy::EnterRun() {
    EnterUndeadRun(ZOMBIE_RUN_PACE);
}

void ZombieEnemy::ExitUndeadRun() {
    SetBool("IsRun", false);
    SetFloat("RunSpeed", 0.0f);
}

void ZombieEnemy::ExitRun() {
    ExitUndeadRun();
}

void ZombieEnemy::EnterAttack() {
    SetFloat("AttackType", static_cast<float>(Rng().Range(0, 2)));
    SetFloat("AttackSpeed", 1.0f);
    SetBool("IsRun", false);
    AgressiveEnemy::EnterAttack();
}

// Caches the first child, the part that sinks while the creature's own transform stays put. While
// the result is null, the next call looks again.
Transform* ZombieEnemy::FindRoot() {
    if (_rootTransform == nullptr)
        _rootTransform = GetTransform().GetChild(0);
    return _rootTransform;
}

void ZombieEnemy::EnterDeath() {
    // Set before Die, since LateUpdate starts counting it down as soon as _isDie is true.
    _delayMoveDown = DELAY_BEFORE_SINKING;
    FindRoot();
    OnZombieDeath.Raise();
    PlayRandomSound(_dieSounds);
    Die("IsDeath");
}

// Each call moves the root from where it is now, not from where it began, by a share that grows
// with the time since sinking started. With 0.1 second frames and a target of -0.67, the height
// goes 0, -0.067, then about -0.188. At a share of 1 the root lands on the target, so sinking
// takes one second at most.
void ZombieEnemy::Sink(const Vec3& target) {
    Transform* root = FindRoot();
    if (root == nullptr)
        return;
    _lerpTime = std::min(1.0f, _lerpTime + DeltaTime());
    const float t = std::clamp(_lerpTime, 0.0f, 1.0f);
    const Vec3 from = root->LocalPosition();
    root->SetLocalPosition(from + (target - from) * t);
}

void ZombieEnemy::LateUpdate() {
    if (!_isDie)
        return;
    _delayMoveDown -= DeltaTime();
    if (_delayMoveDown <= 0.0f)
        Sink(_dieRootPos);
}

// Undoes Sink for a creature that is enabled again: the share restarts from 0 and the body returns
// to local zero, which has to be its standing position.
void ZombieEnemy::ResetRoot() {
    _lerpTime = 0.0f;
    if (Transform* root = FindRoot())
        root->SetLocalPosition(Vec3{0.0f});
}

void ZombieEnemy::OnDisable() {
    Enemy::OnDisable();
    ResetRoot();
    SetBool("IsDeath", false);
}

} // namespace hm
