// NavSurface: building floors from the voxel source, dirty tracking and position samples.
#include "platform/nav/nav_surface.h"

#include <algorithm>
#include <cmath>

#include "platform/nav/nav_query_settings.h"

namespace hm {

using detail::NavChunk;
using detail::NavFloor;

namespace {

// Sampled points keep this far inside their face, so the point's own cell is the face's cell.
constexpr double FACE_INSET = 1e-3;

// Gap along one axis between p and the unit span of a cell, zero inside it: p = 5.3 against cell 3
// gives 1.3, since that cell ends at 4.
double DistanceOutside(double p, int cellMin) {
    if (p < cellMin)
        return cellMin - p;
    if (p > cellMin + 1)
        return p - (cellMin + 1);
    return 0.0;
}

} // namespace

void NavSurface::SetSource(const NavVoxelSource* source) {
    if (source == _source)
        return;
    Clear();
    _source = source;
}

void NavSurface::Clear() {
    // The coordinates must be noted before the map is emptied, or paths through the dropped chunks
    // would not be noticed.
    for (const auto& entry : _chunks)
        NoteChanged(entry.first);
    _chunks.clear();
    _dirty.clear();
    ++_revision;
}

const NavChunk* NavSurface::FindChunk(NavChunkCoord coord) const {
    const auto it = _chunks.find(coord);
    return it != _chunks.end() ? it->second.get() : nullptr;
}

NavChunk* NavSurface::FindMutable(NavChunkCoord coord) {
    const auto it = _chunks.find(coord);
    return it != _chunks.end() ? it->second.get() : nullptr;
}

bool NavSurface::IsChunkDirty(NavChunkCoord coord) const {
    const NavChunk* chunk = FindChunk(coord);
    return chunk != nullptr && chunk->IsDirty;
}

void NavSurface::NoteChanged(NavChunkCoord coord) {
    // Kept free of duplicates, so a chunk rebuilt several times between two clears is listed once.
    if (std::find(_changed.begin(), _changed.end(), coord) == _changed.end())
        _changed.push_back(coord);
}

bool NavSurface::BuildChunk(NavChunkCoord coord) {
    if (_source == nullptr)
        return false;
    auto& slot = _chunks[coord];
    if (!slot) {
        slot = std::make_unique<NavChunk>();
        slot->Coord = coord;
    }
    Build(*slot);
    // An older entry for this chunk may still sit in _dirty. RebuildDirty skips entries whose flag
    // is clear, so nothing has to be searched for here.
    slot->IsDirty = false;
    NoteChanged(coord);
    ++_revision;
    MarkChunkDirty({coord.x, coord.y + 1, coord.z});
    MarkChunkDirty({coord.x, coord.y - 1, coord.z});
    return true;
}

void NavSurface::RemoveChunk(NavChunkCoord coord) {
    if (_chunks.erase(coord) == 0)
        return;
    NoteChanged(coord);
    ++_revision;
}

void NavSurface::MarkDirty(const IVec3& voxel) {
    // The voxel is the floor cell's support for y + 1 and part of the clearance counted by
    // the floors up to NAV_CLEARANCE_CAP - 1 below it.
    const int yMin = voxel.y - (NAV_CLEARANCE_CAP - 1);
    const int yMax = voxel.y + 1;
    // Shifting both ends gives one or two chunks: a voxel at y = 16 affects floors 9 to 17, so
    // chunks 0 and 1, while one at y = 8 affects floors 1 to 9, chunk 0 alone.
    for (int cy = yMin >> NAV_CHUNK_SHIFT; cy <= (yMax >> NAV_CHUNK_SHIFT); ++cy)
        MarkChunkDirty({voxel.x >> NAV_CHUNK_SHIFT, cy, voxel.z >> NAV_CHUNK_SHIFT});
}

void NavSurface::MarkChunkDirty(NavChunkCoord coord) {
    NavChunk* chunk = FindMutable(coord);
    // The flag keeps a chunk that is already waiting from being queued again. Chunks that were
    // never built are ignored, as they hold no floors to refresh.
    if (chunk == nullptr || chunk->IsDirty)
        return;
    chunk->IsDirty = true;
    _dirty.push_back(coord);
}

int NavSurface::RebuildDirty() {
    // Without a source the queue is left as it is, not emptied.
    if (_source == nullptr)
        return 0;
    int rebuilt = 0;
    std::vector<NavChunkCoord> pending;
    // The queue is moved out first, so a chunk marked while this pass runs would land in _dirty
    // for the next one and not disturb the loop.
    pending.swap(_dirty);
    for (const NavChunkCoord& coord : pending) {
        NavChunk* chunk = FindMutable(coord);
        // The entry may be stale: the chunk was removed, or BuildChunk has refreshed it since it
        // was queued.
        if (chunk == nullptr || !chunk->IsDirty)
            continue;
        Build(*chunk);
        chunk->IsDirty = false;
        NoteChanged(coord);
        ++rebuilt;
    }
    if (rebuilt > 0)
        ++_revision;
    // Keep the list's storage for the next frame.
    pending.clear();
    if (_dirty.empty())
        _dirty.swap(pending);
    return rebuilt;
}

void NavSurface::Build(NavChunk& chunk) {
    constexpr int N = NAV_CHUNK_SIZE;
    // One layer below the chunk (the supports of its lowest floors) up to the clearance of its
    // highest ones.
    constexpr int LAYERS = N + NAV_CLEARANCE_CAP;
    // Layer 0 is the cell layer just under the chunk. Chunk y = 2 reads y 31 to 54: its top floor
    // cell at 47 needs 47 to 54 to count a full clearance of 8.
    const IVec3 min{chunk.Coord.x * N, chunk.Coord.y * N - 1, chunk.Coord.z * N};
    const IVec3 size{N, LAYERS, N};
    _solid.resize(static_cast<std::size_t>(N * N * LAYERS));
    _source->ReadSolid(min, size, _solid.data());

    chunk.Floors.clear();
    int openRun[LAYERS + 1];
    for (int lz = 0; lz < N; ++lz) {
        for (int lx = 0; lx < N; ++lx) {
            const int column = lx + lz * N;
            // Floors are stored column after column and ColumnStart holds where each begins. A
            // floor needs an open cell over a solid one, so a column has at most 8 and a chunk
            // 2048, which fits 16 bits.
            chunk.ColumnStart[column] = static_cast<std::uint16_t>(chunk.Floors.size());
            // Same order as ReadSolid writes: x fastest, then z, then layer.
            auto solidAt = [&](int layer) { return _solid[column + N * N * layer] != 0; };
            // Sentinel above the last layer read. Counting from there, the highest floor at layer
            // 16 still sees 8 layers, so the cap is reached and no clearance is cut short.
            openRun[LAYERS] = 0;
            for (int layer = LAYERS - 1; layer >= 0; --layer)
                openRun[layer] =
                    solidAt(layer) ? 0 : std::min(openRun[layer + 1] + 1, NAV_CLEARANCE_CAP);
            for (int ly = 0; ly < N; ++ly) {
                const int feet = ly + 1; // layer of the floor cell
                if (openRun[feet] == 0 || !solidAt(feet - 1))
                    continue;
                // Asked only for cells that already qualify as floors, and only for the feet cell:
                // liquid higher up still counts as open clearance.
                if (_source->IsLiquid(min.x + lx, min.y + feet, min.z + lz))
                    continue;
                chunk.Floors.push_back(
                    {static_cast<std::uint8_t>(ly), static_cast<std::uint8_t>(openRun[feet])});
            }
        }
    }
    // One entry past the last column, so the end of each column can be read as the start of the
    // next.
    chunk.ColumnStart[detail::NAV_CHUNK_COLUMNS] = static_cast<std::uint16_t>(chunk.Floors.size());
}

int NavSurface::ClearanceAt(const IVec3& cell) const {
    int clearance = 0;
    // With equal bounds at most one floor is visited. Stored clearances are at least 1, so 0 can
    // only mean that there is no floor.
    ForFloors(cell.x, cell.z, cell.y, cell.y, [&](int, int c) { clearance = c; });
    return clearance;
}

bool NavSurface::SamplePosition(const DVec3& point, float maxDistance, int agentHeight,
                                DVec3& found, IVec3& cell) const {
    // Written as a negated comparison so that a NaN distance is refused along with a negative one.
    // On failure, found and cell keep their old values.
    if (!(maxDistance >= 0.0f) || !std::isfinite(point.x) || !std::isfinite(point.y) ||
        !std::isfinite(point.z))
        return false;
    // Beyond this the ring walk would be pointless work; nothing that far is "near".
    const double maxD = std::min(static_cast<double>(maxDistance), 1024.0);
    const int px = static_cast<int>(std::floor(point.x));
    const int pz = static_cast<int>(std::floor(point.z));
    // Rounded inward, so only floor heights within reach are visited: y = 5.3 with a reach of 2
    // gives floors 4 to 7.
    const int yMin = static_cast<int>(std::ceil(point.y - maxD));
    const int yMax = static_cast<int>(std::floor(point.y + maxD));
    const int rings = static_cast<int>(std::ceil(maxD)) + 1;

    double bestD2 = maxD * maxD;
    bool isFound = false;
    auto visit = [&](int x, int z) {
        const double ox = DistanceOutside(point.x, x);
        const double oz = DistanceOutside(point.z, z);
        const double dh2 = ox * ox + oz * oz;
        if (dh2 > bestD2)
            return;
        ForFloors(x, z, yMin, yMax, [&](int y, int clearance) {
            if (clearance < agentHeight)
                return;
            const double dy = point.y - y;
            const double d2 = dh2 + dy * dy;
            // Before the first hit an equal distance is accepted, so a floor exactly at the limit
            // counts. After that only a strictly nearer one wins, and ties stay with the floor
            // found first.
            if (d2 < bestD2 || (!isFound && d2 <= bestD2)) {
                bestD2 = d2;
                isFound = true;
                cell = {x, y, z};
            }
        });
    };
    for (int r = 0; r <= rings; ++r) {
        // Every column of ring r lies at least r - 1 away horizontally.
        if (r >= 1 && static_cast<double>(r - 1) * (r - 1) > bestD2)
            break;
        if (r == 0) {
            visit(px, pz);
            continue;
        }
        for (int x = px - r; x <= px + r; ++x) {
            visit(x, pz - r);
            visit(x, pz + r);
        }
        // The corners were covered by the two rows above; leaving them out here visits each column
        // once.
        for (int z = pz - r + 1; z <= pz + r - 1; ++z) {
            visit(px - r, z);
            visit(px + r, z);
        }
    }
    if (!isFound)
        return false;
    found = {std::clamp(point.x, cell.x + FACE_INSET, cell.x + 1 - FACE_INSET),
             static_cast<double>(cell.y),
             std::clamp(point.z, cell.z + FACE_INSET, cell.z + 1 - FACE_INSET)};
    return true;
}

} // namespace hm
