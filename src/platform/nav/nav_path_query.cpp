// NavPathQuery: the search, its neighbour rules and the line-of-sight straightening.
#include "platform/nav/nav_path_query.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace hm {

using detail::NavChunk;
using detail::NavFloor;

namespace {

// Length of a diagonal step when a side step costs 1. Expand charges these costs and Heuristic
// estimates with the same ones, so a change here keeps both in agreement.
constexpr float DIAGONAL_COST = 1.41421356f;
// Climbing costs more than walking, dropping a little: on a tie the search keeps level.
constexpr float UP_COST = 0.5f;
constexpr float DOWN_COST = 0.25f;
// Slightly greedy: among equal paths prefer cells nearer the goal, which halves expansions on
// open ground at the price of paths at most 0.1 % longer.
constexpr float HEURISTIC_WEIGHT = 1.001f;

const NavChunk* const UNRESOLVED = nullptr;

// The standard heap functions keep the largest entry in front; turning the comparison round puts
// the lowest F there instead.
bool OpenLess(float a, float b) {
    return a > b;
}

// Centred in x and z only; y stays the cell's own height, which is the floor the body stands on.
DVec3 CellCentre(const IVec3& cell) {
    return {cell.x + 0.5, cell.y, cell.z + 0.5};
}

double Distance2(const DVec3& a, const DVec3& b) {
    const DVec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

} // namespace

// Makes the tables ready for one query around `startCell`. They are sized again only when the
// radius changes: a radius of 64 gives a side of 129 and 16641 columns. Otherwise raising the
// stamp is enough to make every slot left by earlier queries count as empty.
void NavPathQuery::Prepare(const IVec3& startCell) {
    if (_radius != _settings.SearchRadius) {
        _radius = _settings.SearchRadius;
        _side = 2 * _radius + 1;
        _columns.assign(static_cast<std::size_t>(_side) * _side, ColumnSlot{});
        _stamp = 0;
        // The extra chunk covers a start cell near the edge of its chunk. With chunks of 16 and a
        // radius of 40, the farthest cell lies up to (15 + 40) / 16 = 3 chunks away, which is 40 /
        // 16 + 1.
        _chunkReach = _radius / NAV_CHUNK_SIZE + 1;
        _chunkSide = 2 * _chunkReach + 1;
        _chunkCache.assign(static_cast<std::size_t>(_chunkSide) * _chunkSide * _chunkSide,
                           UNRESOLVED);
        _chunkStamp.assign(_chunkCache.size(), 0);
    }
    // Fresh slots carry stamp 0, so a running query must never use 0 or it would take untouched
    // slots for its own.
    if (++_stamp == 0) {
        // After 2^32 queries the stamps wrap: start every slot afresh once.
        std::fill(_columns.begin(), _columns.end(), ColumnSlot{});
        std::fill(_chunkStamp.begin(), _chunkStamp.end(), 0u);
        _stamp = 1;
    }
    _origin = startCell;
    _chunkBase = NavChunkOfCell(startCell);
    _nodes.clear();
    _open.clear();
    _expanded = 0;
}

// Looks a chunk up through the per-query cache; coordinates outside the cached cube go straight to
// the surface, so the cache limits speed and not reach.
const NavChunk* NavPathQuery::Chunk(int cx, int cy, int cz) {
    const int ix = cx - _chunkBase.x + _chunkReach;
    const int iy = cy - _chunkBase.y + _chunkReach;
    const int iz = cz - _chunkBase.z + _chunkReach;
    if (ix < 0 || iy < 0 || iz < 0 || ix >= _chunkSide || iy >= _chunkSide || iz >= _chunkSide)
        return _surface->FindChunk({cx, cy, cz});
    const std::size_t i = static_cast<std::size_t>(ix + _chunkSide * (iz + _chunkSide * iy));
    // The stamp decides whether a slot is resolved, not the pointer: a chunk that was not found is
    // cached as null too and is not looked up again in this query.
    if (_chunkStamp[i] != _stamp) {
        _chunkStamp[i] = _stamp;
        _chunkCache[i] = _surface->FindChunk({cx, cy, cz});
    }
    return _chunkCache[i];
}

// Calls `f(y, clearance)` for each floor of column (x, z) with yMin <= y <= yMax, both ends
// included, across chunk borders. Chunks are visited from low to high.
template <class F>
void NavPathQuery::ForFloors(int x, int z, int yMin, int yMax, F&& f) {
    // Shift and mask round towards negative infinity, so cells below zero land in the right chunk:
    // with chunks of 16, x = -1 gives chunk -1 and local 15, where a division would give chunk 0.
    const int cx = x >> NAV_CHUNK_SHIFT;
    const int cz = z >> NAV_CHUNK_SHIFT;
    const int lx = x & NAV_CHUNK_MASK;
    const int lz = z & NAV_CHUNK_MASK;
    for (int cy = yMin >> NAV_CHUNK_SHIFT; cy <= (yMax >> NAV_CHUNK_SHIFT); ++cy) {
        const NavChunk* chunk = Chunk(cx, cy, cz);
        if (chunk == nullptr)
            continue;
        const int baseY = cy * NAV_CHUNK_SIZE;
        for (const NavFloor& floor : chunk->Column(lx, lz)) {
            const int y = baseY + floor.LocalY;
            if (y < yMin)
                continue;
            // Ending the whole walk here relies on a column listing its floors in ascending
            // height; in another order, floors within the range would be missed.
            if (y > yMax)
                return;
            f(y, static_cast<int>(floor.Clearance));
        }
    }
}

// Needs a floor at exactly this height; 0 means there is none, which then fails the callers'
// comparison with a positive agent height.
int NavPathQuery::ClearanceAt(int x, int y, int z) {
    int clearance = 0;
    ForFloors(x, z, y, y, [&](int, int c) { clearance = c; });
    return clearance;
}

// Follows one body, so it settles on a single floor: the valid one with the smallest height
// change. When it returns false, `cell` and `clearance` are left as they were. The rules must
// match those in Expand, or straightened lines could use moves the search forbids.
bool NavPathQuery::StepInto(IVec3& cell, int& clearance, int nx, int nz) {
    const int h = _settings.AgentHeight;
    if (nx != cell.x && nz != cell.z) {
        if (ClearanceAt(nx, cell.y, nz) < h || ClearanceAt(nx, cell.y, cell.z) < h ||
            ClearanceAt(cell.x, cell.y, nz) < h)
            return false;
        cell = {nx, cell.y, nz};
        clearance = ClearanceAt(nx, cell.y, nz);
        return true;
    }
    int bestY = 0;
    int bestClearance = 0;
    int bestRise = std::numeric_limits<int>::max();
    const int y = cell.y;
    ForFloors(nx, nz, y - _settings.DropDown, y + _settings.StepUp, [&](int fy, int c) {
        const int rise = fy - y;
        // With a height of 2, climbing 1 needs 3 open cells where the body starts and 2 where it
        // arrives; dropping 2 needs 4 open cells above the lower floor, because the body enters
        // that column at its old height.
        const bool isValid = rise > 0 ? (clearance >= h + rise && c >= h) : (c >= h - rise);
        if (isValid && std::abs(rise) < bestRise) {
            bestRise = std::abs(rise);
            bestY = fy;
            bestClearance = c;
        }
    });
    if (bestRise == std::numeric_limits<int>::max())
        return false;
    cell = {nx, bestY, nz};
    clearance = bestClearance;
    return true;
}

// Cheapest conceivable cost to the goal on open ground: diagonal steps for the shorter axis,
// straight ones for the rest, plus the net climb or drop. For 3 cells in x, 1 in z and a goal 2
// higher that is 1.414 + 2 + 1 = 4.414, before the weight.
float NavPathQuery::Heuristic(const IVec3& cell) const {
    const float dx = static_cast<float>(std::abs(cell.x - _goalCell.x));
    const float dz = static_cast<float>(std::abs(cell.z - _goalCell.z));
    const float lo = std::min(dx, dz);
    const float hi = std::max(dx, dz);
    const int dy = _goalCell.y - cell.y;
    const float vertical = dy > 0 ? UP_COST * dy : DOWN_COST * -dy;
    return (lo * DIAGONAL_COST + (hi - lo) + vertical) * HEURISTIC_WEIGHT;
}

// The table has no y axis, so height is only checked against the radius here. With radius 2 the
// side is 5, and a cell at x + 1, z - 1 from the origin gets 3 + 5 * 1 = 8.
int NavPathQuery::ColumnIndex(const IVec3& cell) const {
    const int x = cell.x - _origin.x + _radius;
    const int z = cell.z - _origin.z + _radius;
    if (x < 0 || z < 0 || x >= _side || z >= _side || std::abs(cell.y - _origin.y) > _radius)
        return -1;
    return x + _side * z;
}

// Records that `cell` can be entered from node `from` at the given step cost. Cells outside the
// search box are dropped, which is what bounds the search in space.
void NavPathQuery::Reach(std::uint32_t from, const IVec3& cell, int clearance, float cost) {
    const int column = ColumnIndex(cell);
    if (column < 0)
        return;
    ColumnSlot& slot = _columns[static_cast<std::size_t>(column)];
    if (slot.Stamp != _stamp) {
        slot.Stamp = _stamp;
        slot.First = NO_NODE;
    }
    const float g = _nodes[from].G + cost;
    const float f = g + Heuristic(cell);
    for (std::uint32_t n = slot.First; n != NO_NODE; n = _nodes[n].NextInColumn) {
        Node& known = _nodes[n];
        if (known.Cell.y != cell.y)
            continue;
        // Cells of one column differ only in y, so a match is the same cell. A closed one keeps
        // its cost and parent, so no cell is expanded twice.
        if (known.IsClosed || g >= known.G)
            return;
        known.G = g;
        known.F = f;
        known.Parent = from;
        // The heap cannot lower an entry in place, so a second one is pushed; FindPath recognises
        // the older one because its F no longer equals the node's.
        _open.push_back({known.F, n});
        std::push_heap(_open.begin(), _open.end(),
                       [](const OpenEntry& a, const OpenEntry& b) { return OpenLess(a.F, b.F); });
        return;
    }
    const auto index = static_cast<std::uint32_t>(_nodes.size());
    _nodes.push_back({cell, g, f, from, slot.First, static_cast<std::uint8_t>(clearance), false});
    slot.First = index;
    _open.push_back({f, index});
    std::push_heap(_open.begin(), _open.end(),
                   [](const OpenEntry& a, const OpenEntry& b) { return OpenLess(a.F, b.F); });
    // Remembers the visited cell closest to the target for a Partial result. Checking once, on
    // creation, is enough: a cheaper route changes the cost of a cell but not its distance.
    const double d2 = Distance2(CellCentre(cell), _target);
    if (d2 < _bestDistance2) {
        _bestDistance2 = d2;
        _best = index;
    }
}

void NavPathQuery::Expand(std::uint32_t index) {
    // Copied, not referenced: Reach appends to `_nodes`, which may move the storage.
    const IVec3 cell = _nodes[index].Cell;
    const int clearance = _nodes[index].Clearance;
    const int h = _settings.AgentHeight;
    static constexpr int SIDES[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    bool isLevelOpen[4] = {false, false, false, false};
    for (int s = 0; s < 4; ++s) {
        const int nx = cell.x + SIDES[s][0];
        const int nz = cell.z + SIDES[s][1];
        // Unlike StepInto, this offers every floor in range, so a column with a ledge above and
        // ground below can yield two nodes and the costs decide between them.
        ForFloors(nx, nz, cell.y - _settings.DropDown, cell.y + _settings.StepUp,
                  [&](int fy, int c) {
                      const int rise = fy - cell.y;
                      float cost = 1.0f;
                      if (rise > 0) {
                          if (clearance < h + rise || c < h)
                              return;
                          cost += UP_COST * rise;
                      } else {
                          if (c < h - rise)
                              return;
                          cost += DOWN_COST * -rise;
                          if (rise == 0)
                              isLevelOpen[s] = true;
                      }
                      Reach(index, {nx, fy, nz}, c, cost);
                  });
    }
    // Diagonals: both sides open on the level (sides 0/1 are x, 2/3 are z).
    for (int sx = 0; sx < 2; ++sx) {
        for (int sz = 2; sz < 4; ++sz) {
            if (!isLevelOpen[sx] || !isLevelOpen[sz])
                continue;
            const int nx = cell.x + SIDES[sx][0];
            const int nz = cell.z + SIDES[sz][1];
            const int c = ClearanceAt(nx, cell.y, nz);
            if (c >= h)
                Reach(index, {nx, cell.y, nz}, c, DIAGONAL_COST);
        }
    }
}

// Snaps both ends to the surface, runs A* until the goal is taken from the heap, the heap is empty
// or the node budget is spent, then follows the parents back and straightens the cells into
// corners.
NavPathStatus NavPathQuery::FindPath(const DVec3& from, const DVec3& to,
                                     const NavQuerySettings& settings,
                                     std::vector<DVec3>& corners) {
    corners.clear();
    _settings = settings.Clamped();
    DVec3 startPoint;
    IVec3 startCell;
    if (!_surface->SamplePosition(from, _settings.StartSnapDistance, _settings.AgentHeight,
                                  startPoint, startCell))
        return NavPathStatus::Invalid;
    DVec3 endPoint;
    IVec3 endCell;
    // Without a surface point near `to` the search still runs towards the raw position, but it can
    // then only end as Partial.
    const bool hasGoal = _surface->SamplePosition(to, _settings.EndSnapDistance,
                                                  _settings.AgentHeight, endPoint, endCell);
    Prepare(startCell);
    _target = hasGoal ? endPoint : to;
    _goalCell = hasGoal
                    ? endCell
                    : IVec3{static_cast<int>(std::floor(to.x)), static_cast<int>(std::floor(to.y)),
                            static_cast<int>(std::floor(to.z))};

    const auto less = [](const OpenEntry& a, const OpenEntry& b) { return OpenLess(a.F, b.F); };
    // The start is seeded by hand because Reach needs a parent node. `First` is 0 as the start
    // becomes node 0 just below.
    ColumnSlot& startSlot = _columns[static_cast<std::size_t>(ColumnIndex(startCell))];
    startSlot.Stamp = _stamp;
    startSlot.First = 0;
    const float startF = Heuristic(startCell);
    _nodes.push_back({startCell, 0.0f, startF, NO_NODE, NO_NODE,
                      static_cast<std::uint8_t>(_surface->ClearanceAt(startCell)), false});
    _open.push_back({startF, 0});
    // Starting with the start cell as best means a search that gets nowhere still has a cell to
    // end on.
    _best = 0;
    _bestDistance2 = Distance2(CellCentre(startCell), _target);

    std::uint32_t reached = NO_NODE;
    while (!_open.empty()) {
        std::pop_heap(_open.begin(), _open.end(), less);
        const OpenEntry top = _open.back();
        _open.pop_back();
        Node& node = _nodes[top.Node];
        // A node whose cost dropped was pushed again; the older entry is stale.
        if (node.IsClosed || top.F != node.F)
            continue;
        node.IsClosed = true;
        // Tested when the cell is taken out, not when it is first reached, since a cheaper route
        // may turn up in between. It also comes before the budget check, so a goal taken out just
        // as the budget runs out still counts.
        if (hasGoal && node.Cell == endCell) {
            reached = top.Node;
            break;
        }
        if (_expanded >= _settings.MaxNodes)
            break;
        ++_expanded;
        Expand(top.Node);
    }

    const bool isComplete = reached != NO_NODE;
    const std::uint32_t last = isComplete ? reached : _best;
    if (!isComplete) {
        // The reached cell's point nearest the target, a body's radius inside the cell: its
        // neighbours towards the target are what stopped the search.
        const IVec3 c = _nodes[last].Cell;
        // The minimum keeps the point off the far border, which would already belong to the next
        // column. With radius 0.3, a cell at x = 4 and a target at x = 9.2, the end lies at 4.7.
        const double inset = std::max(static_cast<double>(_settings.AgentRadius), 0.001);
        endPoint = {std::clamp(to.x, c.x + inset, c.x + 1 - inset), static_cast<double>(c.y),
                    std::clamp(to.z, c.z + inset, c.z + 1 - inset)};
    }
    _cells.clear();
    _cellClearance.clear();
    for (std::uint32_t n = last; n != NO_NODE; n = _nodes[n].Parent) {
        _cells.push_back(_nodes[n].Cell);
        _cellClearance.push_back(_nodes[n].Clearance);
    }
    std::reverse(_cells.begin(), _cells.end());
    std::reverse(_cellClearance.begin(), _cellClearance.end());
    Straighten(startPoint, endPoint, corners);
    return isComplete ? NavPathStatus::Complete : NavPathStatus::Partial;
}

void NavPathQuery::Straighten(const DVec3& startPoint, const DVec3& endPoint,
                              std::vector<DVec3>& corners) {
    // One waypoint per cell: the start point, the centres of the cells between, the end point.
    // A single-cell path keeps both points, on the same cell.
    if (_cells.size() == 1) {
        // With one waypoint the end would overwrite the start in `_points` and the loop below
        // would add no second corner.
        _cells.push_back(_cells[0]);
        _cellClearance.push_back(_cellClearance[0]);
    }
    const std::size_t n = _cells.size();
    _points.resize(n);
    _points[0] = startPoint;
    for (std::size_t i = 1; i + 1 < n; ++i)
        _points[i] = CellCentre(_cells[i]);
    _points[n - 1] = endPoint;

    corners.push_back(startPoint);
    std::size_t anchor = 0;
    while (anchor + 1 < n) {
        // The next waypoint needs no line test, as the search itself made that move; this also
        // guarantees progress. From there the line is stretched until the first failure: if 0 to 2
        // is clear and 0 to 3 is not, waypoint 2 becomes a corner and the next anchor.
        std::size_t next = anchor + 1;
        while (next + 1 < n && IsClearLine(anchor, next + 1))
            ++next;
        corners.push_back(_points[next]);
        anchor = next;
    }
}

bool NavPathQuery::IsClearLine(std::size_t a, std::size_t b) {
    const DVec3& s = _points[a];
    const DVec3& e = _points[b];
    // The end cell is compared with its height, so a line that reaches the right column on another
    // floor, such as below a bridge, is rejected.
    if (!Walk(s, e, _cells[a], _cellClearance[a], &_cells[b]))
        return false;
    const double r = _settings.AgentRadius;
    const double dx = e.x - s.x;
    const double dz = e.z - s.z;
    const double len = std::sqrt(dx * dx + dz * dz);
    // A line without length has no direction to offset, and dividing by `len` below would fail.
    if (r <= 0.0 || len < 1e-9)
        return true;
    // The body's two edges, parallel to the centre line, must find floors all the way too:
    // that keeps the straightened line a radius away from walls and from ledges too deep to
    // step down.
    const DVec3 side{-dz / len * r, 0.0, dx / len * r};
    for (const double sign : {1.0, -1.0}) {
        const DVec3 s2 = s + side * sign;
        const DVec3 e2 = e + side * sign;
        IVec3 cell = _cells[a];
        int clearance = _cellClearance[a];
        const int sx = static_cast<int>(std::floor(s2.x));
        const int sz = static_cast<int>(std::floor(s2.z));
        // The shifted start may lie in a neighbouring column, so the body steps there first to get
        // that column's floor and clearance. The edges pass no required end cell, as they may
        // finish beside the centre line's cell.
        if ((sx != cell.x || sz != cell.z) && !StepInto(cell, clearance, sx, sz))
            return false;
        if (!Walk(s2, e2, cell, clearance, nullptr))
            return false;
    }
    return true;
}

// Steps through the columns the line crosses, in order, and asks StepInto for the floor at each.
// `cell` must be the column holding `start`; it is a copy, so the caller's cell stays put.
bool NavPathQuery::Walk(const DVec3& start, const DVec3& end, IVec3 cell, int clearance,
                        const IVec3* mustEnd) {
    const int endX = static_cast<int>(std::floor(end.x));
    const int endZ = static_cast<int>(std::floor(end.z));
    const double dx = end.x - start.x;
    const double dz = end.z - start.z;
    const int stepX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int stepZ = dz > 0 ? 1 : (dz < 0 ? -1 : 0);
    constexpr double INF = std::numeric_limits<double>::infinity();
    const double deltaX = stepX != 0 ? 1.0 / std::abs(dx) : INF;
    const double deltaZ = stepZ != 0 ? 1.0 / std::abs(dz) : INF;
    // tX and tZ are the fractions of the line at which the next x or z border is crossed. From x =
    // 0.5 to 4.5, deltaX is 0.25 and the first crossing is at 0.5 * 0.25 = 0.125, the next at
    // 0.375. An axis without movement stays at infinity and is not chosen while the other moves.
    double tX = stepX > 0 ? (cell.x + 1 - start.x) * deltaX
                          : (stepX < 0 ? (start.x - cell.x) * deltaX : INF);
    double tZ = stepZ > 0 ? (cell.z + 1 - start.z) * deltaZ
                          : (stepZ < 0 ? (start.z - cell.z) * deltaZ : INF);
    // A line crossing a cell corner within this passes diagonally (and must clear both sides).
    constexpr double CORNER = 1e-9;
    // Rounding near a border could carry the walk past the end column, after which the loop
    // condition would never be met. The bound ends that: 3 columns in x and 1 in z allow 6 steps.
    int steps = std::abs(endX - cell.x) + std::abs(endZ - cell.z) + 2;
    while (cell.x != endX || cell.z != endZ) {
        if (--steps < 0)
            return false;
        int nx = cell.x;
        int nz = cell.z;
        if (std::abs(tX - tZ) < CORNER) {
            nx += stepX;
            nz += stepZ;
            tX += deltaX;
            tZ += deltaZ;
        } else if (tX < tZ) {
            nx += stepX;
            tX += deltaX;
        } else {
            nz += stepZ;
            tZ += deltaZ;
        }
        if (!StepInto(cell, clearance, nx, nz))
            return false;
    }
    return mustEnd == nullptr || cell == *mustEnd;
}

} // namespace hm
