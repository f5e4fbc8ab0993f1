// Rayd: normalisation, points along the ray, text form and the box slab test.
#include "platform/voxel/world/rayd.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace hm {

namespace {

Vec3 Normalised(const Vec3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? v / length : Vec3(0.0f);
}

// "F<n>" fixed-point with n decimals; anything else (or nothing) is "F1".
int DecimalsOf(std::string_view format) {
    if (format.size() >= 2 && (format[0] == 'F' || format[0] == 'f')) {
        int decimals = 0;
        for (std::size_t i = 1; i < format.size(); ++i) {
            if (format[i] < '0' || format[i] > '9')
                return 1;
            decimals = decimals * 10 + (format[i] - '0');
            if (decimals > 15)
                return 15;
        }
        return decimals;
    }
    return 1;
}

std::string VectorText(double x, double y, double z, int decimals) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "(%.*f, %.*f, %.*f)", decimals, x, decimals, y, decimals,
                  z);
    return buffer;
}

} // namespace

Rayd::Rayd(const DVec3& origin, const Vec3& direction)
    : m_Origin(origin), m_Direction(Normalised(direction)) {}

Rayd Rayd::FromSceneRay(const Vec3& origin, const Vec3& direction, const DVec3& originPivot) {
    return Rayd(DVec3(origin) - DVec3(originPivot.x, 0.0, originPivot.z), direction);
}

void Rayd::direction(const Vec3& value) {
    m_Direction = Normalised(value);
}

DVec3 Rayd::GetPoint(double distance) const {
    return m_Origin + DVec3(m_Direction) * distance;
}

std::string Rayd::ToString(std::string_view format) const {
    const int decimals = DecimalsOf(format);
    return "Origin: " + VectorText(m_Origin.x, m_Origin.y, m_Origin.z, decimals) +
           ", Dir: " + VectorText(m_Direction.x, m_Direction.y, m_Direction.z, decimals);
}

bool Rayd::Intersects(const Boundsd& box) const {
    double tMin = -std::numeric_limits<double>::infinity();
    double tMax = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const double inverse = 1.0 / static_cast<double>(m_Direction[axis]);
        const double nearPlane = inverse >= 0.0 ? box.Min[axis] : box.Max[axis];
        const double farPlane = inverse >= 0.0 ? box.Max[axis] : box.Min[axis];
        const double tNear = (nearPlane - m_Origin[axis]) * inverse;
        const double tFar = (farPlane - m_Origin[axis]) * inverse;
        // A zero direction component gives infinities (or NaN exactly on a face), which the
        // comparisons below treat as "no constraint" or "outside", as the slab test should.
        if (tNear > tMin)
            tMin = tNear;
        if (tFar < tMax)
            tMax = tFar;
        if (tMin > tMax)
            return false;
    }
    return true;
}

} // namespace hm
