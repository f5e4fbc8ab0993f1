// VoxelWorldCollisionSource: solidity by voxel kind, and the pivot as the grid's place.
#include "platform/voxel/world/voxel_world_collision_source.h"

#include "platform/voxel/world/voxel_world.h"

namespace hm {

bool VoxelWorldCollisionSource::IsSolid(int x, int y, int z) const {
    const Voxel voxel = _world->GetVoxelAt({x, y, z});
    return !voxel.IsEmpty() && _world->KindOf(voxel).IsSolid;
}

DVec3 VoxelWorldCollisionSource::GridOrigin() const {
    const DVec3& pivot = _world->GetOriginPivot();
    // Cell (0, 0, 0) is world (0, 0, 0), which the scene sees at the pivot.
    return {pivot.x, 0.0, pivot.z};
}

} // namespace hm
