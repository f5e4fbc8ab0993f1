// Collider: registration with the physics world and the shapes built from a transform.
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace hm {

// Ties a collider to the physics world and turns its local settings and transform into a
// world-space shape. OnEnable registers it if the engine has a PhysicsWorld, and OnDisable takes
// it out again. In between, _world decides the path: setters pass a change mark to the world and
// Bounds answers from what the world holds, while without a world the mark is dropped and Bounds
// builds the shape on the spot. Raycast builds a new shape on each call either way. The static
// shape builders fold the object's scale into plain sizes.
Collider::~Collider() {
    // Normally OnDisable has already left the world; this covers a world that outlived the
    // engine's own teardown order.
    if (_world)
        _world->Forget(*this);
}

void Collider::SetTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    MarkShapeChanged();
}

void Collider::SetCenter(Vec3 center) {
    _center = center;
    MarkShapeChanged();
}

int Collider::Layer() const {
    return GetGameObject().Layer();
}

const std::string& Collider::Tag() const {
    return GetGameObject().Tag();
}

bool Collider::CompareTag(std::string_view tag) const {
    return GetGameObject().CompareTag(tag);
}

Aabb Collider::Bounds() const {
    if (_world)
        return _world->BoundsOf(*this);
    return ComputeShape().Bounds();
}

Rigidbody* Collider::AttachedRigidbody() const {
    Rigidbody* body = GetGameObject().GetComponent<Rigidbody>();
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

bool Collider::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const {
    const float length = glm::length(direction);
    // Written as a negation so that a NaN length is refused along with zero, before the division
    // below.
    if (!(length > 0.0f))
        return false;
    // With a unit direction, distances are in scene units: (0, 0, 2) with a maxDistance of 5
    // reaches 5 units, not 10.
    direction /= length;
    detail::RayShapeHit shapeHit;
    if (!detail::RayShape(ComputeShape(), origin, direction, maxDistance, shapeHit))
        return false;
    hit = RaycastHit{};
    hit.Collider = const_cast<Collider*>(this);
    hit.Distance = shapeHit.distance;
    hit.Normal = shapeHit.normal;
    hit.Point = origin + direction * shapeHit.distance;
    return true;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = GetEngine().System<PhysicsWorld>())
        world->Register(*this);
}

void Collider::OnDisable() {
    if (_world)
        _world->Unregister(*this);
}

void Collider::MarkShapeChanged() {
    if (_world)
        _world->MarkShapeChanged(*this);
}

detail::WorldShape Collider::BoxShape(const Transform& transform, Vec3 center, Vec3 size) {
    detail::WorldShape shape;
    shape.kind = detail::ShapeKind::Box;
    shape.center = transform.TransformPoint(center);
    shape.rotation = transform.Rotation();
    // A mirrored object has a negative scale, yet extents must stay positive: size 2 at scale -3
    // gives 3.
    shape.halfExtents = glm::abs(size * transform.LossyScale()) * 0.5f;
    return shape;
}

detail::WorldShape Collider::SphereShape(const Transform& transform, Vec3 center, float radius) {
    const Vec3 scale = glm::abs(transform.LossyScale());
    detail::WorldShape shape;
    shape.kind = detail::ShapeKind::Sphere;
    shape.center = transform.TransformPoint(center);
    // The largest scale wins, so the shape stays a sphere under uneven scale: radius 0.5 at (1, 2,
    // 3) becomes 1.5.
    shape.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    return shape;
}

detail::WorldShape Collider::CapsuleShape(const Transform& transform, Vec3 center, float radius,
                                          float height, CapsuleDirection direction) {
    const Vec3 scale = glm::abs(transform.LossyScale());
    const int axis = static_cast<int>(direction);
    // The two axes across the length; for Y (1) these are Z (2) and X (0).
    const float radiusScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    detail::WorldShape shape;
    shape.kind = detail::ShapeKind::Capsule;
    shape.center = transform.TransformPoint(center);
    shape.radius = std::abs(radius) * radiusScale;
    // Half the length without the round caps: height 2 and radius 0.5 at scale 1 leave 0.5. A
    // height below the diameter clamps to 0, which makes a sphere.
    const float halfSegment = std::max(0.0f, std::abs(height) * scale[axis] * 0.5f - shape.radius);
    Vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    shape.halfSegment = transform.Rotation() * localAxis * halfSegment;
    return shape;
}

} // namespace hm
