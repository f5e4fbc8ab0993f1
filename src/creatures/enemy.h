// Enemy: what every creature shares — waking on the walkable surface, idling, wandering round
// its spawn point, noticing the player, the hit flash, death, loot and the way back to its pool.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chests/loot_spawn_table.h"
#include "creatures/state_machine.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/tween/tween.h"
#include "player/i_damage_target.h"
#include "worlds/saved_mob_source.h"

namespace hm {

class Animator;
class BoxCollider;
class BoxModel;
class EnemyStatsVisualisator;
class NavAgent;
class NavWorld;
class PlayerAvatar;
class Random;
class VoxelWorld;
class WorldChunk;

class Enemy : public Component, public IDamageTarget, public ISavedMob {
public:
    // How long the remaining path may stay unchanged before a walk counts as stuck.
    static constexpr float ChangeStateTime = 0.25f;
    static constexpr std::string_view ENEMY_TAG = "Enemy";
    static constexpr std::string_view DEATH_FX_POOL = "DeathFX";

    Ref<WorldChunk> CurrentChunk;
    std::string NameInPool;
    const LootSpawnTable* LootTable = nullptr;
    Ref<NavAgent> Agent;
    Ref<hm::Animator> Animator;
    Ref<BoxCollider> MyCollider;
    Ref<BoxModel> Render;
    int MaxHealth = 10;
    int Experience = 0;
    float WalkSpeed = 1.0f;
    float RunSpeed = 3.0f;
    float RangeOfView = 10.0f;
    float MaxTimeToChangePoint = 5.0f;
    float MaxDistanceToSpawnPoint = 16.0f;

    // Set by whoever builds the creature: sound names and the display name's term.
    std::vector<std::string> _soundsNames;
    bool _isHarmlessEnemy = false;
    std::string _locName;

    // ---- the state operations, in their slot order ----
    virtual void EnterIdle();
    virtual void ExecuteIdle();
    virtual void ExitIdle() {}
    virtual void EnterWalk();
    virtual void ExecuteWalk();
    virtual void ExitWalk();
    virtual void EnterRun();
    virtual void ExecuteRun() {}
    virtual void ExitRun() {}
    virtual void EnterDeath();
    virtual void OnStart();
    virtual void OnUpdate();

    void SetDamage(int damage, float hitDelay) override;

    std::int32_t GetCurrentHealth() const override { return _currentHealth; }
    // While the creature is still waking up, the value also survives the wake-up's refill.
    void SetCurrentHealth(std::int32_t health) override;
    bool IsDie() const { return _isDie; }
    bool IsDead() const override { return _isDie; }
    const std::string& GetPoolName() const override { return NameInPool; }
    // The biome the spawner last placed this creature by (it may wander out of it since);
    // empty for one that never came from the spawner.
    std::string SpawnBiome;
    bool GetEnemySaveStatus() const override { return EnemySaveStatus; }
    void SetEnemySaveStatus(bool status) override { EnemySaveStatus = status; }
    void WarpTo(const Vec3& scenePosition) override;
    bool IsLiveInScene() const override { return IsActiveAndEnabled(); }

    Vec3 GetNewDestinationPoint();
    bool IsCanMove() const;
    bool ChangeStateToRun();
    Vec3 GetRandomPositionForLoot();

    // The pointer over the creature's box (true) or off it; the tint that says "in reach".
    void OnPointerOver(bool isOver);

    // The name of the current state, for the state dump and tests ("Idle", "Walk", ...).
    std::string_view CurrentStateName() const { return _stateName; }
    const Vec3& SpawnPoint() const { return _spawnPoint; }
    void SetStateName(std::string_view name) { _stateName = name; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

protected:
    // Distance from the player's feet to the creature's.
    float DistanceToPlayer() const;
    bool IsAgentOnMesh() const;
    // Turns to the player about the vertical axis only; `extraYaw` is added after.
    void FacePlayer(float extraYaw = 0.0f);
    Vec3 PlayerPosition() const;
    Vec3 MyPosition() const;
    int PlayerLife() const;
    void PlayRandomSound(const std::vector<std::string>& names);
    Random& Rng() const;
    float DeltaTime() const;
    // Scene position -> the voxel world's position (minus the origin pivot on x and z).
    DVec3 ToWorld(const Vec3& scene) const;
    // Candidates for a walk or a flight: over the water line with something solid beneath.
    void AddCandidate(const Vec3& probe, std::vector<Vec3>& candidates) const;
    // Loot or not, then the body removal; what every kind's death ends with.
    void StartDeathRoutine();
    // Stops the creature where it stands: clears the other animator flags and raises the death
    // one (its name differs between the body types), disables the collider and starts the
    // death routine.
    void Die(std::string_view deathFlag);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);

    template <class State>
    void ChangeTo(std::unique_ptr<State> state) {
        _stateMachine->ChangeState(std::move(state));
    }

    int _currentHealth = 0;
    float _currentSpeed = 0.0f;
    float _currentTimeToChangePoint = 0.0f;
    std::unique_ptr<StateMachine> _stateMachine;
    Vec3 _destinationPoint{0.0f};
    Vec3 _spawnPoint{0.0f};
    Ref<GameObject> _playerObject;
    VoxelWorld* _env = nullptr;
    bool _isDie = false;
    Ref<PlayerAvatar> _avatar;
    bool _isCanMove = false;
    int _damageCount = 4;
    float _timeToCheckRemaindDistance = 0.0f;
    float _cacheRemaindDistance = 0.0f;
    Tween _blinkTween;
    bool _isBlinkEffectOn = false;
    RoutineHandle _activationRoutine;
    Ref<EnemyStatsVisualisator> _enemyStatsVisualisator;

public:
    bool EnemySaveStatus = false;

private:
    Routine Activate();
    Routine LootRoutine();
    Routine BodyRemoval();
    NavWorld* Nav() const;

    std::string_view _stateName = "None";
    int _restoredHealth = 0;
    float _blinkValue = 0.0f;
};

// The remaining length of the agent's path: -1 while it is pending, invalid or empty.
float GetPathRemainingDistance(const NavAgent& agent);

} // namespace hm
