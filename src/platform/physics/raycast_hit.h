// RaycastHit: what a physics ray met first (or each thing it met, for RaycastAll).
#pragma once

#include "platform/math/math.h"

namespace hm {

class Collider;

struct RaycastHit {
    // Null when the ray met a voxel.
    hm::Collider* Collider = nullptr;
    Vec3 Point{0.0f};
    // Surface normal at the point, facing the ray's origin side.
    Vec3 Normal{0.0f};
    float Distance = 0.0f;
    bool IsVoxel = false;
    // The voxel cell met, in the voxel source's grid; meaningful only when IsVoxel.
    IVec3 Voxel{0};
};

} // namespace hm
