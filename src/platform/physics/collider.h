// Collider: the base of every collision shape on a scene object. Its layer and tag are the
// object's; it takes part in ray casts, overlaps, triggers and body collisions while it is
// enabled on an active object and the engine has a PhysicsWorld.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/math/math.h"
#include "platform/physics/aabb.h"
#include "platform/physics/detail/world_shape.h"
#include "platform/physics/raycast_hit.h"

namespace hm {

class PhysicsWorld;
class Rigidbody;
class Transform;

// The axis a capsule's length lies along, in its object's space.
enum class CapsuleDirection {
    X = 0,
    Y = 1,
    Z = 2,
};

class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter/Exit) and never blocks anything.
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    // Centre of the shape in the object's space.
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center);

    int Layer() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    // World bounds as the physics world last saw them; computed now when not registered.
    Aabb Bounds() const;
    // The enabled Rigidbody on this object, if any.
    Rigidbody* AttachedRigidbody() const;
    PhysicsWorld* World() const { return _world; }
    // A ray against this collider alone, from its current pose; triggers are hit too.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const;

    // The shape placed by the object's current transform.
    virtual detail::WorldShape ComputeShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The shape or pose changed: the world re-reads it before its next query or step.
    void MarkShapeChanged();

protected:
    static detail::WorldShape BoxShape(const Transform& transform, Vec3 center, Vec3 size);
    static detail::WorldShape SphereShape(const Transform& transform, Vec3 center, float radius);
    static detail::WorldShape CapsuleShape(const Transform& transform, Vec3 center, float radius,
                                           float height, CapsuleDirection direction);

private:
    friend class PhysicsWorld;

    PhysicsWorld* _world = nullptr;
    int _slot = -1;
    bool _isTrigger = false;
    Vec3 _center{0.0f};
};

} // namespace hm
