// CreaturesDump: what a scripted run needs to see of the creatures.
#include "app/creatures_dump.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_installer.h"
#include "creatures/chunk_data_saver.h"
#include "creatures/chunk_mobs.h"
#include "creatures/enemy.h"
#include "creatures/enemy_stats_visualisator.h"
#include "creatures/mobs_generator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/world_chunk.h"

namespace hm {

namespace {
using Json = nlohmann::ordered_json;

// Builds one JSON object from the active scene, read only at the moment of the call. The entry
// function finds the voxel world first, then adds the avatar's life, the live mobs, per-chunk
// counts, the stored records, the spawner's counters and the health bar in that order, which
// ordered_json keeps in the output. A part that is absent still gets its key, as null or an empty
// array, so a reader can rely on the same top-level keys whenever a world exists.
Json Vector(const Vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

Json Coord(const ChunkCoord& c) {
    return Json::array({c.x, c.y, c.z});
}

// Describes one mob as it stands now. The chunk and player links may be empty, so each is fetched
// once and tested before use.
Json LiveCreature(const Enemy& mob, const VoxelWorld& world) {
    const Vec3 position = mob.GetTransform().Position();
    const WorldChunk* chunk = mob.CurrentChunk.Get();
    const GameObject* player = world.PlayerObject.Get();
    // A real distance is at least 0, so -1 can only mean that there is no player object to measure
    // from.
    const float distance =
        player != nullptr ? glm::length(player->GetTransform().Position() - position) : -1.0f;
    return {{"pool", mob.GetPoolName()},
            {"state", std::string(mob.CurrentStateName())},
            {"position", Vector(position)},
            {"health", mob.GetCurrentHealth()},
            {"maxHealth", mob.MaxHealth},
            {"biome", std::string(world.GetBiomeName(world.ToWorldPosition(position)))},
            {"spawnBiome", mob.SpawnBiome},
            {"distanceToPlayer", distance},
            {"chunk", chunk != nullptr ? Coord(chunk->Coord()) : Json(nullptr)},
            {"savedWithPlayer", mob.GetEnemySaveStatus()}};
}
} // namespace

nlohmann::ordered_json CreaturesDump(const Engine& engine) {
    const Scene* scene = engine.ActiveScene();
    const VoxelWorld* world = VoxelWorld::Of(scene);
    // Without a world the whole section is JSON null, not an object with empty parts.
    if (world == nullptr)
        return nullptr;
    Json j = Json::object();
    const GameObject* player = world->PlayerObject.Get();
    const PlayerAvatar* avatar = player != nullptr ? player->GetComponent<PlayerAvatar>() : nullptr;
    // Both arms are wrapped in Json because the conditional operator needs one common type for a
    // number and a null.
    j["playerLife"] = avatar != nullptr ? Json(avatar->GetLife()) : Json(nullptr);

    std::vector<Enemy*> mobs;
    scene->FindAllComponents(mobs);
    Json live = Json::array();
    for (const Enemy* mob : mobs) {
        // Inactive or disabled mobs are skipped, so the array can be shorter than the list found.
        if (mob->IsActiveAndEnabled())
            live.push_back(LiveCreature(*mob, *world));
    }
    j["live"] = live;

    // Counts of 0, 2 and 5 in three chunks give 2 chunks with creatures and 5 as the largest; with
    // no chunks both stay 0.
    int chunksWithMobs = 0;
    int mostInOneChunk = 0;
    for (const WorldChunk* chunk : world->Chunks()) {
        const int count = CountMobsInChunk(*chunk);
        chunksWithMobs += count > 0 ? 1 : 0;
        mostInOneChunk = std::max(mostInOneChunk, count);
    }
    j["chunksWithCreatures"] = chunksWithMobs;
    j["mostInOneChunk"] = mostInOneChunk;

    Json stored = Json::array();
    // With no active saver the array stays empty. Records are flattened, so a chunk holding three
    // of them appears as three entries with the same coordinates.
    if (const ChunkDataSaver* saver = scene->FindFirstActiveComponent<ChunkDataSaver>()) {
        for (const auto& [coord, records] : saver->CurrentMobsData()) {
            for (const ChunkData& record : records) {
                stored.push_back(
                    {{"chunk", Coord(coord)},
                     {"pool", record.NameInPool},
                     {"position", Vector(ChunkDataSaver::ConvertPoint3ToVector3(record.Position))},
                     {"health", record.Health}});
            }
        }
    }
    j["stored"] = stored;

    // The spawner is looked up on the world's own game object, not across the scene.
    if (const MobsGenerator* spawner = world->GetGameObject().GetComponent<MobsGenerator>()) {
        j["spawner"] = {{"spawned", spawner->SpawnCount()},
                        {"countMissingAgressiveEnemy", spawner->CountMissingAgressiveEnemy()}};
    } else {
        j["spawner"] = nullptr;
    }
    const EnemyStatsVisualisator* bar = GameInstaller::Link<EnemyStatsVisualisator>().Get();
    j["statsBar"] = bar != nullptr ? Json{{"shown", bar->IsShown()}, {"name", bar->ShownName()}}
                                   : Json(nullptr);
    return j;
}

} // namespace hm
