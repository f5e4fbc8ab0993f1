// Frustum: six planes of a camera's view volume, for culling chunks.
#pragma once

#include <array>

#include "platform/math/math.h"

namespace hm {

struct Frustum {
    // Planes as (normal, d) with the normal pointing inwards: inside when dot(n, p) + d >= 0.
    std::array<Vec4, 6> Planes{};

    // From a projection * view matrix (OpenGL clip conventions).
    static Frustum FromViewProjection(const Mat4& viewProjection);
    // Conservative box test: false only when the box lies wholly outside one plane.
    bool IsBoxVisible(const Vec3& min, const Vec3& max) const;
};

} // namespace hm
