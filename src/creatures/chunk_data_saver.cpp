// ChunkDataSaver: creatures leave with their chunk and come back with it; the world file keeps
// the records of every chunk in memory.
#include "creatures/chunk_data_saver.h"

#include <cmath>

#include "core/object_pool.h"
#include "creatures/chunk_mobs.h"
#include "creatures/enemy.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/json/json.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/world_chunk.h"

namespace hm {

namespace {

// Moves creatures between live objects and stored records as their chunk leaves or enters view,
// and writes both forms into the save. On exit a creature becomes a record under its chunk's
// coordinate and its object returns to the pool; on entry the records become pooled creatures
// again and are erased. Saving takes a chunk's records if it has an entry, otherwise its live
// creatures. Loading refills the map, then runs the entry step for chunks already visible. CoordOf
// floors before dividing by 16 through the shift, so x = -0.5 gives -1 and chunk -1, not 0.
ChunkCoord CoordOf(const DVec3& world) {
    return {static_cast<int>(std::floor(world.x)) >> 4, static_cast<int>(std::floor(world.y)) >> 4,
            static_cast<int>(std::floor(world.z)) >> 4};
}

} // namespace

// Looks the world up until it is found, then keeps it. ChunkCentre reads _env directly, so World
// has to have run before it for the pivot to be counted.
VoxelWorld* ChunkDataSaver::World() {
    if (_env == nullptr)
        _env = VoxelWorld::Of(&GetScene());
    return _env;
}

void ChunkDataSaver::Start() {}

void ChunkDataSaver::OnEnable() {
    VoxelWorld* world = World();
    if (world == nullptr)
        return;
    // The handlers capture this, so the subscriptions are kept as members and dropped in
    // OnDisable.
    _exit = Subscription(world->OnChunkExitVisibleDistance,
                         [this](WorldChunk& chunk) { OnChunkExitVisibleDistance(chunk); });
    _enter = Subscription(world->OnChunkEnterVisibleDistance,
                          [this](WorldChunk& chunk) { OnChunkEnterVisibleDistance(chunk); });
}

void ChunkDataSaver::OnDisable() {
    _exit.Reset();
    _enter.Reset();
}

// Adds the origin pivot to x and z, while y has none: a chunk at x = 16 with a pivot of 512 is
// recorded at 528. OnLoadGame subtracts the pivot again to find the chunk.
Point3 ChunkDataSaver::ChunkCentre(const WorldChunk& chunk) const {
    const DVec3 centre = chunk.Position();
    const DVec3 pivot = _env != nullptr ? _env->GetOriginPivot() : DVec3{0.0};
    return ConvertVector3ToPoint3({static_cast<float>(centre.x + pivot.x),
                                   static_cast<float>(centre.y),
                                   static_cast<float>(centre.z + pivot.z)});
}

ChunkData ChunkDataSaver::Record(const Enemy& mob, const WorldChunk& chunk) const {
    const Transform& t = mob.GetTransform();
    ChunkData record;
    record.Position = ConvertVector3ToPoint3(t.Position());
    record.Rotation = ConvertVector3ToPoint3(t.LocalEulerAngles());
    record.Scale = ConvertVector3ToPoint3(t.LocalScale());
    record.NameInPool = mob.GetPoolName();
    record.ChunkPosition = ChunkCentre(chunk);
    record.IsNotEmpty = chunk.IsNotEmpty;
    record.Health = mob.GetCurrentHealth();
    return record;
}

void ChunkDataSaver::OnChunkExitVisibleDistance(WorldChunk& chunk) {
    if (!chunk.Mobs)
        return;
    std::vector<ChunkData> records;
    ObjectPool* pool = ObjectPool::instance;
    // The list is emptied below, so returning copies to the pool cannot disturb the walk.
    const std::vector<Ref<Component>> mobs = *chunk.Mobs;
    for (const Ref<Component>& entry : mobs) {
        // An entry that no longer resolves, or is not an Enemy, yields null and gets no record;
        // the clear below takes it off the list too.
        auto* mob = dynamic_cast<Enemy*>(entry.Get());
        if (mob == nullptr)
            continue;
        // The record is taken while the creature is still live, because an object back in the pool
        // can be handed out again with another place and health.
        records.push_back(Record(*mob, chunk));
        mob->CurrentChunk = nullptr;
        if (pool != nullptr)
            pool->ReturnToPool(mob->GetPoolName(), &mob->GetGameObject());
    }
    chunk.Mobs->clear();
    // Replaces whatever was stored for this coordinate. A chunk whose list held no creature gets
    // an empty entry.
    _currentMobsData[chunk.Coord()] = std::move(records);
}

void ChunkDataSaver::OnChunkEnterVisibleDistance(WorldChunk& chunk) {
    const auto found = _currentMobsData.find(chunk.Coord());
    if (found == _currentMobsData.end())
        return;
    ObjectPool* pool = ObjectPool::instance;
    VoxelWorld* world = World();
    // Leaving here keeps the records in the map, so a later entry of the chunk can still bring the
    // creatures back.
    if (pool == nullptr || world == nullptr)
        return;
    for (const ChunkData& record : found->second) {
        GameObject* copy = pool->TakeFromPool(record.NameInPool, &world->GetTransform());
        if (copy == nullptr)
            continue;
        Enemy* mob = copy->GetComponent<Enemy>();
        if (mob == nullptr) {
            Log::Error("pool \"" + record.NameInPool +
                       "\" holds no creature; its record is dropped");
            pool->ReturnToPool(record.NameInPool, copy);
            continue;
        }
        Transform& t = copy->GetTransform();
        t.SetPosition(ConvertPoint3ToVector3(record.Position));
        t.SetLocalEulerAngles(ConvertPoint3ToVector3(record.Rotation));
        t.SetLocalScale(ConvertPoint3ToVector3(record.Scale));
        AddMobToChunk(chunk, *mob);
        mob->CurrentChunk = chunk;
        chunk.IsNotEmpty = record.IsNotEmpty;
        mob->SetCurrentHealth(record.Health);
    }
    // From now on the live creatures are the truth: records kept past this point would bring
    // back, at the next save, a creature killed or moved since.
    _currentMobsData.erase(found);
}

void ChunkDataSaver::OnSaveGame(SaveDictionary& dictionary) {
    VoxelWorld* world = World();
    if (world == nullptr)
        return;
    std::vector<ChunkData> all;
    for (const WorldChunk* chunk : world->Chunks()) {
        // A chunk adds to the save from one source only: its waiting records, else its live
        // creatures, else a marker.
        if (const auto found = _currentMobsData.find(chunk->Coord());
            found != _currentMobsData.end()) {
            all.insert(all.end(), found->second.begin(), found->second.end());
        } else if (chunk->Mobs) {
            for (const Ref<Component>& entry : *chunk->Mobs) {
                if (const auto* mob = dynamic_cast<const Enemy*>(entry.Get()))
                    all.push_back(Record(*mob, *chunk));
            }
        } else {
            // The marker carries just the chunk's position and IsNotEmpty. OnLoadGame tells it
            // from a creature by its zero Position.
            ChunkData marker;
            marker.ChunkPosition = ChunkCentre(*chunk);
            marker.IsNotEmpty = chunk->IsNotEmpty;
            all.push_back(std::move(marker));
        }
    }
    if (!all.empty())
        dictionary.Set(SAVE_LOAD_KEY, json::Write(all));
}

void ChunkDataSaver::OnLoadGame(const SaveDictionary& dictionary) {
    const std::string* text = dictionary.Find(SAVE_LOAD_KEY);
    VoxelWorld* world = World();
    if (text == nullptr || text->empty() || world == nullptr)
        return;
    std::vector<ChunkData> records;
    // On a read error the method leaves before the map is touched, so partly read records are not
    // used.
    if (const json::ReadResult result = json::Read(*text, records); !result) {
        Log::Error(std::string("the saved creatures of this world cannot be read (") +
                   result.Error + "); the world starts without them");
        return;
    }
    const DVec3 pivot = world->GetOriginPivot();
    for (ChunkData& record : records) {
        const Point3& p = record.IsMarker() ? record.ChunkPosition : record.Position;
        // With a pivot of 512, a saved x of 528 becomes 16 and falls in chunk 1. Because p refers
        // into record, the coordinate has to be worked out before the record is moved into the
        // map.
        const ChunkCoord coord = CoordOf({p.X - pivot.x, p.Y, p.Z - pivot.z});
        // Only the place is needed: making an empty chunk here would leave a hole that the
        // streamer takes for land already generated.
        if (record.IsMarker()) {
            if (WorldChunk* chunk = world->GetChunk(coord))
                chunk->IsNotEmpty = record.IsNotEmpty;
        } else {
            _currentMobsData[coord].push_back(std::move(record));
        }
    }
    // The world's start area entered the visible distance before the file was read, so its
    // chunks will not enter again: their creatures come back now.
    std::vector<Ref<WorldChunk>> shown;
    // Visible chunks with waiting records are collected first and entered afterwards, so the walk
    // over Chunks() is over before creatures are placed. They are held as Ref and tested again
    // before use.
    for (WorldChunk* chunk : world->Chunks()) {
        if (!chunk->IsHidden && _currentMobsData.count(chunk->Coord()) != 0)
            shown.emplace_back(chunk);
    }
    for (const Ref<WorldChunk>& chunk : shown) {
        if (WorldChunk* c = chunk.Get())
            OnChunkEnterVisibleDistance(*c);
    }
}

} // namespace hm
