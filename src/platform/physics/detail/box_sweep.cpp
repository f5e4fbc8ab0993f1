// BoxSweeper: per-axis sweeps in the voxel grid (in double precision, so a far grid origin
// costs no accuracy) and against obstacle boxes.
#include "platform/physics/detail/box_sweep.h"

#include <algorithm>
#include <cmath>

namespace hm::detail {

namespace {

// Cells whose inside the box covers on one axis, shrunk by the contact tolerance.
void CoveredCells(double min, double max, int& lo, int& hi) {
    // The tolerance keeps a box that only touches a face out of the cell behind it: 2.0 to 3.0
    // covers just cell 2. A box of no thickness on a boundary gives lo > hi, which callers must
    // take as no cells.
    lo = static_cast<int>(std::floor(min + CONTACT_EPSILON));
    hi = static_cast<int>(std::ceil(max - CONTACT_EPSILON)) - 1;
}

// Grid coordinates past this are not voxels any world can hold; checking the bound first keeps
// the float-to-int conversions below defined for any box, NaN and infinity included.
constexpr double GRID_LIMIT = 1 << 30;

bool IsInGrid(const DVec3& gMin, const DVec3& gMax) {
    for (int i = 0; i < 3; ++i) {
        // The comparison is negated because NaN fails every `<`, so NaN is turned away like a
        // coordinate that is too large.
        if (!(std::abs(gMin[i]) < GRID_LIMIT && std::abs(gMax[i]) < GRID_LIMIT))
            return false;
    }
    return true;
}

// Compares the two axes across the sweep only; the caller measures the gap along `axis` itself.
// Boxes that merely touch do not overlap, so a box can slide flush along another.
bool CrossSectionOverlaps(const Aabb& a, const Aabb& b, int axis) {
    for (int i = 0; i < 3; ++i) {
        if (i == axis)
            continue;
        if (!(b.Min[i] < a.Max[i] - CONTACT_EPSILON && b.Max[i] > a.Min[i] + CONTACT_EPSILON))
            return false;
    }
    return true;
}

} // namespace

BoxSweeper::BoxSweeper(const VoxelCollisionSource* voxels, std::span<const Aabb> obstacles)
    : _voxels(voxels), _obstacles(obstacles) {
    // The origin is read once here, so a sweeper does not follow a grid origin that changes later.
    // The obstacles are held as a span and must outlive it.
    if (_voxels)
        _gridOrigin = _voxels->GridOrigin();
}

// Scans the covered cells of one layer across `axis` and stops at the first solid one. Needs a
// voxel source, and leaves `cell` untouched when it returns false.
bool BoxSweeper::FindSolidInLayer(int axis, long long layer, const int lo[3], const int hi[3],
                                  IVec3& cell) const {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    IVec3 c(0);
    c[axis] = static_cast<int>(layer);
    for (int a = lo[u]; a <= hi[u]; ++a) {
        c[u] = a;
        for (int b = lo[v]; b <= hi[v]; ++b) {
            c[v] = b;
            if (_voxels->IsSolid(c.x, c.y, c.z)) {
                cell = c;
                return true;
            }
        }
    }
    return false;
}

// Finds how far the box can go along one axis, as a signed distance. Voxels are swept first, then
// each obstacle may replace the result only with a shorter move, so the nearest blocker wins.
AxisSweep BoxSweeper::SweepAxis(const Aabb& box, int axis, float delta) const {
    AxisSweep result;
    // A non-finite move is refused outright: it would scan layers for ever and leave the box
    // nowhere. A huge finite one is cut to what a single step can sensibly cover.
    if (!std::isfinite(delta) || !std::isfinite(box.Min[axis]) || !std::isfinite(box.Max[axis]))
        return result;
    delta = std::clamp(delta, -MAX_SWEEP_DISTANCE, MAX_SWEEP_DISTANCE);
    // The whole move stands unless something below shortens it.
    result.moved = delta;
    if (delta == 0.0f)
        return result;
    const bool forward = delta > 0.0f;

    const DVec3 gMin = DVec3(box.Min) - _gridOrigin;
    const DVec3 gMax = DVec3(box.Max) - _gridOrigin;
    if (_voxels && IsInGrid(gMin, gMax)) {
        int lo[3];
        int hi[3];
        for (int i = 0; i < 3; ++i)
            CoveredCells(gMin[i], gMax[i], lo[i], hi[i]);
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        // A box too thin to cover a cell across the sweep meets no voxels.
        if (lo[u] <= hi[u] && lo[v] <= hi[v]) {
            IVec3 cell(0);
            if (forward) {
                const double lead = gMax[axis];
                const double limit = lead + delta;
                // Starts at the first cell face at or ahead of the leading side, so cells the box
                // is already inside never hold it back. From 2.5 with delta 1, only layer 3 is
                // tested, and a solid cell there gives a move of 0.5. A lead a hair past a face
                // still starts at that face, which yields a tiny move back to flush.
                for (auto k = static_cast<long long>(std::ceil(lead - CONTACT_EPSILON));
                     static_cast<double>(k) < limit; ++k) {
                    if (FindSolidInLayer(axis, k, lo, hi, cell)) {
                        result = {static_cast<float>(static_cast<double>(k) - lead), true, true,
                                  cell, -1};
                        break;
                    }
                }
            } else {
                const double lead = gMin[axis];
                const double limit = lead + delta;
                // Going down the axis, the face met is the upper one of layer k, at k + 1. From
                // 2.5 with delta -1, layer 1 is tested and stops the box at 2, a move of -0.5.
                for (auto k = static_cast<long long>(std::floor(lead + CONTACT_EPSILON)) - 1;
                     static_cast<double>(k + 1) > limit; --k) {
                    if (FindSolidInLayer(axis, k, lo, hi, cell)) {
                        result = {static_cast<float>(static_cast<double>(k + 1) - lead), true, true,
                                  cell, -1};
                        break;
                    }
                }
            }
        }
    }

    for (std::size_t i = 0; i < _obstacles.size(); ++i) {
        const Aabb& ob = _obstacles[i];
        if (!CrossSectionOverlaps(box, ob, axis))
            continue;
        float gap = 0.0f;
        if (forward) {
            if (ob.Min[axis] < box.Max[axis] - CONTACT_EPSILON)
                continue; // already overlapping or behind: never stops a move out of it
            gap = ob.Min[axis] - box.Max[axis];
            // A tie keeps the earlier blocker, so a voxel wins over an obstacle at the same
            // distance, and a lower index over a higher one.
            if (gap >= result.moved)
                continue;
        } else {
            if (ob.Max[axis] > box.Min[axis] + CONTACT_EPSILON)
                continue;
            gap = ob.Max[axis] - box.Min[axis];
            if (gap <= result.moved)
                continue;
        }
        result = {gap, true, false, IVec3(0), static_cast<int>(i)};
    }
    return result;
}

// Tests voxels and obstacles with the same tolerance as the sweeps, so a box that a sweep left
// flush against a face does not count as overlapping.
bool BoxSweeper::IsOverlapping(const Aabb& box) const {
    if (IsOverlappingVoxels(box))
        return true;
    for (const Aabb& ob : _obstacles) {
        if (ob.Min.x < box.Max.x - CONTACT_EPSILON && ob.Max.x > box.Min.x + CONTACT_EPSILON &&
            ob.Min.y < box.Max.y - CONTACT_EPSILON && ob.Max.y > box.Min.y + CONTACT_EPSILON &&
            ob.Min.z < box.Max.z - CONTACT_EPSILON && ob.Max.z > box.Min.z + CONTACT_EPSILON)
            return true;
    }
    return false;
}

// Returns 0 when the box is already free and -1 when no lift up to maxLift frees it, so the result
// must be checked before it is used as a distance. Obstacles are not considered, so the lifted box
// may still overlap one.
float BoxSweeper::LiftOutOfVoxels(const Aabb& box, float maxLift) const {
    if (!IsOverlappingVoxels(box))
        return 0.0f;
    const double bottom = static_cast<double>(box.Min.y) - _gridOrigin.y;
    // Only heights that put the bottom on a cell boundary are tried, lowest first, since a row of
    // cells is cleared only there. With the bottom at 2.25 and maxLift 1, a lift of 0.75 is tried,
    // and 1.75 is too far.
    for (auto k = static_cast<long long>(std::floor(bottom + CONTACT_EPSILON)) + 1;
         static_cast<double>(k) - bottom <= maxLift; ++k) {
        const auto lift = static_cast<float>(static_cast<double>(k) - bottom);
        if (!IsOverlappingVoxels(box.Translated({0.0f, lift, 0.0f})))
            return lift;
    }
    return -1.0f;
}

// Reports no overlap when there is no voxel source or the box lies outside the grid limit.
// LiftOutOfVoxels relies on this check to keep its own integer conversion in range.
bool BoxSweeper::IsOverlappingVoxels(const Aabb& box) const {
    const DVec3 gMin = DVec3(box.Min) - _gridOrigin;
    const DVec3 gMax = DVec3(box.Max) - _gridOrigin;
    if (_voxels && IsInGrid(gMin, gMax)) {
        int lo[3];
        int hi[3];
        for (int i = 0; i < 3; ++i)
            CoveredCells(gMin[i], gMax[i], lo[i], hi[i]);
        for (int y = lo[1]; y <= hi[1]; ++y) {
            for (int z = lo[2]; z <= hi[2]; ++z) {
                for (int x = lo[0]; x <= hi[0]; ++x) {
                    if (_voxels->IsSolid(x, y, z))
                        return true;
                }
            }
        }
    }
    return false;
}

} // namespace hm::detail
