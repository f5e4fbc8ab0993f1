// Euler conversions and small interpolation helpers.
#include "platform/math/math.h"

#include <algorithm>
#include <cmath>

namespace hm {

namespace {
constexpr float DEG = 3.14159265358979323846f / 180.0f;

float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    // Keep exact zero instead of 360 for values that round up.
    return d >= 360.0f ? 0.0f : d;
}
} // namespace

Quat QuatFromEulerDegrees(Vec3 degrees) {
    const Quat yaw = glm::angleAxis(degrees.y * DEG, VEC3_UP);
    const Quat pitch = glm::angleAxis(degrees.x * DEG, VEC3_RIGHT);
    const Quat roll = glm::angleAxis(degrees.z * DEG, VEC3_FORWARD);
    return glm::normalize(yaw * pitch * roll);
}

Vec3 EulerDegreesFromQuat(Quat q) {
    // Inverse of yaw * pitch * roll (rotation matrix R = Ry * Rx * Rz).
    q = glm::normalize(q);
    const float sinPitch = 2.0f * (q.w * q.x - q.y * q.z);
    float pitch, yaw, roll;
    if (std::fabs(sinPitch) >= 0.99999f) {
        // Looking straight up or down: roll folds into yaw.
        pitch = std::copysign(90.0f * DEG, sinPitch);
        yaw = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        roll = 0.0f;
    } else {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        roll = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {WrapDegrees(pitch / DEG), WrapDegrees(yaw / DEG), WrapDegrees(roll / DEG)};
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

Color LerpColor(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

} // namespace hm
