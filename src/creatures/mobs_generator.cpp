// MobsGenerator: the spawn rules, one chunk at a time, in the order the world generates them.
#include "creatures/mobs_generator.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "core/object_pool.h"
#include "creatures/agressive_enemy.h"
#include "creatures/chunk_mobs.h"
#include "creatures/skeleton_enemy.h"
#include "creatures/zombie_enemy.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/json/json.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_hit.h"
#include "platform/nav/nav_world.h"
#include "platform/res/data_error.h"
#include "platform/res/resources.h"
#include "platform/voxel/world/voxel_world.h"
#include "worlds/world_settings.h"

namespace hm {

namespace {
// Decides for each chunk whether one creature appears there, which one and where. AddDetail picks
// a random column, runs the checks that need no creature, takes one from the pool, and then tests
// spacing, distance to the player and the navigation mesh. A creature refused after that point
// goes back to the pool. The rotation counter, last position and table of used spots change only
// once a spawn has succeeded, so refused attempts leave them as they were.
constexpr int CHUNK_HALF = 8;
// Voxel titles creatures never stand on.
constexpr std::string_view FOREST_TITLE = "forest";
constexpr std::string_view BUILD_TITLE = "build";
// A chunk holding this many creatures gets no more.
constexpr int MAX_MOBS_PER_CHUNK = 2;

float Horizontal(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
} // namespace

MobsGeneratorSettings MobsGeneratorSettings::Load(const Resources& resources) {
    const auto file = resources.Resolve(FILE);
    if (!file)
        throw DataError(std::string(FILE), "the file is missing");
    const auto text = resources.ReadText(FILE);
    MobsGeneratorSettings settings;
    if (!text)
        throw DataError(file->string(), "the file cannot be read");
    if (const json::ReadResult result = json::Read(*text, settings); !result)
        throw DataError(file->string(), result.Error);
    if (settings.PersentToSpawn < 0.0f || settings.PersentToSpawn > 1.0f)
        throw DataError(file->string(), "PersentToSpawn: must lie in [0, 1]");
    // An equal pair such as 20 and 20 is refused too: AddDetail needs a distance strictly between
    // the two, which would then never exist.
    if (settings.MinDistanceToSpawnAroundPlayer < 0.0f ||
        settings.MaxDistanceToSpawnAroundPlayer <= settings.MinDistanceToSpawnAroundPlayer)
        throw DataError(file->string(),
                        "MaxDistanceToSpawnAroundPlayer: must be above the minimum distance");
    return settings;
}

MobsGenerator::MobsGenerator(MobsGeneratorSettings settings)
    : PersentToSpawn(settings.PersentToSpawn),
      MinDistanceToSpawnAroundPlayer(settings.MinDistanceToSpawnAroundPlayer),
      MaxDistanceToSpawnAroundPlayer(settings.MaxDistanceToSpawnAroundPlayer),
      AgressiveMobs(std::move(settings.AgressiveMobs)),
      HarmlessMobs(std::move(settings.HarmlessMobs)),
      _desertBiomes(std::move(settings.DesertBiomes)) {}

void MobsGenerator::Awake() {
    _env = GetGameObject().GetComponent<VoxelWorld>();
    // OnDestroy undoes this registration, so the two must stay paired.
    if (_env != nullptr)
        _env->AddDetailGenerator(*this);
}

void MobsGenerator::OnDestroy() {
    if (_env != nullptr)
        _env->RemoveDetailGenerator(*this);
    _env = nullptr;
}

void MobsGenerator::Init() {}

// Takes the origin pivot off x and z; AddDetail adds it back when it builds the scene position.
// Needs _env to be set, which AddDetail checks first.
DVec3 MobsGenerator::ToWorld(const Vec3& scene) const {
    const DVec3 pivot = _env->GetOriginPivot();
    return {scene.x - pivot.x, scene.y, scene.z - pivot.z};
}

bool MobsGenerator::IsBiomeAreDesert(const Vec3& voxelPos) const {
    const std::string_view biome = _env->GetBiomeName(ToWorld(voxelPos));
    return std::find(_desertBiomes.begin(), _desertBiomes.end(), biome) != _desertBiomes.end();
}

bool MobsGenerator::IsBiomeMobsAllowed(const MobData& mobData, const Vec3& voxelPos) const {
    const std::string_view biome = _env->GetBiomeName(ToWorld(voxelPos));
    return std::find(mobData.AllowBiomes.begin(), mobData.AllowBiomes.end(), biome) !=
           mobData.AllowBiomes.end();
}

const MobData* MobsGenerator::Pick(const std::vector<MobData>& mobs, const Vec3& voxelPos) {
    if (mobs.empty())
        return nullptr;
    Random& random = GetEngine().GetRandom();
    // Draws are independent and may repeat, so the limit keeps the loop finite when no entry
    // allows the biome. It also means an allowed entry can be missed; the caller then gets null
    // and spawns nothing. The returned pointer refers into the list itself.
    for (int draw = 0; draw < MAX_PICK_DRAWS; ++draw) {
        const MobData& mob =
            mobs[static_cast<std::size_t>(random.Range(0, static_cast<int>(mobs.size())))];
        if (IsBiomeMobsAllowed(mob, voxelPos))
            return &mob;
    }
    return nullptr;
}

const MobData* MobsGenerator::GetRandomDesertMob(const Vec3& voxelPos) {
    return Pick(AgressiveMobs, voxelPos);
}

const MobData* MobsGenerator::GetRandomMobIndex(const Vec3& voxelPos) {
    // The counter cycles from 0 to COUNT_TO_MISSING, and only its top value selects the aggressive
    // list. If the constant were 3, the values 0, 1 and 2 would draw harmless creatures, 3 an
    // aggressive one, and then the counter would wrap to 0.
    return Pick(_countMissingAgressiveEnemy > COUNT_TO_MISSING - 1 ? AgressiveMobs : HarmlessMobs,
                voxelPos);
}

bool MobsGenerator::IsEnemyAgressive(const Enemy& mobEnemy) {
    // Compares the exact runtime type, so a class derived from one of these three does not count
    // as aggressive until it is listed here.
    const std::type_info& type = typeid(mobEnemy);
    return type == typeid(AgressiveEnemy) || type == typeid(ZombieEnemy) ||
           type == typeid(SkeletonEnemy);
}

bool MobsGenerator::IsForbiddenVoxel(const Vec3& scenePos, bool isMissingAccepted) const {
    const VoxelLocation location = _env->GetVoxelIndex(ToWorld(scenePos), false);
    // The flag decides what a position without a voxel means: forbidden for the first target,
    // accepted for the point found on the navigation mesh.
    if (!location)
        return !isMissingAccepted;
    const Voxel& voxel = location.Get();
    const VoxelKind& kind = _env->KindOf(voxel);
    return kind.title == FOREST_TITLE || kind.title == BUILD_TITLE || voxel.WaterLevel() > 0 ||
           kind.IsWater();
}

void MobsGenerator::AddDetail(WorldChunk& chunk) {
    if (_env == nullptr)
        return;
    const WorldSettings* settings = WorldSettings::Instance();
    // While a game is to be loaded, nothing spawns until its saved file is in.
    if (settings != nullptr && settings->IsNeedLoadGame && !_env->IsSavedFileLoaded())
        return;
    const DVec3 centre = chunk.Position();
    const int a = _env->RandomRange(0, 16) - CHUNK_HALF;
    const int b = _env->RandomRange(0, 16) - CHUNK_HALF;
    DVec3 world{centre.x + a, 0.0, centre.z + b};
    // The height must be filled in before the scene position, the key and the voxel lookup are
    // derived from it.
    world.y = _env->GetTerrainHeight(world, false);
    const DVec3 pivot = _env->GetOriginPivot();
    const Vec3 target{static_cast<float>(world.x + pivot.x), static_cast<float>(world.y),
                      static_cast<float>(world.z + pivot.z)};
    // The key uses exact coordinates, so it blocks only the very same spot, not its neighbours.
    const auto key = std::make_tuple(target.x, target.y, target.z);
    if (_mobsProperties.count(key) != 0)
        return;
    const VoxelLocation location = _env->GetVoxelIndex(world, true);
    if (!location)
        return;
    if (CountMobsInChunk(*location.chunk) > MAX_MOBS_PER_CHUNK ||
        world.y <= static_cast<double>(_env->WaterLevel()))
        return;
    Random& random = GetEngine().GetRandom();
    // A setting of 0.25 lets roughly a quarter of the attempts through, given a uniform draw from
    // 0 to 1.
    if (random.Value() > PersentToSpawn)
        return;
    if (IsForbiddenVoxel(target, false))
        return;

    const bool isDesert = IsBiomeAreDesert(target);
    const MobData* mob = isDesert ? GetRandomDesertMob(target) : GetRandomMobIndex(target);
    ObjectPool* pool = ObjectPool::instance;
    if (mob == nullptr || pool == nullptr)
        return;
    GameObject* copy = pool->TakeFromPool(mob->MobIdInPool, &_env->GetTransform());
    if (copy == nullptr)
        return;
    Enemy* enemy = copy->GetComponent<Enemy>();
    // From here on, every early exit has to call this first, or the creature taken would be lost
    // to the pool.
    auto reject = [&] { pool->ReturnToPool(mob->MobIdInPool, copy); };
    if (enemy == nullptr) {
        reject();
        return;
    }
    enemy->SpawnBiome = std::string(_env->GetBiomeName(ToWorld(target)));
    // A zero last position stands for no spawn so far, which skips the spacing test. The minimum
    // player distance doubles as the spacing between consecutive spawns.
    const bool hasSpawned = _lastMobPos != Vec3{0.0f};
    if (hasSpawned && Horizontal(target, _lastMobPos) < MinDistanceToSpawnAroundPlayer) {
        reject();
        return;
    }
    // Without a player object, the distance is measured from the scene's origin.
    const Vec3 player =
        _env->PlayerObject ? _env->PlayerObject->GetTransform().Position() : Vec3{0.0f};
    const float d = Horizontal(target, player);
    // Deserts ignore the rotation, as their creatures are always drawn from the aggressive list.
    const bool fitsRotation = isDesert || !(IsNextMobNotAgressive() && IsEnemyAgressive(*enemy));
    if (!(d > MinDistanceToSpawnAroundPlayer && d < MaxDistanceToSpawnAroundPlayer) ||
        !fitsRotation) {
        reject();
        return;
    }
    NavWorld* nav = GetEngine().System<NavWorld>();
    NavHit hit;
    // The search radius is the distance to the player. The point found may lie away from the
    // target, so the voxel and water tests are repeated on it.
    if (nav == nullptr || !nav->SamplePosition(target, hit, d) ||
        IsForbiddenVoxel(hit.Position, true) ||
        hit.Position.y <= static_cast<float>(_env->WaterLevel())) {
        reject();
        return;
    }
    copy->GetTransform().SetPosition(hit.Position);
    if (NavAgent* agent = enemy->Agent.Get()) {
        // The agent is enabled before the warp, and both it and the transform get the same mesh
        // point.
        agent->SetEnabled(true);
        agent->Warp(hit.Position);
    }
    // Desert spawns do not advance the rotation.
    if (!isDesert)
        _countMissingAgressiveEnemy = (_countMissingAgressiveEnemy + 1) % (COUNT_TO_MISSING + 1);
    // Keeps the chosen target, not the mesh point, so the next spacing test compares target with
    // target.
    _lastMobPos = target;
    AddMobToChunk(*location.chunk, *enemy);
    enemy->CurrentChunk = location.chunk;
    // Recorded only now, so a spot refused earlier can be tried again.
    _mobsProperties[key] = MobProperties{target, true};
    ++_spawnCount;
}

} // namespace hm
