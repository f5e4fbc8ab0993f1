// CharacterMotor: moves the player's object through the voxel world and the colliders around
// it. It goes through the object's CharacterController when that is enabled (first-person
// view), otherwise it moves the upright capsule of the object's CapsuleCollider itself with the
// same capsule motion (third-person view); physics never moves the player on its own.
#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/physics/aabb.h"
#include "platform/physics/capsule_motion.h"
#include "platform/physics/collision_flags.h"

namespace hm {

class Collider;
class GameObject;
class PhysicsWorld;

// The capsule used when the object has neither shape enabled.
constexpr float DEFAULT_CHARACTER_RADIUS = 0.3f;
constexpr float DEFAULT_CHARACTER_HEIGHT = 1.8f;

class CharacterMotor {
public:
    struct Result {
        CollisionFlags Flags = CollisionFlags::None;
        bool IsGrounded = false;
        Vec3 Moved{0.0f};
    };

    // `stepHeight` is the ledge climbed by the capsule path (a CharacterController uses its own
    // StepOffset). Without a physics world nothing stops the object.
    Result Move(GameObject& object, PhysicsWorld* world, Vec3 delta, float stepHeight);

    // The capsule in scene space as the next move will see it.
    static CapsuleState Capsule(const GameObject& object);

private:
    bool _isGrounded = false;
    std::vector<Aabb> _obstacles;
    std::vector<Collider*> _colliders;
};

} // namespace hm
