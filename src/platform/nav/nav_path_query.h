// NavPathQuery: A* over walkable cells with 8-neighbour moves, then a straightened corner list.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/nav/nav_path.h"
#include "platform/nav/nav_query_settings.h"
#include "platform/nav/nav_surface.h"

namespace hm {

// Moves: to each of the 4 side columns onto a floor at most StepUp higher (with headroom for
// the climb where the body starts) or at most DropDown lower (with room to step over the
// ledge in the column below); to each of the 4 diagonal columns only on the level and only
// when both side columns are walkable on that level, so no corner of a solid voxel is cut.
//
// Buffers are kept between calls: once warm a query allocates nothing. Visited cells are found
// through a stamped table of the columns around the start (each column lists its few visited
// cells), so nothing is cleared between queries and the table stays small enough for the cache.
// One query at a time; main thread only.
class NavPathQuery {
public:
    explicit NavPathQuery(const NavSurface& surface) : _surface(&surface) {}
    NavPathQuery(const NavPathQuery&) = delete;
    NavPathQuery& operator=(const NavPathQuery&) = delete;

    // Grid coordinates. `corners` is replaced: the start placed on the surface, each turn of
    // the straightened path, then the end (Complete) or the reached cell's point closest to
    // `to` (Partial); empty when Invalid.
    NavPathStatus FindPath(const DVec3& from, const DVec3& to, const NavQuerySettings& settings,
                           std::vector<DVec3>& corners);

    // Cells expanded by the last search.
    int LastExpandedCount() const { return _expanded; }

private:
    static constexpr std::uint32_t NO_NODE = 0xFFFFFFFFu;

    struct Node {
        IVec3 Cell;
        float G;
        float F;
        std::uint32_t Parent;
        // The next visited cell of the same column.
        std::uint32_t NextInColumn;
        std::uint8_t Clearance;
        bool IsClosed;
    };
    struct OpenEntry {
        float F;
        std::uint32_t Node;
    };
    struct ColumnSlot {
        std::uint32_t Stamp = 0;
        std::uint32_t First = 0;
    };

    void Prepare(const IVec3& startCell);
    const detail::NavChunk* Chunk(int cx, int cy, int cz);
    template <class F>
    void ForFloors(int x, int z, int yMin, int yMax, F&& f);
    int ClearanceAt(int x, int y, int z);
    // The floor a body on `cell` reaches by moving into the adjacent column (nx, nz); on
    // success `cell` and `clearance` become that floor.
    bool StepInto(IVec3& cell, int& clearance, int nx, int nz);
    float Heuristic(const IVec3& cell) const;
    // The cell's column in the search box, or -1 outside it.
    int ColumnIndex(const IVec3& cell) const;
    void Reach(std::uint32_t from, const IVec3& cell, int clearance, float cost);
    void Expand(std::uint32_t node);

    void Straighten(const DVec3& startPoint, const DVec3& endPoint, std::vector<DVec3>& corners);
    bool IsClearLine(std::size_t a, std::size_t b);
    bool Walk(const DVec3& start, const DVec3& end, IVec3 cell, int clearance,
              const IVec3* mustEnd);

    const NavSurface* _surface;
    NavQuerySettings _settings;

    // Search box: cells within _radius of _origin on every axis.
    IVec3 _origin{0};
    int _radius = 0;
    int _side = 0;
    std::vector<ColumnSlot> _columns;
    std::uint32_t _stamp = 0;

    // Chunks around the start chunk, resolved once per query.
    NavChunkCoord _chunkBase;
    int _chunkReach = 0;
    int _chunkSide = 0;
    std::vector<const detail::NavChunk*> _chunkCache;
    std::vector<std::uint32_t> _chunkStamp;

    std::vector<Node> _nodes;
    std::vector<OpenEntry> _open;
    IVec3 _goalCell{0};
    DVec3 _target{0.0};
    std::uint32_t _best = 0;
    double _bestDistance2 = 0.0;
    int _expanded = 0;

    // The cell path and its waypoints, start first.
    std::vector<IVec3> _cells;
    std::vector<std::uint8_t> _cellClearance;
    std::vector<DVec3> _points;
};

} // namespace hm
