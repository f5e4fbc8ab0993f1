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
    // Inverse of yaw * pitch * roll, read from entries of R = Ry * Rx * Rz.
    q = glm::normalize(q);
    const float r02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float r10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float sinPitch = 2.0f * (q.w * q.x - q.y * q.z);
    // cos(pitch) from the rest of row 1 rather than asin(sinPitch): asin near +-1 loses half
    // the digits, which used to snap a pitch of 89.9 to 90 and throw yaw and roll away.
    const float cosPitch = std::sqrt(r10 * r10 + r11 * r11);
    const float pitch = std::atan2(sinPitch, cosPitch);
    float yaw;
    float roll;
    if (cosPitch > 1e-6f) {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        // Straight up or down: only yaw -+ roll is defined, so roll is put at 0.
        yaw = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        roll = 0.0f;
    }
    return {WrapDegrees(pitch / DEG), WrapDegrees(yaw / DEG), WrapDegrees(roll / DEG)};
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

Color LerpColor(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

} // namespace hm
