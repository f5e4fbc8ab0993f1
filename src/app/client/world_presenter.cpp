// Meshing on workers, uploads on the main thread, and the chunk flags that follow them.
#include "app/client/world_presenter.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/render/chunk_face_groups.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/world_chunk.h"

namespace hm {

namespace {

// Moves each chunk through a loop spread over frames: Present takes finished meshes, drops entries
// no longer wanted, then submits the most urgent chunks as snapshots to the pool. Workers touch
// only the snapshot, the kind table and the shared result queue, so entries, chunk flags and the
// renderer stay with the thread that calls Present. A version number ties each result to the entry
// that asked for it, and results that no longer match are thrown away.
constexpr int CHUNK_ROWS = WORLD_HEIGHT / CHUNK_SIZE;

// The larger of the two horizontal offsets, so a limit on it describes a square of columns;
// offsets of 3 and -5 give 5. Rows do not count.
int ColumnDistance(const ChunkCoord& a, const ChunkCoord& b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.z - b.z));
}

bool IsAllEmpty(const WorldChunk& chunk) {
    for (int i = 0; i < CHUNK_VOLUME; ++i) {
        if (chunk.At(i).Kind != 0)
            return false;
    }
    return true;
}

} // namespace

WorldPresenter::WorldPresenter(WorkerPool::Group& pool, ChunkMeshStore& renderer,
                               std::shared_ptr<const MeshKindTable> kinds)
    : _pool(pool), _renderer(renderer), _kinds(std::move(kinds)),
      _finished(std::make_shared<ResultQueue<Finished>>()) {}

// Jobs still running hold their own reference to the queue, so a late push lands in live memory
// even after the presenter is gone.
WorldPresenter::~WorldPresenter() {
    _finished->Clear();
}

void WorldPresenter::Reset() {
    // Jobs still running for the old world finish into the old queue, which nobody reads
    // again: their versions could match the new world's entries.
    _finished = std::make_shared<ResultQueue<Finished>>();
    _slots.clear();
    _side = 0;
    _renderer.Clear();
    _world = {};
    _stats = {};
}

WorldPresenter::Entry& WorldPresenter::SlotOf(const ChunkCoord& coord) {
    const auto wrap = [side = _side](int v) { return ((v % side) + side) % side; };
    const int row = std::clamp(coord.y, 0, CHUNK_ROWS - 1);
    return _slots[static_cast<std::size_t>((wrap(coord.z) * _side + wrap(coord.x)) * CHUNK_ROWS +
                                           row)];
}

WorldPresenter::Entry* WorldPresenter::Find(const ChunkCoord& coord) {
    Entry& slot = SlotOf(coord);
    return slot.IsUsed && slot.Coord == coord ? &slot : nullptr;
}

WorldPresenter::Entry& WorldPresenter::Claim(const ChunkCoord& coord) {
    Entry& slot = SlotOf(coord);
    if (slot.IsUsed && !(slot.Coord == coord))
        Drop(slot, ChunkOf(slot.Coord));
    if (!slot.IsUsed) {
        slot = Entry{};
        slot.Coord = coord;
        slot.IsUsed = true;
    }
    return slot;
}

WorldChunk* WorldPresenter::ChunkOf(const ChunkCoord& coord) const {
    VoxelWorld* world = _world.Get();
    return world != nullptr ? world->GetChunk(coord) : nullptr;
}

void WorldPresenter::Drop(Entry& entry, WorldChunk* chunk) {
    _renderer.Remove(entry.Coord);
    _renderer.SetFaceLinks(entry.Coord, ChunkFaceLinks::All());
    if (chunk != nullptr)
        chunk->IsRendered = false;
    entry = Entry{};
}

void WorldPresenter::Resize(int kept, const ChunkCoord& centre) {
    std::vector<Entry> old = std::move(_slots);
    // Exactly the kept square: no two of its chunks share a slot.
    _side = 2 * kept + 1;
    _slots.assign(static_cast<std::size_t>(_side * _side * CHUNK_ROWS), Entry{});
    for (Entry& entry : old) {
        if (!entry.IsUsed)
            continue;
        if (ColumnDistance(entry.Coord, centre) <= kept)
            SlotOf(entry.Coord) = entry;
        else
            Drop(entry, ChunkOf(entry.Coord));
    }
}

// Sets bit f for face f when that side is settled, by a loaded neighbour or by the world's edge.
// NeedsMesh compares the mask with the one stored at the snapshot, so a neighbour that loads or
// unloads causes a new mesh.
std::uint8_t WorldPresenter::NeighborMask(const WorldChunk& chunk) {
    std::uint8_t mask = 0;
    for (int f = 0; f < CHUNK_FACE_COUNT; ++f) {
        const auto face = static_cast<ChunkFace>(f);
        // Above the top row and below the bottom one nothing will ever load.
        const bool outside = (face == ChunkFace::PosY && chunk.Coord().y == CHUNK_ROWS - 1) ||
                             (face == ChunkFace::NegY && chunk.Coord().y == 0);
        if (outside || chunk.Neighbor(face) != nullptr)
            mask |= static_cast<std::uint8_t>(1u << f);
    }
    return mask;
}

bool WorldPresenter::NeedsMesh(const WorldChunk& chunk, const Entry* entry) const {
    if (entry == nullptr)
        return true;
    // One job per chunk at a time. A change made meanwhile stays in the chunk's flags or neighbour
    // mask and is picked up once the running job's result has arrived.
    if (entry->IsInFlight)
        return false;
    return chunk.IsDirty || chunk.IsRefresh || !chunk.IsRendered ||
           entry->Neighbors != NeighborMask(chunk);
}

void WorldPresenter::Submit(WorldChunk& chunk, Entry& entry) {
    entry.Version = _nextVersion++;
    entry.Neighbors = NeighborMask(chunk);
    chunk.IsDirty = false;
    chunk.IsRefresh = false;
    // Nothing to draw whatever the neighbours hold: each chunk draws its own voxels' faces.
    if (IsAllEmpty(chunk)) {
        _renderer.Remove(chunk.Coord());
        _renderer.SetFaceLinks(chunk.Coord(), ChunkFaceLinks::All());
        entry.IsInFlight = false;
        entry.IsResident = true;
        chunk.IsRendered = true;
        return;
    }
    chunk.IsRendered = false;
    entry.IsInFlight = true;
    auto input = std::make_shared<const ChunkMeshInput>(ChunkMeshInput::FromChunk(chunk));
    _pool.Submit(
        [input, kinds = _kinds, out = _finished, coord = chunk.Coord(), version = entry.Version] {
            ChunkMesh mesh = BuildChunkMesh(*input, *kinds);
            // Grouped here, off the main thread, so the renderer can skip faces turned away.
            GroupQuadsByFace(mesh.Opaque);
            GroupQuadsByFace(mesh.Cutout);
            GroupQuadsByFace(mesh.Water);
            out->Push({coord, version, std::move(mesh), ChunkFaceLinks::Of(*input, *kinds)});
        });
}

void WorldPresenter::Present(VoxelWorld* world, const DVec3& viewer, int distance,
                             PresenterBudget budget) {
    // By link, not address: a world made where a destroyed one stood is a different world.
    if (world != _world.Get()) {
        Reset();
        _world = world;
    }
    _stats.UploadedThisFrame = 0;
    if (world == nullptr)
        return;
    _renderer.SetOriginPivot(world->GetOriginPivot());
    const ChunkCoord centre = ChunkOfPosition(viewer);
    // Meshes are kept one column beyond the visible distance, so walking back and forth
    // across a border does not mesh the same chunks again and again.
    const int kept = std::max(distance, 0) + 1;
    if (_side != 2 * kept + 1)
        Resize(kept, centre);
    ++_frame;

    for (Finished& f : _finished->Take(static_cast<std::size_t>(std::max(budget.Uploads, 0)))) {
        Entry* entry = Find(f.Coord);
        // A chunk that changed again, left, or was replaced meanwhile has a newer version.
        if (entry == nullptr || entry->Version != f.Version)
            continue;
        _renderer.Upload(f.Coord, f.Mesh);
        _renderer.SetFaceLinks(f.Coord, f.Links);
        entry->IsInFlight = false;
        entry->IsResident = true;
        ++_stats.Uploaded;
        ++_stats.UploadedThisFrame;
        if (WorldChunk* chunk = world->GetChunk(f.Coord); chunk && !chunk->IsDirty)
            chunk->IsRendered = true;
    }

    // One pass over the loaded chunks marks the kept ones seen and collects those to mesh.
    _wanted.clear();
    for (WorldChunk* chunk : world->Chunks()) {
        const ChunkCoord c = chunk->Coord();
        const int columns = ColumnDistance(c, centre);
        if (columns > kept)
            continue;
        Entry* entry = Find(c);
        if (chunk->IsHidden) {
            if (entry != nullptr)
                Drop(*entry, chunk);
            continue;
        }
        if (entry != nullptr)
            entry->Seen = _frame;
        if (columns > distance || !NeedsMesh(*chunk, entry))
            continue;
        const int dx = c.x - centre.x, dz = c.z - centre.z;
        // Changed chunks jump the queue: an edit the player made is what they look at.
        const int priority =
            chunk->IsDirty && chunk->IsRendered ? -1 : dx * dx + dz * dz + std::abs(c.y - centre.y);
        _wanted.push_back({priority, chunk});
    }
    std::sort(_wanted.begin(), _wanted.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const bool onMainThread = _pool.ThreadCount() == 0;
    const std::size_t backlog = onMainThread
                                    ? static_cast<std::size_t>(std::max(budget.Snapshots, 0))
                                    : _pool.ThreadCount() * 6;
    int snapshots = 0;
    for (const auto& [_, chunk] : _wanted) {
        if (snapshots >= budget.Snapshots || _pool.Busy() >= backlog)
            break;
        Entry& entry = Claim(chunk->Coord());
        entry.Seen = _frame;
        Submit(*chunk, entry);
        ++snapshots;
    }
    if (onMainThread) {
        // At least one task a frame, so a slow machine still gets there.
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::duration<double, std::milli>(budget.MainThreadMilliseconds);
        while (_pool.Pool().RunOne() && std::chrono::steady_clock::now() < until) {
        }
    }

    // Slots the pass did not see belong to chunks unloaded, or left behind by the viewer.
    _stats.InFlight = 0;
    _stats.Resident = 0;
    for (Entry& entry : _slots) {
        if (!entry.IsUsed)
            continue;
        if (entry.Seen != _frame) {
            Drop(entry, world->GetChunk(entry.Coord));
            continue;
        }
        _stats.InFlight += entry.IsInFlight ? 1 : 0;
        _stats.Resident += entry.IsResident && !entry.IsInFlight ? 1 : 0;
    }
}

WorldPresenter::Readiness WorldPresenter::ReadinessAround(const DVec3& viewer, int distance) const {
    Readiness r;
    const VoxelWorld* world = _world.Get();
    if (world == nullptr)
        return r;
    const ChunkCoord centre = ChunkOfPosition(viewer);
    const int top = TopChunkRow(*world);
    for (int dz = -distance; dz <= distance; ++dz) {
        for (int dx = -distance; dx <= distance; ++dx) {
            if (dx * dx + dz * dz > distance * distance)
                continue;
            for (int y = 0; y <= top; ++y) {
                ++r.Needed;
                const WorldChunk* chunk =
                    world->GetChunk(ChunkCoord{centre.x + dx, y, centre.z + dz});
                r.Ready += chunk != nullptr && chunk->IsRendered ? 1 : 0;
            }
        }
    }
    return r;
}

int TopChunkRow(const VoxelWorld& world) {
    const auto& generator = world.Generator();
    if (generator == nullptr)
        return CHUNK_ROWS - 1;
    // The height is a count of voxels, hence the minus 1: with chunks of 16, height 64 ends in row
    // 3 and height 65 in row 4.
    return std::clamp((generator->MaxGeneratedHeight() - 1) / CHUNK_SIZE, 0, CHUNK_ROWS - 1);
}

} // namespace hm
