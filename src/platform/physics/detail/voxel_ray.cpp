// Voxel ray walk: a grid traversal in double precision, one cell boundary at a time.
#include "platform/physics/detail/voxel_ray.h"

#include <cmath>
#include <limits>

namespace hm::detail {

bool RayVoxels(const VoxelCollisionSource& voxels, Vec3 origin, Vec3 direction, float maxDistance,
               VoxelRayHit& hit) {
    const DVec3 start = DVec3(origin) - voxels.GridOrigin();
    const DVec3 dir(direction);
    // Floor rather than a plain cast, which would round towards zero and put -0.5 in cell 0
    // instead of -1.
    IVec3 cell(static_cast<int>(std::floor(start.x)), static_cast<int>(std::floor(start.y)),
               static_cast<int>(std::floor(start.z)));
    IVec3 step(0);
    // An axis the ray does not move along keeps infinity, so its boundary is never within the
    // limit.
    DVec3 next(std::numeric_limits<double>::infinity());
    DVec3 delta(std::numeric_limits<double>::infinity());
    for (int i = 0; i < 3; ++i) {
        if (dir[i] > 0.0) {
            step[i] = 1;
            // `next` is the ray distance to the next boundary on this axis and `delta` the
            // distance between boundaries. From 2.25 with direction 0.5 the first is at 1.5, then
            // one every 2.
            next[i] = (cell[i] + 1 - start[i]) / dir[i];
            delta[i] = 1.0 / dir[i];
        } else if (dir[i] < 0.0) {
            step[i] = -1;
            next[i] = (cell[i] - start[i]) / dir[i];
            delta[i] = -1.0 / dir[i];
        }
    }
    const double limit = std::fmin(maxDistance, MAX_VOXEL_RAY_DISTANCE);
    while (true) {
        // The nearest boundary is crossed first; on a tie the lower axis goes first, so the walk
        // changes one axis at a time.
        int axis = 0;
        if (next.y < next[axis])
            axis = 1;
        if (next.z < next[axis])
            axis = 2;
        const double t = next[axis];
        if (!(t <= limit))
            return false;
        cell[axis] += step[axis];
        next[axis] += delta[axis];
        if (voxels.IsSolid(cell.x, cell.y, cell.z)) {
            hit.cell = cell;
            hit.distance = static_cast<float>(t);
            hit.normal = Vec3(0.0f);
            // The ray enters through the face that looks back against its step.
            hit.normal[axis] = static_cast<float>(-step[axis]);
            return true;
        }
    }
}

} // namespace hm::detail
