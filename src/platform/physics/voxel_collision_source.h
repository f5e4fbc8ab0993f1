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
};

} // namespace hm
