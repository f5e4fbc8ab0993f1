// AgressiveEnemy: the chase with its stall detour, and the timed bites.
#include "creatures/agressive_enemy.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "creatures/enemy_states.h"
#include "platform/nav/nav_agent.h"
#include "platform/voxel/avatar/player_avatar.h"

namespace hm {

// Drives a creature that wanders, chases the player and bites at a set interval. Each Execute
// method does one frame of its state and switches through ChangeTo when distance, the player's
// life or a timer calls for it. Walking and chasing share _cacheRemaindDistance and
// _timeToCheckRemaindDistance: a remaining path length that stays the same counts the timer down
// as a stall. Entering the run or the attack sets that timer back to ChangeStateTime.
void AgressiveEnemy::ExecuteIdle() {
    // A dead player is not chased.
    if (PlayerLife() > 0 && ChangeStateToRun())
        return;
    _currentTimeToChangePoint -= DeltaTime();
    if (_currentTimeToChangePoint <= 0.0f)
        ChangeTo(std::make_unique<WalkState>(*this));
}

void AgressiveEnemy::ExecuteWalk() {
    if ((PlayerLife() > 0 && ChangeStateToRun()) || !_isCanMove || !IsAgentOnMesh())
        return;
    NavAgent& agent = *Agent.Get();
    const float remaining = agent.RemainingDistance();
    if (remaining == 0.0f && !agent.IsPathPending()) {
        ChangeTo(std::make_unique<IdleState>(*this));
        // The idle entry may have left the creature off the surface or in another state.
        if (!IsAgentOnMesh())
            return;
    }
    // Only frames without progress use up the timer. When it runs out, walking is entered afresh.
    // An infinite distance is not cached, so the last finite one stays the value to compare with.
    if (remaining == _cacheRemaindDistance) {
        _timeToCheckRemaindDistance -= DeltaTime();
        if (_timeToCheckRemaindDistance <= 0.0f)
            ChangeTo(std::make_unique<WalkState>(*this));
    } else if (!std::isinf(remaining)) {
        _cacheRemaindDistance = remaining;
    }
}

void AgressiveEnemy::EnterRun() {
    if (IsAgentOnMesh())
        Agent->ResetPath();
    _timeToCheckRemaindDistance = ChangeStateTime;
    _timeRunAway = TimeRunAway;
    _newPointRun = Vec3{0.0f};
    _getNewPoint = false;
    // Sounds are played in turn: with three of them the index runs 0, 1, 2, 0. The test for an
    // empty list also keeps the modulo from dividing by zero.
    if (!_agroSounds.empty()) {
        SoundManager::PlaySound(_agroSounds[static_cast<std::size_t>(_agroIndex)]);
        _agroIndex = (_agroIndex + 1) % static_cast<int>(_agroSounds.size());
    }
    Enemy::EnterRun();
}

void AgressiveEnemy::ExecuteRun() {
    ChaseOrAttack();
}

void AgressiveEnemy::ChangeToAttack() {
    ChangeTo(std::make_unique<AttackState>(*this));
}

void AgressiveEnemy::ChaseOrAttack() {
    const float distance = DistanceToPlayer();
    if (distance <= DistanceToCanAttack) {
        ChangeToAttack();
        return;
    }
    if (distance > RangeOfView) {
        ChangeTo(std::make_unique<WalkState>(*this));
        return;
    }
    // A creature that cannot move yet spends this frame asking again; the chase resumes on a later
    // frame.
    if (!_isCanMove) {
        _isCanMove = IsCanMove();
        return;
    }
    if (!IsAgentOnMesh())
        return;
    NavAgent& agent = *Agent.Get();
    agent.SetDestination(PlayerPosition());
    const float remaining = agent.RemainingDistance();
    if (remaining != _cacheRemaindDistance) {
        if (!std::isinf(remaining))
            _cacheRemaindDistance = remaining;
        return;
    }
    _timeToCheckRemaindDistance -= DeltaTime();
    if (_timeToCheckRemaindDistance > 0.0f)
        return;
    // Second stage of a stall: for TimeRunAway seconds of stalled frames the creature heads for a
    // detour point instead of the player. _getNewPoint makes it pick that point once, and EnterRun
    // clears it. After that the run state is entered anew.
    _timeRunAway -= DeltaTime();
    if (_timeRunAway > 0.0f) {
        if (!_getNewPoint) {
            _newPointRun = GetNewDestinationPoint();
            _getNewPoint = true;
        }
        agent.SetDestination(_newPointRun);
        return;
    }
    ChangeTo(std::make_unique<RunState>(*this));
}

void AgressiveEnemy::EnterAttack() {
    if (IsAgentOnMesh())
        Agent->ResetPath();
    _timeToCheckRemaindDistance = ChangeStateTime;
    SetBool("IsRun", false);
    SetBool("IsAttack", true);
    // The first bite comes a full interval after entering, so stepping out of reach and back
    // restarts the wait.
    _currentTimeToSetDamage = TimeToSetDamage;
}

void AgressiveEnemy::ExecuteAttack() {
    if (DistanceToPlayer() > DistanceToCanAttack) {
        ChangeTo(std::make_unique<RunState>(*this));
        return;
    }
    if (PlayerLife() <= 0) {
        ChangeTo(std::make_unique<IdleState>(*this));
        return;
    }
    _currentTimeToSetDamage -= DeltaTime();
    FacePlayer();
    if (_currentTimeToSetDamage <= 0.0f) {
        PlayRandomSound(_soundsNames);
        if (PlayerAvatar* avatar = _avatar.Get())
            avatar->Damage(Damage);
        // The timer is set, not added to, so overshoot is dropped: with an interval of 1 second, a
        // bite at -0.05 is still followed by a full second.
        _currentTimeToSetDamage = TimeToSetDamage;
    }
}

void AgressiveEnemy::ExitAttack() {
    SetBool("IsAttack", false);
}

void AgressiveEnemy::EnterDeath() {
    PlayRandomSound(_dieSounds.empty() ? _soundsNames : _dieSounds);
    Enemy::EnterDeath();
}

} // namespace hm
