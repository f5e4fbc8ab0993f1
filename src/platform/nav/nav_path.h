// NavPath: the result of a path search, its status and the corner points to walk through.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/math.h"

namespace hm {

enum class NavPathStatus : std::uint8_t {
    Complete = 0, // the corners end at the requested end (placed on the surface)
    Partial = 1,  // the end was not reached; the corners end at the closest point reached
    Invalid = 2,  // no path: the start is not on the walkable surface
};

// Straight distances between consecutive points, added up.
float PathLength(std::span<const Vec3> corners);

struct NavPath {
    NavPathStatus Status = NavPathStatus::Invalid;
    // Scene positions on the walkable surface: the start first, then each turn, then the end.
    // Empty for an invalid path.
    std::vector<Vec3> Corners;

    float Length() const { return PathLength(Corners); }
    void Clear() {
        Status = NavPathStatus::Invalid;
        Corners.clear();
    }
};

} // namespace hm
