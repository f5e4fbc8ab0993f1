// NavHit: a point found on the walkable surface by a position sample.
#pragma once

#include <limits>

#include "platform/math/math.h"

namespace hm {

struct NavHit {
    // Scene position on the top face of a walkable cell.
    Vec3 Position{0.0f};
    // From the sampled point to Position.
    float Distance = std::numeric_limits<float>::infinity();
    // The walkable cell, in grid coordinates.
    IVec3 Cell{0};
    bool IsHit = false;
};

} // namespace hm
