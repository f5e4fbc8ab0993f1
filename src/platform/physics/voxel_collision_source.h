// VoxelCollisionSource: what physics asks of a voxel world, so it never depends on one.
#pragma once

#include "platform/math/math.h"

namespace hm {

// Cell (x, y, z) is the unit box [x, x+1) x [y, y+1) x [z, z+1) of the source's grid; a solid
// cell blocks bodies, characters and physics rays. The grid sits at GridOrigin() in scene
// coordinates, which lets a world with a floating origin report its pivot without physics
// knowing about it. Called on the main thread during moves, steps and queries.
class VoxelCollisionSource {
public:
    virtual ~VoxelCollisionSource() = default;

    virtual bool IsSolid(int x, int y, int z) const = 0;

    // Scene position of the minimum corner of cell (0, 0, 0).
    virtual DVec3 GridOrigin() const { return DVec3(0.0); }

    // Whether the cells from `lo` to `hi` (inclusive) are known. A source that streams its
    // terrain answers false while part of the region is still being made, so a body can wait
    // there instead of falling through ground that does not exist yet.
    virtual bool IsRegionReady(const IVec3& lo, const IVec3& hi) const {
        (void)lo;
        (void)hi;
        return true;
    }
};

} // namespace hm
