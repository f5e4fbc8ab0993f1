// HarmlessEnemy: the alert stance, the flight to the farthest reachable point, and giving up
// after too many searches that found nowhere to go.
#include "creatures/harmless_enemy.h"

#include <cmath>

#include "creatures/enemy_states.h"
#include "platform/nav/nav_agent.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

namespace {
// Moves the animal between watching, fleeing and walking by its distance to the player. The Run
// operations hold it still and choose the next state; the RunAway operations search for a flight
// point, send the agent there and search again on arrival or when the path stops changing. The
// search reports failure as a zero vector, and _countToFindRunaway carries the failures from one
// entry of the state to the next.
constexpr int RING = 4;
constexpr int SCAN_STEPS = 16;
constexpr float MIN_FLEE_DISTANCE = 5.0f;
} // namespace

void HarmlessEnemy::EnterRun() {
    _timeToCheckRemaindDistance = ChangeStateTime;
    if (_isCanMove) {
        if (IsAgentOnMesh()) {
            Agent->ResetPath();
            Agent->Stop();
        }
        if (NavAgent* agent = Agent.Get())
            agent->Speed = 0.0f;
        SetBool("IsIdle", true);
    } else {
        _isCanMove = IsCanMove();
    }
}

void HarmlessEnemy::ExecuteRun() {
    const float distance = DistanceToPlayer();
    // With the default distances, 4 or nearer starts the flight, above 10 goes back to walking,
    // and between them the animal keeps watching.
    if (distance <= DistanceToRun)
        ChangeTo(std::make_unique<RunAwayState>(*this));
    else if (distance > RangeOfView)
        ChangeTo(std::make_unique<WalkState>(*this));
}

void HarmlessEnemy::ExitRun() {
    SetBool("IsIdle", false);
}

void HarmlessEnemy::EnterRunAway() {
    // Calls the base entry by name, because this class's EnterRun would stop the agent and set the
    // idle flag.
    Enemy::EnterRun();
    _timeToCheckRemaindDistance = ChangeStateTime;
    _cacheRemaindDistance = 0.0f;
    _destinationPoint = GetRunawayPoint();
    if (_destinationPoint == Vec3{0.0f}) {
        // GetRunawayPoint has already counted this search, so failures 1 to 59 enter the state
        // anew and the 60th falls back to the spawn point.
        if (_countToFindRunaway < RunawayTrying) {
            ChangeTo(std::make_unique<RunAwayState>(*this));
            return;
        }
        _destinationPoint = _spawnPoint;
        _countToFindRunaway = 0;
    } else {
        _countToFindRunaway = 0;
    }
    if (IsAgentOnMesh()) {
        NavAgent& agent = *Agent.Get();
        agent.ResetPath();
        // Needed because the alert stance may have left the agent stopped.
        agent.Resume();
        agent.SetDestination(_destinationPoint);
    }
}

void HarmlessEnemy::ExecuteRunAway() {
    const float distance = DistanceToPlayer();
    if (distance > RangeOfView) {
        ChangeTo(std::make_unique<WalkState>(*this));
        return;
    }
    if (!IsAgentOnMesh())
        return;
    NavAgent& agent = *Agent.Get();
    const float remaining = GetPathRemainingDistance(agent);
    if (remaining != 0.0f || distance > DistanceToRun || agent.IsPathPending()) {
        if (remaining != _cacheRemaindDistance) {
            if (std::isinf(remaining))
                return;
            // -1 means no usable path yet. As it is never cached here, it always differs from the
            // cache and the stuck timer does not run on it.
            if (remaining != -1.0f)
                _cacheRemaindDistance = remaining;
        } else {
            // Unchanged frames add up until ChangeStateTime is used up. An animal that has arrived
            // with the player 6 away also ends here, since its remaining 0 stops changing.
            _timeToCheckRemaindDistance -= DeltaTime();
            if (_timeToCheckRemaindDistance <= 0.0f) {
                ChangeTo(std::make_unique<RunAwayState>(*this));
                return;
            }
        }
        agent.SetDestination(_destinationPoint);
        return;
    }
    ChangeTo(std::make_unique<RunAwayState>(*this));
}

void HarmlessEnemy::ExitRunAway() {
    SetBool("IsRun", false);
}

Vec3 HarmlessEnemy::GetRunawayPoint() {
    ++_countToFindRunaway;
    const Vec3 position = MyPosition();
    if (_spawnPoint == Vec3{0.0f})
        _spawnPoint = position;
    if (_env == nullptr)
        return Vec3{0.0f};
    std::vector<Vec3> candidates;
    Vec3 lastExamined = position;
    // A square ring of directions; the +x side is left out, as it always has been.
    for (int dz = -RING; dz <= RING; ++dz) {
        // The ring has 23 directions: 8 for each of the two dz edges and 7 along dx = -4. With 16
        // steps each, the scan makes 368 probes and reaches 64 units along an axis.
        for (int dx = -RING; dx < RING; ++dx) {
            if (dz != -RING && dz != RING && dx != -RING)
                continue;
            for (int k = 1; k <= SCAN_STEPS; ++k) {
                const Vec3 probe{position.x + static_cast<float>(dx * k), position.y,
                                 position.z + static_cast<float>(dz * k)};
                const std::size_t before = candidates.size();
                AddCandidate(probe, candidates);
                lastExamined = candidates.size() > before ? candidates.back() : probe;
            }
        }
    }
    if (candidates.empty())
        return Vec3{0.0f};
    float best = 0.0f;
    Vec3 bestPoint{0.0f};
    bool isAccepted = false;
    NavPath path;
    for (const Vec3& candidate : candidates) {
        const float distance = glm::length(candidate - position);
        // Nearer candidates are dropped before the path calculation, so paths are computed only
        // for points that could improve the result.
        if (distance <= best)
            continue;
        if (!IsAgentOnMesh())
            break;
        if (!Agent->CalculatePath(candidate, path))
            continue;
        if (distance > MIN_FLEE_DISTANCE && path.Status == NavPathStatus::Complete) {
            best = distance;
            bestPoint = candidate;
            isAccepted = true;
        }
    }
    // When no candidate passes the distance and path tests, the last examined point is returned,
    // so the caller does not count this as a failure.
    return isAccepted ? bestPoint : lastExamined;
}

void HarmlessEnemy::EnterDeath() {
    PlayRandomSound(_soundsNames);
    Enemy::EnterDeath();
}

} // namespace hm
