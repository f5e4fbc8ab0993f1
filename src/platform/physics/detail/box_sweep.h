// BoxSweeper: moves an axis-aligned box along one axis at a time against solid voxels and
// solid boxes, stopping flush at the first one in the way. Every voxel layer the move passes
// is checked, so no speed can carry a box through a wall.
#pragma once

#include <span>

#include "platform/math/math.h"
#include "platform/physics/aabb.h"
#include "platform/physics/voxel_collision_source.h"

namespace hm::detail {

// Boxes closer than this count as touching, not overlapping: a box resting flush on a floor
// may slide along it and a box flush against a wall may move away from it.
constexpr float CONTACT_EPSILON = 1e-4f;

// The longest move one sweep makes; a longer one is cut to it (no character or body moves a
// thousand cells in one fixed step, and the layer scan stays bounded).
constexpr float MAX_SWEEP_DISTANCE = 1024.0f;

struct AxisSweep {
    float moved = 0.0f; // signed distance travelled along the axis
    bool isBlocked = false;
    bool isVoxel = false; // blocked by a voxel (else by obstacle `obstacle`)
    IVec3 voxel{0};
    int obstacle = -1;
};

class BoxSweeper {
public:
    // `voxels` may be null (no voxel world); obstacles are borrowed for the sweeper's life.
    BoxSweeper(const VoxelCollisionSource* voxels, std::span<const Aabb> obstacles);

    AxisSweep SweepAxis(const Aabb& box, int axis, float delta) const;
    // A solid voxel or obstacle overlaps the inside of `box` (touching does not count).
    bool IsOverlapping(const Aabb& box) const;
    bool IsOverlappingVoxels(const Aabb& box) const;
    // The smallest upward move, at most `maxLift`, that frees a box caught in voxels (a body
    // spawned half in the ground, a voxel placed where a character stands): 0 when it is
    // free already, negative when no such move exists.
    float LiftOutOfVoxels(const Aabb& box, float maxLift) const;

private:
    bool FindSolidInLayer(int axis, long long layer, const int lo[3], const int hi[3],
                          IVec3& cell) const;

    const VoxelCollisionSource* _voxels;
    std::span<const Aabb> _obstacles;
    DVec3 _gridOrigin{0.0};
};

} // namespace hm::detail
