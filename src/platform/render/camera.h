// Camera: where a view is seen from and what it sees; the matrices and culling planes the
// frame renderer and the chunk meshes use. The world's axes: x right, y up, z forward.
#pragma once

#include <array>
#include <optional>

#include "platform/math/math.h"

namespace hm {

struct Camera {
    Vec3 Position{0.0f, 0.0f, 0.0f};
    // Degrees. Yaw turns about y (0 looks along +z, 90 along +x); pitch looks down when positive,
    // the same sense as a transform's Euler x rotation.
    float Yaw = 0.0f;
    float Pitch = 0.0f;
    float FieldOfView = 60.0f; // vertical, degrees
    float Near = 0.1f;
    float Far = 256.0f;
    float Aspect = 16.0f / 9.0f; // width / height of the viewport

    // A camera standing at a transform's world pose (the main camera object, the inventory's
    // avatar camera); roll is ignored.
    static Camera FromPose(const Vec3& position, const Quat& rotation, float fieldOfView);

    Quat Rotation() const;
    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;

    // View looks along Forward() with the world's handedness kept (x stays right on screen);
    // projection follows OpenGL's clip conventions (depth -1..1).
    Mat4 View() const;
    Mat4 Projection() const;
    Mat4 ViewProjection() const { return Projection() * View(); }
    // The view with the camera at the origin: chunks are drawn relative to the camera, so
    // positions far from the world origin keep their float precision.
    Mat4 RotationOnlyViewProjection() const;

    // Where `point` shows on a `screen`-sized frame, in pixels with y up (the interface's
    // convention), with this camera's aspect; nothing when it lies behind the camera.
    std::optional<Vec2> ToScreen(const Vec3& point, Vec2 screen) const;

    // Planes (normal, d) with normals pointing inwards: a point p is inside when
    // dot(n, p) + d >= 0 for all six. Order: left, right, bottom, top, near, far.
    std::array<Vec4, 6> FrustumPlanes() const;
    // Conservative: false only when the box lies wholly outside one plane.
    bool IsBoxVisible(const Vec3& min, const Vec3& max) const;
};

// The planes of any projection * view matrix, in Camera::FrustumPlanes' convention.
std::array<Vec4, 6> FrustumPlanesOf(const Mat4& viewProjection);
bool IsBoxInside(const std::array<Vec4, 6>& planes, const Vec3& min, const Vec3& max);

} // namespace hm
