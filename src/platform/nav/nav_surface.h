// NavSurface: the walkable cells over a voxel source, built and rebuilt chunk by chunk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/math.h"
#include "platform/nav/detail/nav_chunk.h"
#include "platform/nav/nav_voxel_source.h"

namespace hm {

// A cell is walkable for a body of height h when it is open and not liquid, the cell below is
// solid, and the h - 1 cells above it are open too. Only chunks that have been built answer;
// everywhere else nothing is walkable, which is what keeps creatures out of unloaded land.
//
// A floor depends on its own column alone (the cell below and the cells above), so an edit
// touches the chunk holding the voxel and, near its top or bottom face, the chunk above or
// below; never a side neighbour. Moves between columns are judged at query time.
//
// Main thread only.
class NavSurface {
public:
    NavSurface() = default;
    explicit NavSurface(const NavVoxelSource* source) : _source(source) {}
    NavSurface(const NavSurface&) = delete;
    NavSurface& operator=(const NavSurface&) = delete;

    // Not owned. Changing it drops every chunk.
    void SetSource(const NavVoxelSource* source);
    const NavVoxelSource* Source() const { return _source; }

    // Builds (or rebuilds) the chunk now from the source and makes it ready. The chunks above
    // and below, when ready, are marked dirty: their floors at the shared face read this one.
    // False without a source.
    bool BuildChunk(NavChunkCoord coord);
    // The chunk is no longer ready (the world unloaded it).
    void RemoveChunk(NavChunkCoord coord);
    void Clear();

    // A voxel changed: marks every ready chunk whose floors may read it. RebuildDirty (the
    // nav world calls it once a frame) rebuilds them; until then they answer as before.
    void MarkDirty(const IVec3& voxel);
    void MarkChunkDirty(NavChunkCoord coord);
    // Rebuilds every dirty chunk; returns how many.
    int RebuildDirty();
    bool HasDirtyChunks() const { return !_dirty.empty(); }

    bool IsChunkReady(NavChunkCoord coord) const { return FindChunk(coord) != nullptr; }
    bool IsChunkDirty(NavChunkCoord coord) const;
    std::size_t ChunkCount() const { return _chunks.size(); }
    const detail::NavChunk* FindChunk(NavChunkCoord coord) const;

    // Counts every build and removal; lets users notice that something changed.
    std::uint64_t Revision() const { return _revision; }
    // Chunks built, rebuilt or removed since the last ClearChangedChunks (the nav world
    // clears it every step).
    const std::vector<NavChunkCoord>& ChangedChunks() const { return _changed; }
    void ClearChangedChunks() { _changed.clear(); }

    // --- queries, in grid coordinates ---
    // Open cells above the floor at `cell` (capped), or 0 when it is no floor of a ready chunk.
    int ClearanceAt(const IVec3& cell) const;
    bool IsWalkable(const IVec3& cell, int agentHeight) const {
        return ClearanceAt(cell) >= agentHeight;
    }
    // Calls f(y, clearance) for the floors of column (x, z) with yMin <= y <= yMax, lowest
    // first, in ready chunks.
    template <class F>
    void ForFloors(int x, int z, int yMin, int yMax, F&& f) const;

    // The nearest point to `point` on the top face of a cell walkable for `agentHeight`, no
    // farther than maxDistance. Faces are the unit squares at each floor's height.
    bool SamplePosition(const DVec3& point, float maxDistance, int agentHeight, DVec3& found,
                        IVec3& cell) const;

private:
    void Build(detail::NavChunk& chunk);
    detail::NavChunk* FindMutable(NavChunkCoord coord);
    void NoteChanged(NavChunkCoord coord);

    const NavVoxelSource* _source = nullptr;
    std::unordered_map<NavChunkCoord, std::unique_ptr<detail::NavChunk>, NavChunkCoordHash> _chunks;
    std::vector<NavChunkCoord> _dirty;
    std::vector<NavChunkCoord> _changed;
    std::vector<std::uint8_t> _solid; // build scratch
    std::uint64_t _revision = 0;
};

template <class F>
void NavSurface::ForFloors(int x, int z, int yMin, int yMax, F&& f) const {
    if (yMin > yMax)
        return;
    const int cx = x >> NAV_CHUNK_SHIFT;
    const int cz = z >> NAV_CHUNK_SHIFT;
    const int lx = x & NAV_CHUNK_MASK;
    const int lz = z & NAV_CHUNK_MASK;
    for (int cy = yMin >> NAV_CHUNK_SHIFT; cy <= (yMax >> NAV_CHUNK_SHIFT); ++cy) {
        const detail::NavChunk* chunk = FindChunk({cx, cy, cz});
        if (chunk == nullptr)
            continue;
        const int baseY = cy * NAV_CHUNK_SIZE;
        for (const detail::NavFloor& floor : chunk->Column(lx, lz)) {
            const int y = baseY + floor.LocalY;
            if (y < yMin)
                continue;
            if (y > yMax)
                return;
            f(y, static_cast<int>(floor.Clearance));
        }
    }
}

} // namespace hm
