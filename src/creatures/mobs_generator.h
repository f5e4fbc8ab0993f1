// MobsGenerator: brings creatures into the world, at most one per generated chunk, near the
// player but out of sight, three harmless ones for every aggressive one, deserts aggressive only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/engine/component.h"
#include "platform/math/math.h"
#include "platform/voxel/world/detail_generator.h"

namespace hm {

class Enemy;
class Resources;
class VoxelWorld;
class WorldChunk;

struct MobData {
    std::string MobIdInPool;
    std::vector<std::string> AllowBiomes;
    template <class V>
    void Describe(V& v) {
        v("MobIdInPool", MobIdInPool);
        v("AllowBiomes", AllowBiomes);
    }
};

struct MobProperties {
    Vec3 VoxelPos{0.0f};
    bool IsCanAdd = false;
};

// The spawner's configured values, read from "MobsGenerator.json".
struct MobsGeneratorSettings {
    static constexpr std::string_view FILE = "MobsGenerator.json";

    float PersentToSpawn = 0.5f;
    float MinDistanceToSpawnAroundPlayer = 16.0f;
    float MaxDistanceToSpawnAroundPlayer = 64.0f;
    std::vector<MobData> AgressiveMobs;
    std::vector<MobData> HarmlessMobs;
    std::vector<std::string> DesertBiomes;
    template <class V>
    void Describe(V& v) {
        v("PersentToSpawn", PersentToSpawn);
        v("MinDistanceToSpawnAroundPlayer", MinDistanceToSpawnAroundPlayer);
        v("MaxDistanceToSpawnAroundPlayer", MaxDistanceToSpawnAroundPlayer);
        v("AgressiveMobs", AgressiveMobs);
        v("HarmlessMobs", HarmlessMobs);
        v("DesertBiomes", DesertBiomes);
    }

    // A missing or damaged file, a probability outside [0, 1] or distances out of order
    // throw DataError with the file's path.
    static MobsGeneratorSettings Load(const Resources& resources);
};

// Sits on the voxel world's object and registers itself as one of its detail generators; the
// navigation binding must come first, so the new chunk can be stood on.
class MobsGenerator : public Component, public DetailGenerator {
public:
    static constexpr int COUNT_TO_MISSING = 3;
    // Draws of a kind whose biomes do not fit before the call gives up.
    static constexpr int MAX_PICK_DRAWS = 50;

    explicit MobsGenerator(MobsGeneratorSettings settings = {});

    float PersentToSpawn = 0.5f;
    float MinDistanceToSpawnAroundPlayer = 16.0f;
    float MaxDistanceToSpawnAroundPlayer = 64.0f;
    std::vector<MobData> AgressiveMobs;
    std::vector<MobData> HarmlessMobs;

    void Awake() override;
    void OnDestroy() override;

    void Init() override;
    void AddDetail(WorldChunk& chunk) override;

    bool IsBiomeAreDesert(const Vec3& voxelPos) const;
    const MobData* GetRandomDesertMob(const Vec3& voxelPos);
    const MobData* GetRandomMobIndex(const Vec3& voxelPos);
    bool IsNextMobNotAgressive() const { return _countMissingAgressiveEnemy < COUNT_TO_MISSING; }
    static bool IsEnemyAgressive(const Enemy& mobEnemy);

    // Creatures placed since the scene started, and the rotation counter (for the dump).
    int SpawnCount() const { return _spawnCount; }
    int CountMissingAgressiveEnemy() const { return _countMissingAgressiveEnemy; }

private:
    const MobData* Pick(const std::vector<MobData>& mobs, const Vec3& voxelPos);
    bool IsBiomeMobsAllowed(const MobData& mobData, const Vec3& voxelPos) const;
    bool IsForbiddenVoxel(const Vec3& scenePos, bool isMissingAccepted) const;
    DVec3 ToWorld(const Vec3& scene) const;

    std::vector<std::string> _desertBiomes;
    VoxelWorld* _env = nullptr;
    std::map<std::tuple<float, float, float>, MobProperties> _mobsProperties;
    int _countMissingAgressiveEnemy = 0;
    Vec3 _lastMobPos{0.0f};
    int _spawnCount = 0;
};

} // namespace hm
