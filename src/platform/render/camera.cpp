// Camera matrices and frustum planes.
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace hm {

// Turns a position, yaw and pitch into directions, matrices, screen points and culling planes.
// Every result is computed from the public fields at the time of the call, so a changed field
// takes effect at once and nothing has to be refreshed. Forward and Right give Up, and these feed
// the view matrices. FrustumPlanes works on the full view-projection, so its planes test
// world-space boxes, while ToScreen uses the rotation-only matrix and subtracts the position
// itself.
Camera Camera::FromPose(const Vec3& position, const Quat& rotation, float fieldOfView) {
    Camera camera;
    camera.Position = position;
    const Vec3 forward = rotation * VEC3_FORWARD;
    camera.Yaw = glm::degrees(std::atan2(forward.x, forward.z));
    // Rounding can leave forward.y slightly above 1, where asin gives NaN, hence the clamp. The
    // minus makes looking up negative: forward.y = 0.5 gives a pitch of -30.
    camera.Pitch = glm::degrees(-std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
    camera.FieldOfView = fieldOfView;
    return camera;
}

Quat Camera::Rotation() const {
    return QuatFromEulerDegrees({Pitch, Yaw, 0.0f});
}

Vec3 Camera::Forward() const {
    const float yaw = glm::radians(Yaw);
    const float pitch = glm::radians(Pitch);
    return {std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

Vec3 Camera::Right() const {
    const float yaw = glm::radians(Yaw);
    // Pitch plays no part, so Right stays level and of unit length even when Forward points
    // straight up or down, and the cross product in Up never collapses.
    return {std::cos(yaw), 0.0f, -std::sin(yaw)};
}

Vec3 Camera::Up() const {
    // Right x Forward in a left-handed frame is Forward x Right in glm's right-handed maths.
    return glm::cross(Forward(), Right());
}

Mat4 Camera::View() const {
    return glm::lookAtLH(Position, Position + Forward(), Up());
}

std::optional<Vec2> Camera::ToScreen(const Vec3& point, Vec2 screen) const {
    // Relative to the camera, as the chunks are drawn, so far points keep their precision.
    const Vec4 clip = RotationOnlyViewProjection() * Vec4(point - Position, 1.0f);
    // w is the depth along the view direction, so this rejects points behind the eye and keeps the
    // divide below away from zero. Points beside the frame are still returned, with coordinates
    // outside 0..screen.
    if (clip.w <= Near * 0.5f)
        return std::nullopt;
    const Vec2 ndc = Vec2(clip.x, clip.y) / clip.w;
    // Maps -1..1 to 0..screen: an ndc x of 0.5 on a 1920-wide frame gives 0.75 * 1920 = 1440.
    return (ndc * 0.5f + Vec2(0.5f)) * screen;
}

Mat4 Camera::Projection() const {
    return glm::perspectiveLH_NO(glm::radians(FieldOfView), Aspect > 0.0f ? Aspect : 1.0f, Near,
                                 Far);
}

Mat4 Camera::RotationOnlyViewProjection() const {
    return Projection() * glm::lookAtLH(Vec3(0.0f), Forward(), Up());
}

std::array<Vec4, 6> Camera::FrustumPlanes() const {
    return FrustumPlanesOf(ViewProjection());
}

bool Camera::IsBoxVisible(const Vec3& min, const Vec3& max) const {
    return IsBoxInside(FrustumPlanes(), min, max);
}

std::array<Vec4, 6> FrustumPlanesOf(const Mat4& m) {
    // Rows of the matrix (glm is column-major: m[column][row]).
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside the clip volume when -w <= x <= w, and likewise for y and z. The left
    // plane is therefore w + x >= 0, which is row 3 plus row 0, and the right one w - x >= 0.
    std::array<Vec4, 6> planes{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : planes) {
        const float length = glm::length(Vec3(p));
        if (length > 0.0f)
            p /= length;
    }
    return planes;
}

bool IsBoxInside(const std::array<Vec4, 6>& planes, const Vec3& min, const Vec3& max) {
    for (const Vec4& p : planes) {
        // The box corner furthest along the plane normal.
        const Vec3 corner{p.x >= 0.0f ? max.x : min.x, p.y >= 0.0f ? max.y : min.y,
                          p.z >= 0.0f ? max.z : min.z};
        // When even the furthest corner is behind a plane, the whole box is. A box near an edge of
        // the frustum can pass all six tests and still be out of view.
        if (p.x * corner.x + p.y * corner.y + p.z * corner.z + p.w < 0.0f)
            return false;
    }
    return true;
}

} // namespace hm
