// Rayd: a ray with a double-precision origin in world coordinates, for voxel ray casts.
#pragma once

#include <string>
#include <string_view>

#include "platform/math/math.h"

namespace hm {

struct Boundsd {
    DVec3 Min{0.0};
    DVec3 Max{0.0};
};

struct Rayd {
    DVec3 m_Origin{0.0};
    Vec3 m_Direction{0.0f, 0.0f, 1.0f}; // always normalised

    Rayd() = default;
    Rayd(const DVec3& origin, const Vec3& direction);
    // A scene-space ray: the origin pivot is subtracted on x and z.
    static Rayd FromSceneRay(const Vec3& origin, const Vec3& direction, const DVec3& originPivot);

    const DVec3& origin() const { return m_Origin; }
    void origin(const DVec3& value) { m_Origin = value; }
    const Vec3& direction() const { return m_Direction; }
    void direction(const Vec3& value);

    DVec3 GetPoint(double distance) const;
    // "Origin: (x, y, z), Dir: (x, y, z)"; `format` is "F<digits>", "F1" when empty.
    std::string ToString() const { return ToString({}); }
    std::string ToString(std::string_view format) const;
    // Slab test against the whole line: a box behind the origin also intersects.
    bool Intersects(const Boundsd& box) const;
};

} // namespace hm
