// WorldPresenter: keeps the GPU's chunk meshes in step with a voxel world. Chunks near the
// viewer are meshed on the worker pool with the pure mesher, finished meshes are uploaded
// within a per-frame budget, and a chunk's rendered flag is set once its mesh is on the GPU.
// A chunk that changes (dirty or refresh) or gains a neighbour is meshed again; its old mesh
// stays on screen until the new one is uploaded, so an edit never shows a hole.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/result_queue.h"
#include "platform/engine/worker_pool.h"
#include "platform/render/chunk_face_links.h"
#include "platform/render/chunk_mesh.h"
#include "platform/render/chunk_mesh_store.h"
#include "platform/voxel/types/voxel_coords.h"

namespace hm {

class VoxelWorld;
class WorldChunk;

struct PresenterBudget {
    int Uploads = 16;   // meshes handed to the GPU per frame
    int Snapshots = 24; // chunks copied for meshing per frame (a copy is a few µs on this thread)
    // Where the pool has no threads (a browser page without shared memory) the main thread
    // meshes what it queued, for about this long each frame.
    double MainThreadMilliseconds = 6.0;
};

struct PresenterStats {
    int Resident = 0;       // chunks with a mesh for their current content
    int InFlight = 0;       // being meshed
    long long Uploaded = 0; // meshes uploaded since the start
    int UploadedThisFrame = 0;
};

// The highest chunk row terrain can reach; the rows above hold nothing but sky.
int TopChunkRow(const VoxelWorld& world);

class WorldPresenter {
public:
    WorldPresenter(WorkerPool::Group& pool, ChunkMeshStore& renderer,
                   std::shared_ptr<const MeshKindTable> kinds);
    ~WorldPresenter();
    WorldPresenter(const WorldPresenter&) = delete;
    WorldPresenter& operator=(const WorldPresenter&) = delete;

    // Main thread, GL context current. `distance` is the visible distance in chunks around the
    // viewer's chunk column; chunks farther away (or hidden, or unloaded) leave the GPU.
    void Present(VoxelWorld* world, const DVec3& viewer, int distance, PresenterBudget budget);
    // Forgets every mesh (a new world, a scene change).
    void Reset();

    // The start area: every chunk up to the highest terrain row (TopChunkRow) of the columns
    // within a circle of `distance` around the viewer's column, the area the world streams.
    struct Readiness {
        int Ready = 0;
        int Needed = 0;
    };
    Readiness ReadinessAround(const DVec3& viewer, int distance) const;
    const PresenterStats& Stats() const { return _stats; }

private:
    // One slot per chunk of the kept square (the visible distance plus one column each way),
    // found by the chunk's coordinates modulo the square's side: a square that follows the
    // viewer reuses the slots of the columns it leaves. Slots are checked by their coordinates.
    struct Entry {
        ChunkCoord Coord;
        std::uint64_t Version = 0;  // of the snapshot being meshed or last uploaded
        std::uint32_t Seen = 0;     // the last frame that found the chunk loaded and kept
        std::uint8_t Neighbors = 0; // face neighbours present when it was snapshot
        bool IsUsed = false;
        bool IsInFlight = false;
        bool IsResident = false;
    };
    struct Finished {
        ChunkCoord Coord;
        std::uint64_t Version;
        ChunkMesh Mesh;
        ChunkFaceLinks Links;
    };

    static std::uint8_t NeighborMask(const WorldChunk& chunk);
    bool NeedsMesh(const WorldChunk& chunk, const Entry* entry) const;
    void Submit(WorldChunk& chunk, Entry& entry);
    Entry& SlotOf(const ChunkCoord& coord);
    Entry* Find(const ChunkCoord& coord);
    // The slot for `coord`, emptied of whatever chunk held it before.
    Entry& Claim(const ChunkCoord& coord);
    // The chunk's mesh leaves the GPU; `chunk` (when still loaded) is no longer rendered.
    void Drop(Entry& entry, WorldChunk* chunk);
    // The chunk in the presented world, or null (none loaded there, or the world is gone).
    WorldChunk* ChunkOf(const ChunkCoord& coord) const;
    void Resize(int kept, const ChunkCoord& centre);

    WorkerPool::Group& _pool;
    ChunkMeshStore& _renderer;
    std::shared_ptr<const MeshKindTable> _kinds;
    std::shared_ptr<ResultQueue<Finished>> _finished;
    std::vector<Entry> _slots;
    int _side = 0;
    Ref<VoxelWorld> _world;
    std::uint64_t _nextVersion = 1;
    std::uint32_t _frame = 0;
    std::vector<std::pair<int, WorldChunk*>> _wanted; // kept to spare an allocation per frame
    PresenterStats _stats;
};

} // namespace hm
