// CharacterController: an upright capsule collider that code moves with Move(); it slides
// along walls, climbs ledges up to StepOffset and reports whether it stands on the ground.
// Physics never moves it on its own (gravity is the caller's), but it blocks bodies and takes
// part in triggers like a body's collider.
#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/physics/aabb.h"
#include "platform/physics/capsule_motion.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_flags.h"

namespace hm {

class CharacterController : public Collider {
public:
    // The highest ledge climbed while walking.
    float StepOffset = 1.0f;

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // End to end; below 2 × Radius the capsule is a sphere.
    float Height() const { return _height; }
    void SetHeight(float height);

    // Moves the object by up to `motion` (scene units) against voxels and non-trigger
    // colliders. Does nothing while the controller is disabled or its object inactive.
    CollisionFlags Move(Vec3 motion);

    bool IsGrounded() const { return _isGrounded; }
    // The last move's distance over the frame time.
    Vec3 Velocity() const { return _velocity; }
    CollisionFlags LastFlags() const { return _flags; }

    // The capsule as MoveCapsule sees it, from the current transform.
    CapsuleState State() const;

    detail::WorldShape ComputeShape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    bool _isGrounded = false;
    Vec3 _velocity{0.0f};
    CollisionFlags _flags = CollisionFlags::None;
    std::vector<Aabb> _obstacles;
    std::vector<Collider*> _siblings;
};

} // namespace hm
