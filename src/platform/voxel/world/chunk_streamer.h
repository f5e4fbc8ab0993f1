// ChunkStreamer: keeps the chunks around a focus point generated, shown and announced. Workers
// generate; the main thread integrates finished chunks in the order they were asked for, so
// the world (and every detail generator's draws) comes out the same however fast the workers are.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/worker_pool.h"
#include "platform/math/math.h"
#include "platform/voxel/types/chunk_voxels.h"
#include "platform/voxel/types/voxel_coords.h"
#include "platform/voxel/world/chunk_storage.h"

namespace hm {

class TerrainGenerator;
class VoxelWorld;
class WorldChunk;

class ChunkStreamer {
public:
    static constexpr int MIN_VISIBLE_DISTANCE = 1;
    static constexpr int MAX_VISIBLE_DISTANCE = 32;

    // Generation runs on `workers` (a pool without threads leaves it to the calling thread).
    // The world and the pool must outlive the streamer.
    ChunkStreamer(VoxelWorld& world, WorkerPool& workers);
    ~ChunkStreamer();
    ChunkStreamer(const ChunkStreamer&) = delete;
    ChunkStreamer& operator=(const ChunkStreamer&) = delete;

    // Chunks kept in memory this many columns beyond the visible distance before they unload.
    int UnloadMargin = 2;
    // Most chunks unloaded in one frame.
    int UnloadBudget = 32;
    // Off: a frame joins the finished chunks that are ready, up to its budget, so a slow worker
    // never stalls a frame. On: a frame joins exactly its budget of chunks (or all that are
    // queued, if fewer) in request order, waiting for each and helping the workers, so the
    // world grows the same way frame by frame however fast the threads run. The headless
    // runner turns it on for runs that repeat byte for byte.
    bool IsJoinWaiting = false;
    // A chunk that should stay although it is far and unmodified (items lying in it).
    std::function<bool(const WorldChunk&)> IsKeptInMemory;
    // A chunk the streamer generated has just joined the world.
    std::function<void(WorldChunk&)> OnChunkInserted;
    // A chunk is about to be removed from memory.
    std::function<void(WorldChunk&)> OnChunkUnloading;

    // One frame: asks for the missing chunks within the world's visible distance of `focus`
    // (a world position; only its column counts), integrates at most `budget` finished chunks
    // (all that are ready when negative), raises the visibility notifications and unloads far
    // chunks that were never changed. Modified chunks stay in memory for the world file.
    void Update(const DVec3& focus, int budget);
    // Generates and integrates everything within the visible distance before returning; the
    // calling thread helps the workers.
    void Fill(const DVec3& focus);
    // Every chunk within the visible distance of `focus` is in memory.
    bool IsFilled(const DVec3& focus) const;

    // Drops queued work and forgets which chunks were announced (the generator changed or
    // every chunk was removed).
    void Reset();

    std::size_t PendingCount() const { return _queue.size(); }
    bool IsInVisibleDistance(ChunkCoord coord) const { return _visible.count(coord) != 0; }
    int VisibleDistance() const;
    std::size_t ThreadCount() const { return _tasks.ThreadCount(); }

private:
    struct Job {
        ChunkCoord Coord;
        std::shared_ptr<const TerrainGenerator> Generator;
        ChunkStorage Voxels; // split into planes on the worker: a compact chunk waits, not 24 KiB
        ChunkGenerationInfo Info;
        std::atomic<bool> IsReady{false};
    };

    void SyncGenerator();
    void RequestAround(ChunkCoord column, int distance);
    template <class F>
    void ForEachWantedCoord(ChunkCoord column, int distance, F&& f) const;
    bool IntegrateFront();
    // IntegrateFront after the front job is ready, helping the workers meanwhile.
    bool JoinFront();
    void UpdateVisibility(ChunkCoord column, int distance);
    void UnloadFar(ChunkCoord column, int distance);
    int TopChunkY() const;

    VoxelWorld* _world;
    WorkerPool::Group _tasks;
    const TerrainGenerator* _generator = nullptr;
    std::deque<std::shared_ptr<Job>> _queue; // in request order
    std::unordered_set<ChunkCoord> _pending;
    std::unordered_map<ChunkCoord, Ref<WorldChunk>> _visible;
    ChunkCoord _focusColumn;
    int _requestedDistance = -1;
    // Columns in the order they are asked for: nearest first.
    std::vector<std::pair<int, int>> _ring;
    int _ringDistance = -1;
};

// Squared distance in columns between two chunks, ignoring height. In 64 bits: chunks a world
// file may hold lie up to 2^27 columns apart on each axis, whose square passes 32 bits.
inline std::int64_t ColumnDistanceSquared(ChunkCoord a, ChunkCoord b) {
    const std::int64_t dx = std::int64_t{a.x} - b.x;
    const std::int64_t dz = std::int64_t{a.z} - b.z;
    return dx * dx + dz * dz;
}

} // namespace hm
