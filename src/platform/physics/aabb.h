// Aabb: an axis-aligned box in scene coordinates, the common currency of the physics queries.
#pragma once

#include <algorithm>

#include "platform/math/math.h"

namespace hm {

struct Aabb {
    Vec3 Min{0.0f};
    Vec3 Max{0.0f};

    static Aabb FromCenterHalfExtents(Vec3 center, Vec3 halfExtents) {
        return {center - halfExtents, center + halfExtents};
    }

    Vec3 Center() const { return (Min + Max) * 0.5f; }
    Vec3 HalfExtents() const { return (Max - Min) * 0.5f; }
    Vec3 Size() const { return Max - Min; }

    // Touching boxes overlap: a body resting on a floor still counts as meeting it.
    bool Overlaps(const Aabb& other) const {
        return Min.x <= other.Max.x && other.Min.x <= Max.x && Min.y <= other.Max.y &&
               other.Min.y <= Max.y && Min.z <= other.Max.z && other.Min.z <= Max.z;
    }
    bool Contains(const Aabb& inner) const {
        return Min.x <= inner.Min.x && Min.y <= inner.Min.y && Min.z <= inner.Min.z &&
               inner.Max.x <= Max.x && inner.Max.y <= Max.y && inner.Max.z <= Max.z;
    }
    bool Contains(Vec3 p) const {
        return Min.x <= p.x && p.x <= Max.x && Min.y <= p.y && p.y <= Max.y && Min.z <= p.z &&
               p.z <= Max.z;
    }

    Aabb Expanded(float margin) const { return {Min - Vec3(margin), Max + Vec3(margin)}; }
    Aabb Translated(Vec3 delta) const { return {Min + delta, Max + delta}; }
    Aabb Union(const Aabb& other) const {
        return {glm::min(Min, other.Min), glm::max(Max, other.Max)};
    }
    // The region the box sweeps while moving by `delta`.
    Aabb Swept(Vec3 delta) const { return Union(Translated(delta)); }

    float SurfaceArea() const {
        const Vec3 d = Max - Min;
        return 2.0f * (d.x * d.y + d.y * d.z + d.z * d.x);
    }
};

} // namespace hm
