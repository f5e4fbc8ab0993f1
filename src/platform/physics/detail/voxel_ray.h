// Voxel ray walk: the first solid cell of a VoxelCollisionSource along a ray.
#pragma once

#include "platform/math/math.h"
#include "platform/physics/voxel_collision_source.h"

namespace hm::detail {

// The walk stops here even for an unlimited ray: beyond it nothing is loaded anyway, and an
// endless walk through open sky would never end.
constexpr float MAX_VOXEL_RAY_DISTANCE = 1024.0f;

struct VoxelRayHit {
    IVec3 cell{0};
    float distance = 0.0f;
    Vec3 normal{0.0f};
};

// Walks cell by cell from `origin` (scene coordinates) along the unit `direction` up to
// `maxDistance` (at most MAX_VOXEL_RAY_DISTANCE). The cell holding the origin is skipped, as a ray
// that starts inside a shape does not hit it.
bool RayVoxels(const VoxelCollisionSource& voxels, Vec3 origin, Vec3 direction, float maxDistance,
               VoxelRayHit& hit);

} // namespace hm::detail
