// SkeletonEnemy: aim, shoot, aim again; the arrow is the pooled "Arrow" when there is one.
#include "creatures/skeleton_enemy.h"

#include <cmath>

#include "core/object_pool.h"
#include "creatures/enemy_states.h"
#include "creatures/i_launchable_arrow.h"
#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_agent.h"
#include "platform/voxel/avatar/player_avatar.h"

namespace hm {

namespace {
// Animator values for "RunSpeed", handed to EnterUndeadWalk and EnterUndeadRun; the agent's
// movement speed comes from WalkSpeed and RunSpeed instead.
constexpr float SKELETON_WALK_PACE = 0.8f;
constexpr float SKELETON_RUN_PACE = 1.5f;
// The bow is held across the body, so the body turns past the target to aim it.
constexpr float AIM_TURN = 30.0f;
constexpr float ARROW_HEIGHT = 1.2f;
constexpr float ARROW_YAW_OFFSET = -120.0f;
constexpr float ARROW_RANGE = 15.0f;
constexpr float ARROW_POWER = 25.0f;
} // namespace

void SkeletonEnemy::EnterWalk() {
    EnterUndeadWalk(SKELETON_WALK_PACE);
}

void SkeletonEnemy::EnterRun() {
    EnterUndeadRun(SKELETON_RUN_PACE);
}

// Zeroes the speed so the archer stands still while it aims. Walk and run set their own speed on
// entry, so the old state's exit has to come before the new state's entry.
void SkeletonEnemy::ExitRun() {
    ExitUndeadRun();
    _currentSpeed = 0.0f;
    if (NavAgent* agent = Agent.Get())
        agent->Speed = 0.0f;
}

void SkeletonEnemy::ChangeToAttack() {
    ChangeTo(std::make_unique<BowAttackState>(*this));
}

void SkeletonEnemy::SetBowFire(bool isFire) {
    if (hm::Animator* bow = _bowAnimator.Get())
        bow->SetBool("IsFire", isFire);
}

// Starts the aiming half of the attack with a full countdown. Aiming and firing share
// _currentTimeToSetDamage and each lasts TimeToSetDamage, so with 2 seconds set there, one shot
// leaves about every 4 seconds.
void SkeletonEnemy::EnterAttackBow() {
    if (_isDie)
        return;
    SetBowFire(true);
    SetBool("IsRun", false);
    SetBool("IsIdle", false);
    SetBool("IsAttack", true);
    SetFloat("AttackSpeed", 1.0f);
    SetFloat("AttackType", 1.0f);
    _currentTimeToSetDamage = TimeToSetDamage;
}

void SkeletonEnemy::ExecuteAttackBow() {
    if (_isDie)
        return;
    // The return matters after a change of state: the rest of this step would otherwise go on
    // turning the body and running down the timer for a state already left.
    if (DistanceToPlayer() > DistanceToCanAttack) {
        ChangeTo(std::make_unique<RunState>(*this));
        return;
    }
    if (PlayerLife() <= 0) {
        ChangeTo(std::make_unique<IdleState>(*this));
        return;
    }
    _currentTimeToSetDamage -= DeltaTime();
    FacePlayer(AIM_TURN);
    if (_currentTimeToSetDamage <= 0.0f) {
        // Refilled before the change because EnterFireFromBow does not touch the timer; left at
        // zero or below, the firing state would end on its first Execute.
        _currentTimeToSetDamage = TimeToSetDamage;
        ChangeTo(std::make_unique<FireFromBowState>(*this));
    }
}

void SkeletonEnemy::ExitAttackBow() {
    if (_isDie)
        return;
    SetBowFire(false);
    SetBool("IsAttack", false);
    SetBool("IsIdle", true);
}

// The shot belongs to entering the state, so one pass through FireFromBow gives one shot however
// many frames it lasts.
void SkeletonEnemy::EnterFireFromBow() {
    if (_isDie)
        return;
    Shoot();
}

void SkeletonEnemy::Shoot() {
    // Counts the shot before its outcome is known, so hits that land without an arrow are
    // included.
    ++_shotCount;
    PlayRandomSound(_soundsNames);
    const Vec3 start = MyPosition() + Vec3{0.0f, ARROW_HEIGHT, 0.0f};
    const Vec3 target = PlayerPosition();
    Vec3 direction = target - start;
    const float length = glm::length(direction);
    // Normalised by hand because a zero length, with the player exactly at the bow's height point,
    // would divide by zero. On level ground 5 units away the offset is (5, -1.2, 0), its length
    // about 5.14 and the direction about (0.97, -0.23, 0).
    direction = length > 0.0f ? direction / length : GetTransform().Forward();
    ObjectPool* pool = ObjectPool::instance;
    const bool hasArrows = pool != nullptr && pool->FindRecords(ARROW_POOL) != nullptr;
    GameObject* arrow =
        hasArrows ? pool->TakeFromPool(ARROW_POOL, GetTransform().Parent()) : nullptr;
    // Null covers three cases alike: no usable pool, nothing taken from it, or a pooled object
    // without the launch component.
    ILaunchableArrow* launch = arrow != nullptr ? arrow->GetComponent<ILaunchableArrow>() : nullptr;
    if (launch == nullptr) {
        // Until the pool holds real arrows the shot lands at once, so an archer in reach is
        // as dangerous as it will be when its arrows fly.
        if (arrow != nullptr)
            pool->ReturnToPool(ARROW_POOL, arrow);
        if (PlayerAvatar* avatar = _avatar.Get())
            avatar->Damage(Damage);
        return;
    }
    Transform& t = arrow->GetTransform();
    t.SetPosition(start);
    // Takes the yaw from the body, not from the flight direction: a body at 200 degrees gives an
    // arrow at 80.
    t.SetEulerAngles({0.0f, GetTransform().EulerAngles().y + ARROW_YAW_OFFSET, 0.0f});
    t.Translate(direction);
    launch->ActivateArrow(Damage, 0.0f, ARROW_RANGE, ARROW_POWER, direction, true);
}

// Distance is not checked here, so a player who steps out of reach is chased only once the archer
// is back in ExecuteAttackBow.
void SkeletonEnemy::ExecuteFireFromBow() {
    if (_isDie)
        return;
    if (PlayerLife() <= 0) {
        ChangeTo(std::make_unique<IdleState>(*this));
        return;
    }
    _currentTimeToSetDamage -= DeltaTime();
    FacePlayer();
    if (_currentTimeToSetDamage <= 0.0f) {
        _currentTimeToSetDamage = TimeToSetDamage;
        ChangeTo(std::make_unique<BowAttackState>(*this));
    }
}

void SkeletonEnemy::EnterDeath() {
    FindRoot();
    PlayRandomSound(_dieSounds);
    Die("IsDeath");
}

// Sinking starts with the first LateUpdate after death; the zombie's delay is neither set nor read
// here.
void SkeletonEnemy::LateUpdate() {
    if (_isDie)
        Sink(_dieRootPos);
}

} // namespace hm
