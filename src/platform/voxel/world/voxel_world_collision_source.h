// VoxelWorldCollisionSource: the voxel world as physics sees it. A separate library
// (hm_physics_voxel) so that hm_physics itself never depends on the voxel engine.
#pragma once

#include "platform/math/math.h"
#include "platform/physics/voxel_collision_source.h"

namespace hm {

class VoxelWorld;

// A cell is solid when its voxel's kind says so (VoxelKind::IsSolid); voxels in chunks that are
// not loaded are empty, so bodies over missing terrain would fall: movers ask IsRegionReady
// first and wait while it is false. The grid follows the world's floating origin: world = scene −
// pivot on x and z.
class VoxelWorldCollisionSource final : public VoxelCollisionSource {
public:
    // The world must outlive the source.
    explicit VoxelWorldCollisionSource(const VoxelWorld& world) : _world(&world) {}

    bool IsSolid(int x, int y, int z) const override;
    DVec3 GridOrigin() const override;
    // Every chunk the region touches is in memory, from the bottom of the world up to the top
    // the generator makes (no chunk is ever made above it, so cells there are known as air).
    bool IsRegionReady(const IVec3& lo, const IVec3& hi) const override;

private:
    const VoxelWorld* _world;
};

} // namespace hm
