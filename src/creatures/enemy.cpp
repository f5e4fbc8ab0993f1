// Enemy: the shared creature behaviour and its timed routines (wake-up, loot, body removal).
#include "creatures/enemy.h"

#include <cmath>
#include <limits>

#include "audio/sound_manager.h"
#include "core/game_installer.h"
#include "core/object_pool.h"
#include "creatures/chunk_mobs.h"
#include "creatures/death_fx.h"
#include "creatures/enemy_states.h"
#include "creatures/enemy_stats_visualisator.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/model/box_model.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_hit.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

namespace {
// Runs a creature from its wake-up to its return to the pool. OnEnable starts Activate, which
// waits for walkable ground and then enters idle; from there the states call back into the Enter
// and Execute methods here, which choose the next state through ChangeTo. SetDamage lowers the
// health and at zero moves to the death state, whose routines drop loot, show the smoke and give
// the body back. As the same object is used again, the wake-up must reset whatever death changed.
// Positions are in scene space, and ToWorld converts them for calls to the voxel world.
constexpr float WAKE_SAMPLE_RADIUS = 1.0f;
constexpr float WAKE_RETRY_SECONDS = 0.1f;
constexpr int SCAN_STEPS = 16;
constexpr int DESTINATION_TRIES = 30;
// A wander target nearer than this is not worth the walk.
constexpr float MIN_WALK_DISTANCE = 5.0f;
constexpr float BODY_REMOVAL_SECONDS = 5.0f;
constexpr float DEATH_FX_HEIGHT = 1.0f;
constexpr Color HIT_BLINK_COLOR{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color REACH_BLINK_COLOR{1.0f, 1.0f, 1.0f, 1.0f};

bool IsZero(const Vec3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}
} // namespace

// Returns -1 when there is no usable path, so callers must test for a negative value before
// comparing distances; 0 or more is the path's length.
float GetPathRemainingDistance(const NavAgent& agent) {
    if (agent.IsPathPending() || agent.PathStatus() == NavPathStatus::Invalid ||
        agent.GetPath().Corners.empty())
        return -1.0f;
    return agent.GetPath().Length();
}

void Enemy::Awake() {
    GameObject& self = GetGameObject();
    self.SetTag(std::string(ENEMY_TAG));
    // Only links that are still empty are looked up, so those set by the prefab builder are kept.
    if (!Agent)
        Agent = self.GetComponent<NavAgent>();
    if (!Animator)
        Animator = self.GetComponentInChildren<hm::Animator>(true);
    if (!MyCollider)
        MyCollider = self.GetComponent<BoxCollider>();
    if (!Render)
        Render = self.GetComponentInChildren<BoxModel>(true);
}

void Enemy::Start() {
    OnStart();
}

void Enemy::Update() {
    OnUpdate();
}

void Enemy::OnStart() {
    if (!_stateMachine)
        _stateMachine = std::make_unique<StateMachine>();
    _env = VoxelWorld::Of(&GetScene());
    if (_env != nullptr && _env->PlayerObject) {
        _playerObject = _env->PlayerObject;
        _avatar = _env->PlayerObject->GetComponent<PlayerAvatar>();
    }
    _currentHealth = MaxHealth;
    _currentSpeed = WalkSpeed;
    ChangeTo(std::make_unique<IdleState>(*this));
    _enemyStatsVisualisator = GameInstaller::Link<EnemyStatsVisualisator>();
}

void Enemy::OnUpdate() {
    if (_stateMachine)
        _stateMachine->Update();
}

void Enemy::OnEnable() {
    // A wake-up still running from an earlier enable is stopped first, otherwise two would move
    // and reset the same creature.
    if (_activationRoutine)
        StopRoutine(_activationRoutine);
    // The agent is switched on by the wake-up once the creature stands on the surface.
    if (NavAgent* agent = Agent.Get())
        agent->SetEnabled(false);
    _activationRoutine = StartRoutine(Activate());
}

void Enemy::WarpTo(const Vec3& scenePosition) {
    GetTransform().SetPosition(scenePosition);
    if (NavAgent* agent = Agent.Get())
        agent->Warp(scenePosition);
}

void Enemy::SetCurrentHealth(std::int32_t health) {
    _currentHealth = health;
    // While the wake-up is running it will overwrite _currentHealth, so the value is also kept
    // aside for it. Outside the wake-up the assignment above is enough.
    if (IsRoutineRunning(_activationRoutine))
        _restoredHealth = health;
}

void Enemy::OnDisable() {
    // Forgotten here so that the next creature made from this pooled copy does not inherit a saved
    // health.
    _restoredHealth = 0;
    if (NavAgent* agent = Agent.Get())
        agent->SetEnabled(false);
}

Routine Enemy::Activate() {
    // Whoever takes a copy from the pool places it after the take; wake where it was put.
    co_await NextFrame{};
    NavHit hit;
    // Ground may not be ready yet when the creature appears, so the search repeats every 0.1
    // seconds, with no limit on tries, until a surface point lies within 1 unit. Until then the
    // agent stays off and the idle state is not entered from here.
    for (;;) {
        NavWorld* nav = Nav();
        if (nav != nullptr && nav->SamplePosition(MyPosition(), hit, WAKE_SAMPLE_RADIUS))
            break;
        co_await WaitSeconds{WAKE_RETRY_SECONDS};
    }
    GetTransform().SetPosition(hit.Position);
    if (NavAgent* agent = Agent.Get()) {
        // The agent was switched off in OnEnable; it is enabled before the warp so that it starts
        // from the same point as the transform.
        agent->SetEnabled(true);
        agent->Warp(hit.Position);
    }
    // A creature brought back from a record keeps the health it was saved with.
    _currentHealth = _restoredHealth > 0 ? _restoredHealth : MaxHealth;
    _restoredHealth = 0;
    _currentSpeed = WalkSpeed;
    // Die switched the hit box off; without this a reused copy could not be hit by rays.
    if (BoxCollider* collider = MyCollider.Get())
        collider->SetEnabled(true);
    _isDie = false;
    // A copy coming back from the pool must not keep the pose of its last death.
    SetBool("IsDie", false);
    SetBool("IsDeath", false);
    if (!_stateMachine)
        _stateMachine = std::make_unique<StateMachine>();
    ChangeTo(std::make_unique<IdleState>(*this));
}

NavWorld* Enemy::Nav() const {
    return GetEngine().System<NavWorld>();
}

bool Enemy::IsAgentOnMesh() const {
    const NavAgent* agent = Agent.Get();
    return agent != nullptr && agent->IsOnSurface();
}

Vec3 Enemy::MyPosition() const {
    return GetTransform().Position();
}

Vec3 Enemy::PlayerPosition() const {
    const GameObject* player = _playerObject.Get();
    return player != nullptr ? player->GetTransform().Position() : Vec3{0.0f};
}

float Enemy::DistanceToPlayer() const {
    // Infinity makes every "near enough" test fail, so without a player a creature neither starts
    // to run nor lights up.
    if (!_playerObject)
        return std::numeric_limits<float>::infinity();
    return glm::length(PlayerPosition() - MyPosition());
}

int Enemy::PlayerLife() const {
    const PlayerAvatar* avatar = _avatar.Get();
    return avatar != nullptr ? avatar->GetLife() : 0;
}

void Enemy::FacePlayer(float extraYaw) {
    const Vec3 to = PlayerPosition() - MyPosition();
    // Straight above or below there is no horizontal direction to turn to, so the present facing
    // is kept.
    if (to.x == 0.0f && to.z == 0.0f)
        return;
    // The body's front is +z; only the turn about the vertical axis is kept.
    const float yaw = glm::degrees(std::atan2(to.x, to.z)) + extraYaw;
    // A player towards +z gives yaw 0 and one towards +x gives 90, before extraYaw is added.
    GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
}

Random& Enemy::Rng() const {
    return GetEngine().GetRandom();
}

float Enemy::DeltaTime() const {
    return GetTime().deltaTime;
}

DVec3 Enemy::ToWorld(const Vec3& scene) const {
    // Only x and z are shifted by the pivot: with a pivot of (100, 0, 0), scene (107.3, 64, 5)
    // becomes world (7.3, 64, 5). Without a world the position passes through unchanged.
    const DVec3 pivot = _env != nullptr ? _env->GetOriginPivot() : DVec3{0.0};
    return {static_cast<double>(scene.x) - pivot.x, scene.y,
            static_cast<double>(scene.z) - pivot.z};
}

void Enemy::SetBool(std::string_view name, bool value) {
    if (hm::Animator* animator = Animator.Get())
        animator->SetBool(name, value);
}

void Enemy::SetFloat(std::string_view name, float value) {
    if (hm::Animator* animator = Animator.Get())
        animator->SetFloat(name, value);
}

void Enemy::PlayRandomSound(const std::vector<std::string>& names) {
    if (names.empty())
        return;
    const int pick = Rng().Range(0, static_cast<int>(names.size()));
    SoundManager::PlaySound(names[static_cast<std::size_t>(pick)]);
}

// ---- idle ----

void Enemy::EnterIdle() {
    // The path calls are made only for an agent on the surface; the speed below is set to zero
    // either way.
    if (NavAgent* agent = Agent.Get(); agent != nullptr && agent->IsOnSurface()) {
        agent->ResetPath();
        agent->Stop();
    }
    _timeToCheckRemaindDistance = ChangeStateTime;
    if (NavAgent* agent = Agent.Get())
        agent->Speed = 0.0f;
    SetBool("IsIdle", true);
    // The pause before the next walk is drawn anew on each entry, so creatures do not all set off
    // together; with MaxTimeToChangePoint at 5 it lasts between 1 and 5 seconds.
    _currentTimeToChangePoint = Rng().Range(1.0f, MaxTimeToChangePoint);
}

void Enemy::ExecuteIdle() {
    // The state has already changed when this returns true, so nothing more of idle may run;
    // otherwise the timer could replace the run with a walk.
    if (ChangeStateToRun())
        return;
    _currentTimeToChangePoint -= DeltaTime();
    if (_currentTimeToChangePoint <= 0.0f)
        ChangeTo(std::make_unique<WalkState>(*this));
}

bool Enemy::ChangeStateToRun() {
    if (DistanceToPlayer() <= RangeOfView) {
        ChangeTo(std::make_unique<RunState>(*this));
        return true;
    }
    return false;
}

// ---- walk ----

void Enemy::EnterWalk() {
    _timeToCheckRemaindDistance = ChangeStateTime;
    _currentSpeed = WalkSpeed;
    // With _isCanMove false, this entry only refreshes the flag and goes back to idle. The walk
    // itself can then begin on a later entry, after another idle pause.
    if (_isCanMove) {
        if (NavAgent* agent = Agent.Get())
            agent->Speed = WalkSpeed;
        _destinationPoint = GetNewDestinationPoint();
        // The zero vector is the "no destination" answer of GetNewDestinationPoint, not a place to
        // walk to.
        if (IsZero(_destinationPoint)) {
            ChangeTo(std::make_unique<IdleState>(*this));
            return;
        }
        if (IsAgentOnMesh()) {
            NavAgent& agent = *Agent.Get();
            agent.ResetPath();
            SetBool("IsIdle", false);
            SetBool("IsWalk", true);
            SetBool("IsRun", false);
            agent.Resume();
            agent.SetDestination(_destinationPoint);
        }
        return;
    }
    _isCanMove = IsCanMove();
    ChangeTo(std::make_unique<IdleState>(*this));
}

void Enemy::ExecuteWalk() {
    if (ChangeStateToRun() || !IsAgentOnMesh())
        return;
    NavAgent& agent = *Agent.Get();
    const float remaining = agent.RemainingDistance();
    // The walk goes on while distance remains or a path is pending. A distance that differs from
    // the cached one counts as progress and is stored. An unchanged one uses up
    // _timeToCheckRemaindDistance, which is refilled on entry and not on progress, so it adds up
    // all stalled frames of one walk. When it runs out, or the target is reached, the creature
    // goes idle.
    if ((remaining != 0.0f || agent.IsPathPending()) && _isCanMove) {
        if (remaining != _cacheRemaindDistance) {
            // An infinite distance is no measurement, so it is neither cached nor counted as a
            // stall.
            if (std::isinf(remaining))
                return;
            _cacheRemaindDistance = remaining;
            agent.SetDestination(_destinationPoint);
            return;
        }
        _timeToCheckRemaindDistance -= DeltaTime();
        if (_timeToCheckRemaindDistance > 0.0f) {
            agent.SetDestination(_destinationPoint);
            return;
        }
    }
    ChangeTo(std::make_unique<IdleState>(*this));
}

void Enemy::ExitWalk() {
    SetBool("IsWalk", false);
}

bool Enemy::IsCanMove() const {
    if (_env == nullptr)
        return false;
    const WorldChunk* chunk = _env->GetChunk(ToWorld(MyPosition()));
    const NavWorld* nav = Nav();
    // Both sides must be ready: the voxel chunk has to exist and the navigation data for the same
    // spot has to be built.
    return chunk != nullptr && nav != nullptr && nav->IsChunkReady(nav->ChunkAt(MyPosition()));
}

// Adds the probed column as a walk target if its terrain rises above the water and the voxel just
// below the probe's height is filled. _env must not be null; GetNewDestinationPoint checks that
// first.
void Enemy::AddCandidate(const Vec3& probe, std::vector<Vec3>& candidates) const {
    const DVec3 world = ToWorld(probe);
    const int height = _env->GetTerrainHeight(world);
    if (height <= _env->WaterLevel())
        return;
    // Floor rather than a plain cast, because a cast rounds towards zero: world x -0.5 belongs to
    // voxel -1, not 0.
    const IVec3 voxel{static_cast<int>(std::floor(world.x)), static_cast<int>(std::floor(world.y)),
                      static_cast<int>(std::floor(world.z))};
    if (!_env->GetVoxelAt({voxel.x, voxel.y - 1, voxel.z}).IsEmpty()) {
        const DVec3 pivot = _env->GetOriginPivot();
        // Back to scene space, the reverse of ToWorld: voxel 7 with pivot 100 gives 107. The
        // height is the terrain's, not the probe's.
        candidates.push_back({static_cast<float>(voxel.x + pivot.x), static_cast<float>(height),
                              static_cast<float>(voxel.z + pivot.z)});
    }
}

Vec3 Enemy::GetNewDestinationPoint() {
    const Vec3 position = MyPosition();
    // The first call fixes the home point; a zero vector means it has not been set.
    if (IsZero(_spawnPoint))
        _spawnPoint = position;
    if (!_isCanMove || _env == nullptr)
        return Vec3{0.0f};
    // Too far from home, so the scan is skipped and the target is a point 1 to 3 units from home
    // on each axis. With a limit of 16, a creature exactly 16 away already turns back.
    if (glm::length(_spawnPoint - position) >= MaxDistanceToSpawnPoint) {
        Random& random = Rng();
        const float dx = random.Range(1.0f, 3.0f);
        const float dy = random.Range(1.0f, 3.0f);
        const float dz = random.Range(1.0f, 3.0f);
        return _spawnPoint + Vec3{dx, dy, dz};
    }
    std::vector<Vec3> candidates;
    Vec3 lastExamined = position;
    // Probes run outwards from the creature in five directions, 16 steps each, so at most 80
    // columns are examined.
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 0; ++dx) {
            if (dx == 0 && dz == 0)
                continue;
            for (int k = 1; k <= SCAN_STEPS; ++k) {
                const Vec3 probe{position.x + static_cast<float>(dx * k), position.y,
                                 position.z + static_cast<float>(dz * k)};
                const std::size_t before = candidates.size();
                AddCandidate(probe, candidates);
                // Remembers the last column looked at, in its candidate form if it was accepted;
                // this is the fallback returned when the random picks below settle on nothing.
                lastExamined = candidates.size() > before ? candidates.back() : probe;
            }
        }
    }
    if (candidates.empty())
        return Vec3{0.0f};
    NavPath path;
    // Random picks are tried up to 30 times. A candidate without a complete path leads to another
    // try, a complete one more than 5 units away is taken, and a complete but nearer one ends the
    // search with the fallback.
    for (int attempt = 0; attempt < DESTINATION_TRIES; ++attempt) {
        const Vec3 candidate = candidates[static_cast<std::size_t>(
            Rng().Range(0, static_cast<int>(candidates.size())))];
        if (!IsAgentOnMesh())
            break;
        if (!Agent->CalculatePath(candidate, path))
            continue;
        const bool isComplete = path.Status == NavPathStatus::Complete;
        if (glm::length(candidate - position) > MIN_WALK_DISTANCE && isComplete)
            return candidate;
        if (isComplete)
            break;
    }
    return lastExamined;
}

// ---- run ----

void Enemy::EnterRun() {
    _timeToCheckRemaindDistance = ChangeStateTime;
    SetBool("IsIdle", false);
    SetBool("IsRun", true);
    _currentSpeed = RunSpeed;
    if (NavAgent* agent = Agent.Get()) {
        agent->Speed = RunSpeed;
        if (agent->IsOnSurface()) {
            agent->ResetPath();
            agent->Resume();
        }
    }
}

// ---- damage and death ----

void Enemy::SetDamage(int damage, float hitDelay) {
    if (_isHarmlessEnemy) {
        // Harmless creatures cry out on every fifth blow: the count runs from 1 to 5, then starts
        // again at 0.
        ++_damageCount;
        if (_damageCount >= 5) {
            _damageCount = 0;
            PlayRandomSound(_soundsNames);
        }
    }
    // While this is set, OnPointerOver leaves the model alone, so the white highlight cannot
    // overwrite the red flash.
    _isBlinkEffectOn = true;
    _blinkValue = 0.0f;
    if (BoxModel* model = Render.Get()) {
        model->BlinkEffect = 0.0f;
        model->BlinkColor = HIT_BLINK_COLOR;
    }
    // The earlier flash must end first, or two tweens would write _blinkValue at the same time.
    _blinkTween.Kill();
    if (TweenManager* tweens = GetEngine().System<TweenManager>()) {
        const Ref<BoxModel> model = Render;
        // Two yoyo loops of half the delay fill the whole hitDelay: at 0.4 seconds the flash rises
        // for 0.2 and fades for 0.2. The model is captured as a Ref and checked on each step
        // because it may be gone before the tween ends.
        _blinkTween = TweenField(*tweens, *this, _blinkValue, 1.0f, hitDelay * 0.5f)
                          .SetLoops(2, LoopType::Yoyo)
                          .OnUpdate([this, model] {
                              if (BoxModel* m = model.Get())
                                  m->BlinkEffect = _blinkValue;
                          })
                          .OnComplete([this, model] {
                              _isBlinkEffectOn = false;
                              if (BoxModel* m = model.Get())
                                  m->BlinkEffect = 0.0f;
                          });
    } else {
        // No tween will run to clear the flag, so it is cleared here; otherwise the highlight
        // would stay blocked.
        _isBlinkEffectOn = false;
    }
    _currentHealth -= damage;
    if (EnemyStatsVisualisator* stats = _enemyStatsVisualisator.Get())
        stats->ShowEnemyStats(_currentHealth, MaxHealth, _locName);
    // Die sets _isDie, so further blows on a dead body do not start a second death and a second
    // round of loot.
    if (_currentHealth <= 0 && !_isDie) {
        if (EnemyStatsVisualisator* stats = _enemyStatsVisualisator.Get())
            stats->HideEnemyStats();
        _currentHealth = 0;
        if (_stateMachine)
            ChangeTo(std::make_unique<DeathState>(*this));
    }
}

void Enemy::EnterDeath() {
    Die("IsDie");
}

void Enemy::Die(std::string_view deathFlag) {
    SetBool("IsIdle", false);
    SetBool("IsAttack", false);
    SetBool("IsRun", false);
    SetBool(deathFlag, true);
    _isDie = true;
    if (IsAgentOnMesh())
        Agent->Stop();
    // With the hit box off, rays pass through the body, which also ends its highlight under the
    // crosshair.
    if (BoxCollider* collider = MyCollider.Get())
        collider->SetEnabled(false);
    StartDeathRoutine();
}

void Enemy::StartDeathRoutine() {
    // In build mode the loot step is skipped and only the body is removed.
    if (_env != nullptr && _env->IsBuildMode)
        StartRoutine(BodyRemoval());
    else
        StartRoutine(LootRoutine());
}

Vec3 Enemy::GetRandomPositionForLoot() {
    Random& random = Rng();
    const float dx = random.Range(0.0f, 2.0f);
    const float dy = random.Range(0.0f, 2.0f);
    const float dz = random.Range(0.0f, 2.0f);
    return MyPosition() + Vec3{dx, dy, dz};
}

Routine Enemy::LootRoutine() {
    if (LootTable != nullptr && _env != nullptr) {
        co_await LootSpawnTable::Roll(
            *LootTable, Rng(), [this](const ItemDefinition& item, int count) {
                // The roll is awaited and may span frames, so the world is checked again for each
                // drop. Each item gets its own random spot, up to 2 units from the body along each
                // axis.
                if (_env != nullptr)
                    _env->SpawnItem(item.name, ToWorld(GetRandomPositionForLoot()),
                                    static_cast<float>(count));
            });
    }
    // Awaited after the roll, so the five seconds before the body vanishes begin once the loot is
    // done.
    co_await BodyRemoval();
}

Routine Enemy::BodyRemoval() {
    co_await WaitSeconds{BODY_REMOVAL_SECONDS};
    BoxModel* model = GetGameObject().GetComponentInChildren<BoxModel>(true);
    if (model != nullptr)
        model->IsMeshVisible = false;
    ObjectPool* pool = ObjectPool::instance;
    if (pool != nullptr) {
        if (GameObject* fx = pool->TakeFromPool(DEATH_FX_POOL, GetTransform().Parent())) {
            fx->GetTransform().SetPosition(MyPosition() + Vec3{0.0f, DEATH_FX_HEIGHT, 0.0f});
            if (DeathFx* effect = fx->GetComponent<DeathFx>())
                effect->Play();
            const Ref<GameObject> fxRef(fx);
            // The effect is held by Ref across the wait: if it is destroyed meanwhile, Get returns
            // null, IsDeathFxPlaying answers false and the routine carries on instead of waiting
            // forever.
            co_await WaitUntil{[fxRef] { return !IsDeathFxPlaying(fxRef.Get()); }};
            if (GameObject* done = fxRef.Get())
                pool->ReturnToPool(DEATH_FX_POOL, done);
        }
    }
    if (model != nullptr)
        model->IsMeshVisible = true;
    // The chunk entry is removed before the link is cleared and the body returned, so the chunk
    // does not go on listing a pooled copy as its creature.
    if (WorldChunk* chunk = CurrentChunk.Get())
        RemoveMobFromChunk(*chunk, *this);
    CurrentChunk = nullptr;
    if (ObjectPool* p = ObjectPool::instance)
        p->ReturnToPool(NameInPool, &GetGameObject());
}

void Enemy::OnPointerOver(bool isOver) {
    BoxModel* model = Render.Get();
    if (model == nullptr || _isBlinkEffectOn)
        return;
    const PlayerAvatar* avatar = _avatar.Get();
    // The same strict limit as for a blow, measured from the player. A creature still under the
    // crosshair but out of reach takes the other branch and goes dark.
    if (isOver && avatar != nullptr && DistanceToPlayer() < avatar->hitRange) {
        model->BlinkColor = REACH_BLINK_COLOR;
        model->BlinkEffect = 1.0f;
    } else {
        model->BlinkEffect = 0.0f;
    }
}

} // namespace hm
