// Character motion: an upright capsule moved through the voxel grid, sliding along walls and
// climbing low ledges. A pure function of the world it is given, so tests run it against a
// handful of solid cells.
#pragma once

#include <span>

#include "platform/math/math.h"
#include "platform/physics/aabb.h"
#include "platform/physics/collision_flags.h"
#include "platform/physics/voxel_collision_source.h"

namespace hm {

struct CapsuleState {
    // Scene position of the capsule's centre.
    Vec3 Center{0.0f};
    float Radius = 0.5f;
    // End to end; below 2 × Radius the capsule is a sphere.
    float Height = 2.0f;
    // Set by every move: the capsule ended it standing on something.
    bool IsGrounded = false;

    // Against voxel faces, which are all axis-aligned, the capsule collides as this upright
    // box: its footprint is the square around the circle. That is what keeps a character from
    // catching on the seams between voxels and lets it rest exactly flush on a floor.
    Aabb Bounds() const;
    float Bottom() const { return Bounds().Min.y; }
};

struct CapsuleMoveSettings {
    // The highest ledge climbed while walking; one voxel by default.
    float StepHeight = 1.0f;
    // The move is resolved in pieces no longer than this, so a long diagonal move still meets
    // corners as a short one would.
    float MaxSubStep = 0.25f;
};

struct CapsuleMoveResult {
    CollisionFlags Flags = CollisionFlags::None;
    bool IsGrounded = false;
    // How far the capsule actually went.
    Vec3 Moved{0.0f};
};

// Moves `capsule` by up to `desiredDelta`: blocked components stop flush against what they
// meet while the others go on (sliding); a walk blocked by a ledge of at most StepHeight on
// solid ground climbs it, and a capsule that starts caught in voxels is first lifted out by up
// to StepHeight. `obstacles` are further solid boxes (other colliders) in scene space.
CapsuleMoveResult MoveCapsule(const VoxelCollisionSource& voxels, CapsuleState& capsule,
                              Vec3 desiredDelta, const CapsuleMoveSettings& settings = {},
                              std::span<const Aabb> obstacles = {});

// Whether `voxels` knows the cells around `box` (scene space), one cell beyond it on every side
// so the floor under it counts. A mover over terrain still being made waits while this is false.
bool IsVoxelRegionReady(const VoxelCollisionSource& voxels, const Aabb& box);

// The same without a voxel world: only the obstacles stop the capsule.
CapsuleMoveResult MoveCapsule(CapsuleState& capsule, Vec3 desiredDelta,
                              const CapsuleMoveSettings& settings, std::span<const Aabb> obstacles);

} // namespace hm
