// Voxel ray cast: a grid walk (one voxel at a time) that never creates chunks.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/voxel/world/voxel_world.h"

namespace hm {

// Walks the ray from voxel to voxel and reports the first non-empty one whose opacity reaches
// `minOpacity`. The state is the current voxel plus, per axis, the distance to its next boundary;
// each turn tests the voxel, then crosses the nearest boundary. Distances count in lengths of the
// ray's direction, and `hit` stays cleared when nothing is found.
bool VoxelWorld::RayCast(const Rayd& ray, VoxelHit& hit, double maxDistance, int minOpacity) const {
    hit = {};
    const DVec3 origin = ray.origin();
    const DVec3 dir(ray.direction());
    if (dir.x == 0.0 && dir.y == 0.0 && dir.z == 0.0)
        return false;
    IVec3 voxel = VoxelPosition(origin);
    const IVec3 step(dir.x > 0 ? 1 : (dir.x < 0 ? -1 : 0), dir.y > 0 ? 1 : (dir.y < 0 ? -1 : 0),
                     dir.z > 0 ? 1 : (dir.z < 0 ? -1 : 0));
    constexpr double INF = std::numeric_limits<double>::infinity();
    // Distance along the ray to the next boundary on each axis, and between boundaries.
    DVec3 next;
    DVec3 delta;
    for (int a = 0; a < 3; ++a) {
        if (step[a] == 0) {
            next[a] = INF;
            delta[a] = INF;
            continue;
        }
        // With origin 0.3 and direction 0.5 the boundary is 1, so `next` is 1.4 and `delta` 2;
        // with direction -0.5 the boundary is 0 and `next` is 0.6.
        const double boundary = static_cast<double>(voxel[a] + (step[a] > 0 ? 1 : 0));
        next[a] = (boundary - origin[a]) / dir[a];
        delta[a] = std::abs(1.0 / dir[a]);
    }

    IVec3 normal(0);
    double distance = 0.0;
    const WorldChunk* chunk = nullptr;
    // The chunk is looked up again when the coordinate changes; this start value makes the first
    // voxel look its chunk up.
    ChunkCoord chunkCoord{std::numeric_limits<int>::min(), 0, 0};
    for (;;) {
        if (IsVoxelYInWorld(voxel.y)) {
            const ChunkCoord coord = ChunkOfVoxel(voxel);
            if (!(coord == chunkCoord)) {
                chunkCoord = coord;
                chunk = _chunks.Find(coord);
            }
            if (chunk != nullptr) {
                const int index = LocalIndexOfVoxel(voxel);
                const std::uint16_t kind = chunk->KindAt(index);
                // A hit in the starting voxel has distance 0 and a zero normal, as no face was
                // crossed.
                if (kind != EMPTY_VOXEL_KIND && _opacity[kind] >= minOpacity) {
                    hit.chunk = const_cast<WorldChunk*>(chunk);
                    hit.voxelIndex = index;
                    hit.voxel = voxel;
                    hit.normal = normal;
                    hit.distance = distance;
                    hit.point = origin + dir * distance;
                    return true;
                }
            }
        } else if ((voxel.y < 0 && step.y <= 0) || (voxel.y >= WORLD_HEIGHT && step.y >= 0)) {
            return false; // outside the world and not coming back
        }
        int axis = 0;
        if (next.y < next[axis])
            axis = 1;
        if (next.z < next[axis])
            axis = 2;
        distance = next[axis];
        // Tested before the step, so a voxel entered at exactly `maxDistance` still counts.
        if (distance > maxDistance)
            return false;
        voxel[axis] += step[axis];
        next[axis] += delta[axis];
        normal = IVec3(0);
        normal[axis] = -step[axis];
    }
}

} // namespace hm
