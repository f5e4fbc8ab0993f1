// Frustum planes from a clip matrix and the conservative box test.
#include "platform/voxel/world/frustum.h"

#include <cmath>

namespace hm {

Frustum Frustum::FromViewProjection(const Mat4& m) {
    // Rows of the matrix (glm stores columns): plane = row3 +/- row_i.
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Frustum f;
    f.Planes[0] = row(3) + row(0);
    f.Planes[1] = row(3) - row(0);
    f.Planes[2] = row(3) + row(1);
    f.Planes[3] = row(3) - row(1);
    f.Planes[4] = row(3) + row(2);
    f.Planes[5] = row(3) - row(2);
    for (Vec4& plane : f.Planes) {
        const float length = std::sqrt(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z);
        if (length > 0.0f)
            plane /= length;
    }
    return f;
}

bool Frustum::IsBoxVisible(const Vec3& min, const Vec3& max) const {
    for (const Vec4& plane : Planes) {
        // The box corner farthest along the plane's normal.
        const Vec3 p(plane.x >= 0.0f ? max.x : min.x, plane.y >= 0.0f ? max.y : min.y,
                     plane.z >= 0.0f ? max.z : min.z);
        if (plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w < 0.0f)
            return false;
    }
    return true;
}

} // namespace hm
