// Meshing on workers, uploads on the main thread, and the chunk flags that follow them.
#include "app/client/world_presenter.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/voxel/voxel_world.h"
#include "platform/voxel/world_chunk.h"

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

WorldPresenter::WorldPresenter(ClientWorkerPool& pool, VoxelChunkRenderer& renderer,
                               std::shared_ptr<const MeshKindTable> kinds)
    : _pool(pool), _renderer(renderer), _kinds(std::move(kinds)),
      _finished(std::make_shared<ResultQueue<Finished>>()) {}

// Jobs still running hold their own reference to the queue, so a late push lands in live memory
// even after the presenter is gone.
WorldPresenter::~WorldPresenter() {
    _finished->Clear();
}

// The version counter is deliberately not restarted: a job from before the reset may still push
// its result, and its old number must not match an entry made later for the same coordinate.
void WorldPresenter::Reset() {
    _finished->Clear();
    _entries.clear();
    _renderer.Clear();
    _world = nullptr;
    _stats = {};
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
    // The flags are cleared before the snapshot is taken, so a flag found set later means a change
    // this mesh does not contain.
    chunk.IsDirty = false;
    chunk.IsRefresh = false;
    // Nothing to draw whatever the neighbours hold: each chunk draws its own voxels' faces.
    if (IsAllEmpty(chunk)) {
        _renderer.Remove(chunk.Coord());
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
            out->Push({coord, version, BuildChunkMesh(*input, *kinds)});
        });
}

void WorldPresenter::Drop(const ChunkCoord& coord) {
    _renderer.Remove(coord);
    _entries.erase(coord);
}

void WorldPresenter::Present(VoxelWorld* world, const DVec3& viewer, int distance,
                             PresenterBudget budget) {
    if (world != _world) {
        // Entries are keyed by coordinate alone, so those of another world would be mistaken for
        // this one's.
        Reset();
        _world = world;
    }
    _stats.UploadedThisFrame = 0;
    if (world == nullptr)
        return;
    _renderer.SetOriginPivot(world->GetOriginPivot());
    const ChunkCoord centre = ChunkOfPosition(viewer);

    // A negative budget would turn into a huge count when cast, hence the floor at 0. Stale
    // results use up the budget too.
    for (Finished& f : _finished->Take(static_cast<std::size_t>(std::max(budget.Uploads, 0)))) {
        const auto it = _entries.find(f.Coord);
        // A chunk that changed again, left, or was replaced meanwhile has a newer version.
        if (it == _entries.end() || it->second.Version != f.Version)
            continue;
        _renderer.Upload(f.Coord, f.Mesh);
        it->second.IsInFlight = false;
        it->second.IsResident = true;
        ++_stats.Uploaded;
        ++_stats.UploadedThisFrame;
        // A chunk edited after its snapshot still gets this mesh, but stays unrendered so that it
        // is not counted as ready with old content.
        if (WorldChunk* chunk = world->GetChunk(f.Coord); chunk && !chunk->IsDirty)
            chunk->IsRendered = true;
    }

    // Meshes of chunks that are gone, hidden or out of sight leave the GPU.
    std::vector<ChunkCoord> gone;
    for (const auto& [coord, entry] : _entries) {
        const WorldChunk* chunk = world->GetChunk(coord);
        // The extra column stops chunks at the border from being dropped and rebuilt as the viewer
        // steps to and fro. With a distance of 8, a mesh at 9 is kept but not renewed, and one at
        // 10 goes.
        if (chunk == nullptr || chunk->IsHidden || ColumnDistance(coord, centre) > distance + 1)
            gone.push_back(coord);
    }
    // Erasing inside the loop above would invalidate its iterator, so the coordinates are
    // collected first.
    for (const ChunkCoord& c : gone) {
        if (WorldChunk* chunk = world->GetChunk(c))
            chunk->IsRendered = false;
        Drop(c);
    }

    std::vector<std::pair<int, WorldChunk*>> wanted;
    for (WorldChunk* chunk : world->Chunks()) {
        const ChunkCoord c = chunk->Coord();
        if (chunk->IsHidden || ColumnDistance(c, centre) > distance)
            continue;
        const auto it = _entries.find(c);
        if (!NeedsMesh(*chunk, it == _entries.end() ? nullptr : &it->second))
            continue;
        // Horizontal offsets count squared and rows singly: offsets of 2 and 1 with 3 rows between
        // give 4 + 1 + 3 = 8.
        const int dx = c.x - centre.x, dz = c.z - centre.z;
        // Changed chunks jump the queue: an edit the player made is what they look at.
        const int priority =
            chunk->IsDirty && chunk->IsRendered ? -1 : dx * dx + dz * dz + std::abs(c.y - centre.y);
        wanted.push_back({priority, chunk});
    }
    std::sort(wanted.begin(), wanted.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Keeps the queue short so that a nearer or edited chunk need not wait behind old requests; 4
    // threads allow a backlog of 24.
    const std::size_t backlog = _pool.ThreadCount() * 6;
    int snapshots = 0;
    for (const auto& [_, chunk] : wanted) {
        if (snapshots >= budget.Snapshots || _pool.Busy() >= backlog)
            break;
        Submit(*chunk, _entries[chunk->Coord()]);
        ++snapshots;
    }

    _stats.InFlight = 0;
    _stats.Resident = 0;
    for (const auto& [coord, entry] : _entries) {
        _stats.InFlight += entry.IsInFlight ? 1 : 0;
        _stats.Resident += entry.IsResident && !entry.IsInFlight ? 1 : 0;
    }
}

WorldPresenter::Readiness WorldPresenter::ReadinessAround(const DVec3& viewer, int distance) const {
    Readiness r;
    if (_world == nullptr)
        return r;
    const ChunkCoord centre = ChunkOfPosition(viewer);
    const int top = TopChunkRow(*_world);
    for (int dz = -distance; dz <= distance; ++dz) {
        for (int dx = -distance; dx <= distance; ++dx) {
            if (dx * dx + dz * dz > distance * distance)
                continue;
            // A chunk that is not loaded counts as needed but not ready. A distance of 2 covers 13
            // columns, so with a top row of 3 the need is 52.
            for (int y = 0; y <= top; ++y) {
                ++r.Needed;
                const WorldChunk* chunk =
                    _world->GetChunk(ChunkCoord{centre.x + dx, y, centre.z + dz});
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
