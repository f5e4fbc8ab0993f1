// ChunkStreamer: requests, in-order integration, visibility and unloading.
#include "platform/voxel/world/chunk_streamer.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/voxel/terrain/terrain_generator.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/world_chunk.h"

namespace hm {

ChunkStreamer::ChunkStreamer(VoxelWorld& world, WorkerPool& workers)
    : _world(&world), _tasks(workers) {}

// Running tasks share their jobs, so the queue may go first; the pool then joins its threads.
ChunkStreamer::~ChunkStreamer() = default;

int ChunkStreamer::VisibleDistance() const {
    return std::clamp(_world->VisibleDistance, MIN_VISIBLE_DISTANCE, MAX_VISIBLE_DISTANCE);
}

// The height is taken as exclusive, so one is subtracted before the shift: with a CHUNK_SHIFT of
// 4, a height of 32 gives 31 >> 4 = 1, not 2. A height of 0 gives -1, which the clamp raises to 0,
// so at least one layer is wanted.
int ChunkStreamer::TopChunkY() const {
    const int top = _generator != nullptr ? _generator->MaxGeneratedHeight() : WORLD_HEIGHT;
    return std::clamp((top - 1) >> CHUNK_SHIFT, 0, WORLD_HEIGHT_CHUNKS - 1);
}

void ChunkStreamer::Reset() {
    // Jobs already running keep their own data alive and are simply never integrated.
    _queue.clear();
    _pending.clear();
    // Chunks still in the world count as newly entered at the next UpdateVisibility, so their
    // enter notice is raised again.
    _visible.clear();
    // VisibleDistance never returns less than 1, so -1 forces the next Update to call
    // RequestAround even if the focus column has not moved.
    _requestedDistance = -1;
}

void ChunkStreamer::SyncGenerator() {
    const TerrainGenerator* current = _world->Generator().get();
    if (current != _generator) {
        Reset();
        _generator = current;
    }
}

template <class F>
void ChunkStreamer::ForEachWantedCoord(ChunkCoord column, int distance, F&& f) const {
    // Relies on _ring being sorted by distance: the first offset outside the circle ends the walk,
    // so a ring built for a larger distance also serves smaller ones.
    const int top = TopChunkY();
    for (const auto& [dx, dz] : _ring) {
        if (dx * dx + dz * dz > distance * distance)
            break;
        for (int cy = 0; cy <= top; ++cy)
            f(ChunkCoord{column.x + dx, cy, column.z + dz});
    }
}

void ChunkStreamer::RequestAround(ChunkCoord column, int distance) {
    // Offsets are relative to the focus column, so the ring is rebuilt only when the distance
    // grows past the largest one seen.
    if (_ringDistance < distance) {
        _ring.clear();
        for (int dz = -distance; dz <= distance; ++dz)
            for (int dx = -distance; dx <= distance; ++dx)
                if (dx * dx + dz * dz <= distance * distance)
                    _ring.emplace_back(dx, dz);
        // Nearest first; ties in a fixed order so requests never depend on the container.
        std::sort(_ring.begin(), _ring.end(), [](const auto& a, const auto& b) {
            const int da = a.first * a.first + a.second * a.second;
            const int db = b.first * b.first + b.second * b.second;
            if (da != db)
                return da < db;
            // Among the four offsets at squared distance 1 the order is (0,-1), (-1,0), (1,0),
            // (0,1).
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        _ringDistance = distance;
    }
    const std::shared_ptr<const TerrainGenerator>& generator = _world->Generator();
    ForEachWantedCoord(column, distance, [&](ChunkCoord coord) {
        // Coordinates already in the world or still queued are skipped, so overlapping requests
        // after a small move queue no chunk twice.
        if (_world->GetChunk(coord) != nullptr || _pending.count(coord) != 0)
            return;
        auto job = std::make_shared<Job>();
        job->Coord = coord;
        job->Generator = generator;
        _pending.insert(coord);
        _queue.push_back(job);
        _tasks.Submit([job] {
            // Generation writes records; each worker keeps one buffer for them.
            thread_local ChunkVoxels records;
            job->Generator->Generate(job->Coord, records, job->Info);
            job->Voxels.Assign(records);
            // The release store pairs with the acquire loads in IntegrateFront and JoinFront: a
            // thread that sees true also sees the finished Voxels and Info. It must stay the last
            // write to the job.
            job->IsReady.store(true, std::memory_order_release);
        });
    });
    _focusColumn = column;
    _requestedDistance = distance;
}

// Looks only at the front job, so a finished job behind an unfinished one waits and request order
// holds. True means a job was taken off the queue, even if its chunk was then discarded, so
// discarded jobs use up budget too.
bool ChunkStreamer::IntegrateFront() {
    if (_queue.empty() || !_queue.front()->IsReady.load(std::memory_order_acquire))
        return false;
    const std::shared_ptr<Job> job = std::move(_queue.front());
    _queue.pop_front();
    // Erased before the early returns, so a discarded coordinate can be requested again when the
    // focus comes back.
    _pending.erase(job->Coord);
    const int keep = VisibleDistance() + UnloadMargin;
    if (ColumnDistanceSquared(job->Coord, _focusColumn) > keep * keep)
        return true; // the player moved on; it would be unloaded at once
    if (_world->GetChunk(job->Coord) != nullptr)
        return true; // made meanwhile by a query or read from a file
    WorldChunk* chunk = _world->InsertGeneratedChunk(job->Coord, std::move(job->Voxels), job->Info);
    if (chunk != nullptr && OnChunkInserted)
        OnChunkInserted(*chunk);
    return true;
}

bool ChunkStreamer::JoinFront() {
    while (!_queue.empty() && !_queue.front()->IsReady.load(std::memory_order_acquire)) {
        // RunOne may pick up a task other than the front one, so the front flag is tested again
        // after each.
        if (!_tasks.Pool().RunOne())
            std::this_thread::yield();
    }
    return IntegrateFront();
}

// The order matters: the generator is synced before anything is requested, and visibility is
// updated before unloading, so a far chunk gets its exit notice while it is still in the world.
void ChunkStreamer::Update(const DVec3& focus, int budget) {
    SyncGenerator();
    if (_generator == nullptr)
        return;
    const ChunkCoord column{ChunkOfPosition(focus).x, 0, ChunkOfPosition(focus).z};
    const int distance = VisibleDistance();
    // Missing chunks are looked for only when the column or distance changes, not every frame.
    if (!(column == _focusColumn) || distance != _requestedDistance)
        RequestAround(column, distance);
    // Without worker threads the frame generates its own share.
    for (int n = 0;
         _tasks.ThreadCount() == 0 && (budget < 0 || n < budget) && _tasks.Pool().RunOne(); ++n) {
    }
    for (int n = 0; (budget < 0 || n < budget) && (IsJoinWaiting ? JoinFront() : IntegrateFront());
         ++n) {
    }
    UpdateVisibility(column, distance);
    UnloadFar(column, distance);
}

void ChunkStreamer::Fill(const DVec3& focus) {
    Update(focus, -1);
    while (!_queue.empty()) {
        if (IntegrateFront())
            continue;
        if (!_tasks.Pool().RunOne())
            std::this_thread::yield();
    }
    // Chunks integrated in the loop above have not been announced yet; this second pass raises
    // their enter notices.
    Update(focus, -1);
}

bool ChunkStreamer::IsFilled(const DVec3& focus) const {
    // A ring smaller than the visible distance would leave outer columns unchecked and could
    // report true too early.
    if (_generator == nullptr || _ringDistance < VisibleDistance())
        return false;
    const ChunkCoord column{ChunkOfPosition(focus).x, 0, ChunkOfPosition(focus).z};
    bool filled = true;
    ForEachWantedCoord(column, VisibleDistance(), [&](ChunkCoord coord) {
        filled = filled && _world->GetChunk(coord) != nullptr;
    });
    return filled;
}

// Compares the world's chunks with _visible, the set announced so far, and raises only the
// differences. _visible is brought fully up to date before the first handler runs, and exits are
// raised before enters.
void ChunkStreamer::UpdateVisibility(ChunkCoord column, int distance) {
    const int limit = distance * distance;
    std::vector<Ref<WorldChunk>> entered;
    for (WorldChunk* chunk : _world->Chunks()) {
        const bool inside = ColumnDistanceSquared(chunk->Coord(), column) <= limit;
        chunk->IsHidden = !inside;
        if (!inside)
            continue;
        auto [it, added] = _visible.try_emplace(chunk->Coord(), Ref<WorldChunk>(chunk));
        if (added)
            entered.emplace_back(chunk);
        else if (it->second.Get() != chunk)
            it->second = Ref<WorldChunk>(chunk); // replaced in place by a load: still shown
    }
    std::vector<Ref<WorldChunk>> exited;
    for (auto it = _visible.begin(); it != _visible.end();) {
        // An entry whose Ref is empty is dropped without an exit notice, as there is no chunk to
        // pass on.
        if (!it->second || ColumnDistanceSquared(it->first, column) > limit) {
            if (it->second)
                exited.push_back(it->second);
            it = _visible.erase(it);
        } else {
            ++it;
        }
    }
    // Handlers may create or drop chunks: the lists hold Refs, not the world's list.
    for (const Ref<WorldChunk>& chunk : exited)
        if (chunk)
            _world->OnChunkExitVisibleDistance.Raise(*chunk);
    for (const Ref<WorldChunk>& chunk : entered)
        if (chunk)
            _world->OnChunkEnterVisibleDistance.Raise(*chunk);
}

void ChunkStreamer::UnloadFar(ChunkCoord column, int distance) {
    const int keep = distance + UnloadMargin;
    // Coordinates are gathered first so that no chunk is removed while the world's list is being
    // walked.
    std::vector<ChunkCoord> doomed;
    for (WorldChunk* chunk : _world->Chunks()) {
        // Far chunks beyond the budget are left for later frames; chunks that are kept do not
        // count towards it.
        if (static_cast<int>(doomed.size()) >= UnloadBudget)
            break;
        if (chunk->IsModified || ColumnDistanceSquared(chunk->Coord(), column) <= keep * keep)
            continue;
        if (IsKeptInMemory && IsKeptInMemory(*chunk))
            continue;
        doomed.push_back(chunk->Coord());
    }
    for (const ChunkCoord& coord : doomed) {
        // Looked up again because a callback for an earlier chunk may already have removed this
        // one.
        WorldChunk* chunk = _world->GetChunk(coord);
        if (chunk == nullptr)
            continue;
        if (OnChunkUnloading)
            OnChunkUnloading(*chunk);
        _world->RemoveChunk(coord);
    }
}

} // namespace hm
