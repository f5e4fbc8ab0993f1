// WorldShape: a collider's shape placed in the scene, and the exact tests between shapes, rays
// and spheres that the broadphase candidates go through.
#pragma once

#include <cstdint>

#include "platform/math/math.h"
#include "platform/physics/aabb.h"

namespace hm::detail {

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };

struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    // Box centre, sphere centre, or the mid-point of a capsule's segment.
    Vec3 center{0.0f};
    // Box only: orientation and half size along its own axes.
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 halfExtents{0.5f};
    // Sphere and capsule.
    float radius = 0.5f;
    // Capsule only: half of the segment between the two end-sphere centres.
    Vec3 halfSegment{0.0f};

    Aabb Bounds() const;
    Vec3 SegmentStart() const { return center - halfSegment; }
    Vec3 SegmentEnd() const { return center + halfSegment; }
};

struct RayShapeHit {
    float distance = 0.0f;
    Vec3 normal{0.0f};
};

// `direction` is a unit vector. A ray that starts inside the shape does not hit it, so a ray
// cast from within a body's own volume sees past it.
bool RayShape(const WorldShape& shape, Vec3 origin, Vec3 direction, float maxDistance,
              RayShapeHit& hit);
bool ContainsPoint(const WorldShape& shape, Vec3 point);
bool SphereOverlapsShape(const WorldShape& shape, Vec3 center, float radius);
// Touching counts as overlapping.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

// Geometry helpers shared with the tests.
Vec3 ClosestPointOnSegment(Vec3 a, Vec3 b, Vec3 p);
// Squared distance between segments [p0, p1] and [q0, q1].
float SegmentSegmentDistanceSquared(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1);

} // namespace hm::detail
