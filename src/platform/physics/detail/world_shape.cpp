// Exact shape tests: rays, spheres and shape pairs for boxes, spheres and capsules.
#include "platform/physics/detail/world_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hm::detail {

namespace {

// Guards divisions by values near zero. It is compared with squared lengths, with direction
// components and with determinants, so it is not a distance in scene units.
constexpr float PARALLEL_EPSILON = 1e-12f;

float LengthSquared(Vec3 v) {
    return glm::dot(v, v);
}

// Box axes in world space.
void BoxAxes(const WorldShape& box, Vec3 axes[3]) {
    const glm::mat3 m = glm::mat3_cast(box.rotation);
    axes[0] = m[0];
    axes[1] = m[1];
    axes[2] = m[2];
}

Vec3 ToBoxLocal(const WorldShape& box, Vec3 p) {
    // The conjugate undoes the rotation only for a unit quaternion, which the box tests here rely
    // on.
    return glm::conjugate(box.rotation) * (p - box.center);
}

float PointBoxDistanceSquaredLocal(Vec3 local, Vec3 half) {
    // Clamping gives the nearest point of the box; a point inside is its own nearest point and
    // yields 0.
    const Vec3 clamped = glm::clamp(local, -half, half);
    return LengthSquared(local - clamped);
}

// The distance from a point moving along a segment to a convex box is a convex function of
// the segment parameter, so a golden-section search finds its minimum.
float SegmentBoxDistanceSquaredLocal(Vec3 a, Vec3 b, Vec3 half) {
    const auto f = [&](float t) { return PointBoxDistanceSquaredLocal(a + (b - a) * t, half); };
    // This ratio lets one of the two probes be reused after each cut, so a step costs one new
    // evaluation. The interval shrinks to 0.618 of its length each time and falls below 1e-6 after
    // about 29 steps.
    constexpr float RATIO = 0.6180339887f;
    float lo = 0.0f;
    float hi = 1.0f;
    float x1 = hi - RATIO * (hi - lo);
    float x2 = lo + RATIO * (hi - lo);
    float f1 = f(x1);
    float f2 = f(x2);
    for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
        // For a convex function, f1 <= f2 means a minimum lies in [lo, x2], so the part above x2
        // can go.
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - RATIO * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + RATIO * (hi - lo);
            f2 = f(x2);
        }
    }
    // The probes never land exactly on the ends, so both ends are evaluated too, for a minimum at
    // an endpoint.
    return std::min({f(0.0f), f(1.0f), f1, f2});
}

// Separating-axis test: two boxes are apart exactly when their projections are disjoint on one of
// 15 axes, the three of each box and the nine cross products of their edges. Touching counts as
// overlap, and the small term in `absR` leans the same way.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    Vec3 axesA[3];
    Vec3 axesB[3];
    BoxAxes(a, axesA);
    BoxAxes(b, axesB);
    const Vec3 d = b.center - a.center;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(axesA[i], axesB[j]);
            // The epsilon keeps near-parallel edge pairs from producing a zero axis.
            absR[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
    }
    // The centre offset in a's frame, so that every test below can work from `t` and `r` alone.
    const float t[3] = {glm::dot(d, axesA[0]), glm::dot(d, axesA[1]), glm::dot(d, axesA[2])};
    const Vec3& ha = a.halfExtents;
    const Vec3& hb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const float ra = ha[i];
        // The reach of b along a's axis i, summed over its half extents.
        const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::abs(t[i]) > ra + rb)
            return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        const float rb = hb[j];
        // The offset projected on b's axis j, rebuilt from a's frame through column j of `r`.
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb)
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The axis is a's edge i crossed with b's edge j. It is not normalised, which does no
            // harm because both reaches and the distance scale by the same factor.
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const float dist = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (dist > ra + rb)
                return false;
        }
    }
    return true;
}

// Needs a unit `direction`, since the quadratic is solved with a leading factor of 1. Five units
// in front of a sphere of radius 1, b is -5, c is 24 and t is 4. From inside the sphere t comes
// out negative, so callers must check its sign.
bool RaySphere(Vec3 origin, Vec3 direction, Vec3 center, float radius, float& t) {
    const Vec3 m = origin - center;
    const float b = glm::dot(m, direction);
    const float c = LengthSquared(m) - radius * radius;
    // The origin is outside and the ray points away from the centre.
    if (c > 0.0f && b > 0.0f)
        return false;
    const float disc = b * b - c;
    if (disc < 0.0f)
        return false;
    t = -b - std::sqrt(disc);
    return true;
}

bool RayBox(const WorldShape& box, Vec3 origin, Vec3 direction, float maxDistance,
            RayShapeHit& hit) {
    // The ray is turned into the box's frame. Rotation keeps lengths, so distances found there
    // hold in world space as well.
    const Quat inverse = glm::conjugate(box.rotation);
    const Vec3 o = inverse * (origin - box.center);
    const Vec3 d = inverse * direction;
    const Vec3& h = box.halfExtents;
    float tMin = -std::numeric_limits<float>::infinity();
    float tMax = std::numeric_limits<float>::infinity();
    int entryAxis = -1;
    float entrySign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces either misses outright or is not limited by them;
        // dividing here could give infinities or NaN.
        if (std::abs(d[i]) < PARALLEL_EPSILON) {
            if (o[i] < -h[i] || o[i] > h[i])
                return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (-h[i] - o[i]) * inv;
        float t2 = (h[i] - o[i]) * inv;
        // The entry face is the negative one when the ray runs in the positive direction, so the
        // normal is -1; the swap below marks the opposite case.
        float sign = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // The ray is inside the box only once it has passed the entry faces of all axes, so the
        // latest entry counts and its axis gives the normal.
        if (t1 > tMin) {
            tMin = t1;
            entryAxis = i;
            entrySign = sign;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax)
            return false;
    }
    // A negative entry means the box is behind the origin or around it, and neither is a hit.
    if (entryAxis < 0 || tMin < 0.0f || tMin > maxDistance)
        return false;
    Vec3 localNormal(0.0f);
    localNormal[entryAxis] = entrySign;
    hit.distance = tMin;
    hit.normal = box.rotation * localNormal;
    return true;
}

bool RayCapsule(const WorldShape& capsule, Vec3 origin, Vec3 direction, float maxDistance,
                RayShapeHit& hit) {
    const Vec3 a = capsule.SegmentStart();
    const Vec3 b = capsule.SegmentEnd();
    const float r = capsule.radius;
    float best = std::numeric_limits<float>::infinity();
    Vec3 normal(0.0f);

    // The capsule is the union of its finite cylinder and its two end balls; the ray enters
    // the union where it first enters any of them (the flat cylinder caps lie inside the balls).
    const Vec3 ba = b - a;
    const Vec3 oa = origin - a;
    const float baba = glm::dot(ba, ba);
    // When both ends coincide there is no cylinder, and the balls alone decide.
    if (baba > PARALLEL_EPSILON) {
        const float bard = glm::dot(ba, direction);
        const float baoa = glm::dot(ba, oa);
        const float rdoa = glm::dot(direction, oa);
        const float oaoa = glm::dot(oa, oa);
        // The quadratic for an endless cylinder, multiplied through by `baba` to avoid normalising
        // the axis. `qa` goes to zero when the ray runs along the axis; such a ray can enter only
        // through a ball.
        const float qa = baba - bard * bard;
        const float qb = baba * rdoa - baoa * bard;
        const float qc = baba * oaoa - baoa * baoa - r * r * baba;
        const float disc = qb * qb - qa * qc;
        if (qa > PARALLEL_EPSILON && disc >= 0.0f) {
            const float t = (-qb - std::sqrt(disc)) / qa;
            // `y` is the position along the axis scaled by `baba`, so 0 to `baba` spans the
            // segment. Hits outside it belong to the endless cylinder, not to the capsule.
            const float y = baoa + t * bard;
            if (t >= 0.0f && y > 0.0f && y < baba) {
                best = t;
                const Vec3 p = origin + direction * t;
                // The vector from the nearest axis point to the hit has length r, so dividing by r
                // makes it a unit normal.
                normal = (p - (a + ba * (y / baba))) / r;
            }
        }
    }
    for (const Vec3& c : {a, b}) {
        float t = 0.0f;
        // RaySphere can return a negative distance, and a ball counts only if it is met before the
        // nearest hit so far.
        if (RaySphere(origin, direction, c, r, t) && t >= 0.0f && t < best) {
            best = t;
            normal = (origin + direction * t - c) / r;
        }
    }
    if (best > maxDistance)
        return false;
    hit.distance = best;
    hit.normal = normal;
    return true;
}

} // namespace

Aabb WorldShape::Bounds() const {
    switch (kind) {
    case ShapeKind::Box: {
        // Each rotated half axis adds its absolute components. A box with half extents of 1,
        // turned 45 degrees about y, reaches 1.414 along x and z.
        const glm::mat3 m = glm::mat3_cast(rotation);
        Vec3 extent(0.0f);
        for (int axis = 0; axis < 3; ++axis)
            extent += glm::abs(m[axis]) * halfExtents[axis];
        return Aabb::FromCenterHalfExtents(center, extent);
    }
    case ShapeKind::Sphere:
        return Aabb::FromCenterHalfExtents(center, Vec3(radius));
    case ShapeKind::Capsule:
        // The absolute value makes the extent independent of which end the half segment points to.
        return Aabb::FromCenterHalfExtents(center, glm::abs(halfSegment) + Vec3(radius));
    }
    return {};
}

Vec3 ClosestPointOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    const Vec3 ab = b - a;
    const float lengthSquared = LengthSquared(ab);
    // Coinciding ends would divide by zero; either end is then the answer.
    if (lengthSquared <= PARALLEL_EPSILON)
        return a;
    // Clamping keeps the point on the segment. On a segment from 0 to 4 along x, a point at x = 6
    // gives 24 / 16 = 1.5, which becomes 1, the far end.
    const float t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

// Finds the parameters `s` on the first segment and `t` on the second of the closest points, each
// from 0 to 1. Segments that have shrunk to a point are handled separately because `a` or `e` is
// then no valid divisor.
float SegmentSegmentDistanceSquared(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1) {
    const Vec3 d1 = p1 - p0;
    const Vec3 d2 = q1 - q0;
    const Vec3 r = p0 - q0;
    const float a = LengthSquared(d1);
    const float e = LengthSquared(d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= PARALLEL_EPSILON && e <= PARALLEL_EPSILON)
        return LengthSquared(r);
    if (a <= PARALLEL_EPSILON) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= PARALLEL_EPSILON) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // For parallel segments many pairs are equally close, so `s` starts at 0 and the steps
            // below settle the rest.
            s = denom > PARALLEL_EPSILON ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once `t` is clamped, the earlier `s` no longer fits, so it is solved again for that
            // end of the second segment.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return LengthSquared((p0 + d1 * s) - (q0 + d2 * t));
}

bool RayShape(const WorldShape& shape, Vec3 origin, Vec3 direction, float maxDistance,
              RayShapeHit& hit) {
    // A ray that starts inside a shape does not hit it. This must come first: RayCapsule tests its
    // parts one by one and could otherwise report a ball entered from within the cylinder.
    if (ContainsPoint(shape, origin))
        return false;
    switch (shape.kind) {
    case ShapeKind::Box:
        return RayBox(shape, origin, direction, maxDistance, hit);
    case ShapeKind::Sphere: {
        float t = 0.0f;
        // The distance can still be negative for an origin on the surface with the ray pointing
        // outward.
        if (!RaySphere(origin, direction, shape.center, shape.radius, t) || t < 0.0f ||
            t > maxDistance)
            return false;
        hit.distance = t;
        hit.normal = (origin + direction * t - shape.center) / shape.radius;
        return true;
    }
    case ShapeKind::Capsule:
        return RayCapsule(shape, origin, direction, maxDistance, hit);
    }
    return false;
}

// The comparisons are strict, so a point on the surface is outside. A ray starting there and
// pointing inward can therefore hit at distance 0.
bool ContainsPoint(const WorldShape& shape, Vec3 point) {
    switch (shape.kind) {
    case ShapeKind::Box: {
        const Vec3 local = ToBoxLocal(shape, point);
        return glm::all(glm::lessThan(glm::abs(local), shape.halfExtents));
    }
    case ShapeKind::Sphere:
        return LengthSquared(point - shape.center) < shape.radius * shape.radius;
    case ShapeKind::Capsule: {
        const Vec3 c = ClosestPointOnSegment(shape.SegmentStart(), shape.SegmentEnd(), point);
        return LengthSquared(point - c) < shape.radius * shape.radius;
    }
    }
    return false;
}

// Touching counts as overlap here, unlike in ContainsPoint.
bool SphereOverlapsShape(const WorldShape& shape, Vec3 center, float radius) {
    switch (shape.kind) {
    case ShapeKind::Box:
        return PointBoxDistanceSquaredLocal(ToBoxLocal(shape, center), shape.halfExtents) <=
               radius * radius;
    case ShapeKind::Sphere: {
        const float reach = radius + shape.radius;
        return LengthSquared(center - shape.center) <= reach * reach;
    }
    case ShapeKind::Capsule: {
        const Vec3 c = ClosestPointOnSegment(shape.SegmentStart(), shape.SegmentEnd(), center);
        // A capsule is every point within its radius of the segment, so this is a sphere test
        // against the nearest segment point.
        const float reach = radius + shape.radius;
        return LengthSquared(center - c) <= reach * reach;
    }
    }
    return false;
}

// Overlap is symmetric, so swapping the arguments keeps the result, and one swap is enough to
// order them.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    // Order the pair so that each combination is handled once: box < sphere < capsule.
    if (static_cast<int>(a.kind) > static_cast<int>(b.kind))
        return ShapesOverlap(b, a);
    switch (a.kind) {
    case ShapeKind::Box:
        switch (b.kind) {
        case ShapeKind::Box:
            return BoxesOverlap(a, b);
        case ShapeKind::Sphere:
            return SphereOverlapsShape(a, b.center, b.radius);
        case ShapeKind::Capsule: {
            // Moving the segment into the box's frame turns the box into an axis-aligned one
            // centred on the origin, as the distance search expects.
            const float d2 = SegmentBoxDistanceSquaredLocal(
                ToBoxLocal(a, b.SegmentStart()), ToBoxLocal(a, b.SegmentEnd()), a.halfExtents);
            return d2 <= b.radius * b.radius;
        }
        }
        break;
    case ShapeKind::Sphere:
        // After the ordering above, b is a sphere or a capsule here, and SphereOverlapsShape
        // handles both.
        return SphereOverlapsShape(b, a.center, a.radius);
    case ShapeKind::Capsule: {
        // Two capsules overlap when their segments come within the sum of the radii; comparing
        // squares avoids a square root.
        const float reach = a.radius + b.radius;
        return SegmentSegmentDistanceSquared(a.SegmentStart(), a.SegmentEnd(), b.SegmentStart(),
                                             b.SegmentEnd()) <= reach * reach;
    }
    }
    return false;
}

} // namespace hm::detail
