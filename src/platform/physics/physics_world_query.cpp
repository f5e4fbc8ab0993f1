// PhysicsWorld: ray casts and sphere overlaps.
#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/voxel_ray.h"
#include "platform/physics/physics_world.h"

namespace hm {

// Answers ray and sphere queries in two stages: the tree proposes collider slots, PassesFilter
// drops those of the wrong layer or unwanted triggers, and an exact shape test decides. Each query
// that accepts its arguments calls EnsureSynced before it reads the tree or _colliders. The ray
// queries then test the voxels separately, while sphere overlaps report colliders only. Ties and
// result order rest on registration serials, so the order in which the tree visits slots does not
// show in the results.
bool PhysicsWorld::PassesFilter(const ColliderEntry& entry, int layerMask,
                                QueryTriggers triggers) const {
    if (entry.isTrigger && triggers == QueryTriggers::Ignore)
        return false;
    return IsLayerInMask(entry.collider->GetGameObject().Layer(), layerMask);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggers triggers) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too; a zero direction would otherwise
    // divide by zero below. A maxDistance of 0 is accepted.
    if (!(length > 0.0f) || !(maxDistance >= 0.0f))
        return false;
    // With unit length, ray parameters are scene distances: direction (0, 0, 5) becomes (0, 0, 1),
    // so maxDistance 10 reaches 10 units, not 50.
    direction /= length;
    EnsureSynced();

    int bestSlot = -1;
    // Stays at maxDistance when no collider is met, which gives the voxel test below the full
    // range.
    float best = maxDistance;
    detail::RayShapeHit bestShape;
    _tree.RayCast(origin, direction, maxDistance, [&](std::uint32_t slot, float& reach) {
        const ColliderEntry& entry = _colliders[slot];
        if (!PassesFilter(entry, layerMask, triggers))
            return;
        detail::RayShapeHit shapeHit;
        if (!detail::RayShape(entry.shape, origin, direction, reach, shapeHit))
            return;
        // Equal distances go to the collider enabled first, whatever order the tree gives.
        if (bestSlot >= 0 && shapeHit.distance == best &&
            _colliders[bestSlot].serial < entry.serial)
            return;
        bestSlot = static_cast<int>(slot);
        best = shapeHit.distance;
        bestShape = shapeHit;
        // Shortens the ray through the tree's own reference: after a hit at 4 on a ray of 10,
        // farther shapes no longer matter.
        reach = shapeHit.distance;
    });

    detail::VoxelRayHit voxelHit;
    // The voxel ray runs only as far as the nearest collider, and the strict comparison gives a
    // tie to the collider: both at 3.0 reports the collider.
    const bool isVoxelHit = _voxels && IsLayerInMask(VoxelLayer, layerMask) &&
                            detail::RayVoxels(*_voxels, origin, direction, best, voxelHit) &&
                            (bestSlot < 0 || voxelHit.distance < best);
    if (isVoxelHit) {
        // Reset first so nothing from an earlier query survives in a reused hit. When the ray
        // meets nothing, the caller's hit is left untouched.
        hit = RaycastHit{};
        hit.IsVoxel = true;
        hit.Voxel = voxelHit.cell;
        hit.Distance = voxelHit.distance;
        hit.Normal = voxelHit.normal;
        hit.Point = origin + direction * voxelHit.distance;
        return true;
    }
    if (bestSlot < 0)
        return false;
    hit = RaycastHit{};
    hit.Collider = _colliders[bestSlot].collider;
    hit.Distance = bestShape.distance;
    hit.Normal = bestShape.normal;
    hit.Point = origin + direction * bestShape.distance;
    return true;
}

int PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits,
                             float maxDistance, int layerMask, QueryTriggers triggers) {
    // Cleared before the arguments are checked, so a refused ray also leaves an empty list.
    hits.clear();
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance >= 0.0f))
        return 0;
    direction /= length;
    EnsureSynced();

    std::vector<std::pair<std::uint32_t, RaycastHit>> found;
    // The reach parameter is left alone here, because shortening it would lose the colliders
    // behind the first one.
    _tree.RayCast(origin, direction, maxDistance, [&](std::uint32_t slot, float&) {
        const ColliderEntry& entry = _colliders[slot];
        if (!PassesFilter(entry, layerMask, triggers))
            return;
        detail::RayShapeHit shapeHit;
        if (!detail::RayShape(entry.shape, origin, direction, maxDistance, shapeHit))
            return;
        RaycastHit h;
        h.Collider = entry.collider;
        h.Distance = shapeHit.distance;
        h.Normal = shapeHit.normal;
        h.Point = origin + direction * shapeHit.distance;
        found.emplace_back(entry.serial, h);
    });
    detail::VoxelRayHit voxelHit;
    // Adds at most one voxel hit, and colliders behind that voxel are still listed.
    if (_voxels && IsLayerInMask(VoxelLayer, layerMask) &&
        detail::RayVoxels(*_voxels, origin, direction, maxDistance, voxelHit)) {
        RaycastHit h;
        h.IsVoxel = true;
        h.Voxel = voxelHit.cell;
        h.Distance = voxelHit.distance;
        h.Normal = voxelHit.normal;
        h.Point = origin + direction * voxelHit.distance;
        // Registered colliders have nonzero serials, so 0 puts the voxel ahead of colliders at the
        // same distance.
        found.emplace_back(0u, h);
    }
    // Nearest first, then lower serial: serials 7 and 3 at 2.0 and 9 at 1.5 come out as 9, 3, 7.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.Distance != b.second.Distance ? a.second.Distance < b.second.Distance
                                                      : a.first < b.first;
    });
    for (const auto& entry : found)
        hits.push_back(entry.second);
    return static_cast<int>(hits.size());
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::span<Collider*> results,
                                int layerMask, QueryTriggers triggers) {
    if (results.empty())
        return 0;
    std::vector<Collider*> all;
    OverlapSphere(center, radius, all, layerMask, triggers);
    // With 5 overlaps and room for 3, the three lowest serials are written and 3 is returned;
    // spare elements of a larger span keep their old values.
    const std::size_t count = std::min(all.size(), results.size());
    std::copy_n(all.begin(), count, results.begin());
    return static_cast<int>(count);
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results,
                                int layerMask, QueryTriggers triggers) {
    results.clear();
    if (!(radius >= 0.0f))
        return 0;
    EnsureSynced();
    const Aabb region = Aabb::FromCenterHalfExtents(center, Vec3(radius));
    std::vector<std::pair<std::uint32_t, Collider*>> found;
    _tree.Query(region, [&](std::uint32_t slot) {
        const ColliderEntry& entry = _colliders[slot];
        // The region is the box around the sphere, so its corners need the exact test: for radius
        // 1, a tiny shape offset by (0.9, 0.9, 0.9) is inside the box but about 1.56 from the
        // centre.
        if (PassesFilter(entry, layerMask, triggers) && entry.bounds.Overlaps(region) &&
            detail::SphereOverlapsShape(entry.shape, center, radius))
            found.emplace_back(entry.serial, entry.collider);
        return true;
    });
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : found)
        results.push_back(entry.second);
    return static_cast<int>(results.size());
}

} // namespace hm
