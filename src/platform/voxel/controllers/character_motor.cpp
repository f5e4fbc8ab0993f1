// CharacterMotor: the two ways a controller moves the player's capsule.
#include "platform/voxel/controllers/character_motor.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace hm {

namespace {

// Moves an object by a wanted step and reports how far it really went, what it touched and whether
// it stands on ground. An enabled CharacterController does the work itself; otherwise a capsule is
// built from the object's collider or the default size, swept against nearby obstacles and voxels,
// and the result written to the transform. The grounded flag is kept from one move to the next on
// both paths.
CharacterController* EnabledCharacterController(const GameObject& object) {
    CharacterController* controller = object.GetComponent<CharacterController>();
    return controller != nullptr && controller->IsActiveAndEnabled() ? controller : nullptr;
}

const CapsuleCollider* EnabledCapsule(const GameObject& object) {
    const CapsuleCollider* found = nullptr;
    object.ForEachComponent([&found](Component& component) {
        const auto* capsule = dynamic_cast<const CapsuleCollider*>(&component);
        // The first solid, enabled capsule wins; the null test keeps later ones from replacing it
        // while the visit goes on.
        if (found == nullptr && capsule != nullptr && capsule->IsActiveAndEnabled() &&
            !capsule->IsTrigger())
            found = capsule;
    });
    return found;
}

} // namespace

CapsuleState CharacterMotor::Capsule(const GameObject& object) {
    if (const CharacterController* controller = EnabledCharacterController(object))
        return controller->State();
    const Transform& transform = object.GetTransform();
    // Absolute values keep the sizes positive under a mirrored scale. The wider of x and z sets
    // the radius: radius 0.5 at scale (2, 1, 3) gives 1.5.
    const Vec3 scale = glm::abs(transform.LossyScale());
    CapsuleState state;
    if (const CapsuleCollider* capsule = EnabledCapsule(object)) {
        // Characters stay upright, so the capsule is taken along y whatever its direction.
        state.Center = transform.TransformPoint(capsule->Center());
        state.Radius = std::abs(capsule->Radius()) * std::max(scale.x, scale.z);
        state.Height = std::abs(capsule->Height()) * scale.y;
    } else {
        state.Center = transform.Position();
        state.Radius = DEFAULT_CHARACTER_RADIUS;
        state.Height = DEFAULT_CHARACTER_HEIGHT;
    }
    return state;
}

CharacterMotor::Result CharacterMotor::Move(GameObject& object, PhysicsWorld* world, Vec3 delta,
                                            float stepHeight) {
    Result result;
    if (CharacterController* controller = EnabledCharacterController(object)) {
        const Vec3 before = object.GetTransform().Position();
        result.Flags = controller->Move(delta);
        result.IsGrounded = controller->IsGrounded();
        // Measured from the transform, since obstacles may shorten or redirect the requested
        // delta.
        result.Moved = object.GetTransform().Position() - before;
        _isGrounded = result.IsGrounded;
        return result;
    }

    CapsuleState state = Capsule(object);
    state.IsGrounded = _isGrounded;
    CapsuleMoveSettings settings;
    settings.StepHeight = stepHeight;
    // Cleared even without a world, because the list is passed to MoveCapsule either way and old
    // boxes would still block.
    _obstacles.clear();
    if (world != nullptr) {
        // The search box has to cover the whole path: the capsule, its sweep along delta, the rise
        // of a step, and a margin of 0.05. A negative step height adds nothing.
        const Aabb reach = state.Bounds()
                               .Swept(delta)
                               .Swept({0.0f, std::max(stepHeight, 0.0f), 0.0f})
                               .Expanded(0.05f);
        world->CollectObstacles(reach, &object, _obstacles);
    }
    CapsuleMoveResult moved;
    if (world != nullptr && world->VoxelSource() != nullptr)
        moved = MoveCapsule(*world->VoxelSource(), state, delta, settings, _obstacles);
    else
        moved = MoveCapsule(state, delta, settings, _obstacles);

    Transform& transform = object.GetTransform();
    // The moved distance is added to the position, because the capsule's center may be offset from
    // the object's origin.
    transform.SetPosition(transform.Position() + moved.Moved);
    // The physics world re-reads the object's colliders before its next query or step.
    _colliders.clear();
    object.GetComponents(_colliders);
    for (Collider* collider : _colliders)
        collider->MarkShapeChanged();

    // Feeds state.IsGrounded on the next capsule move.
    _isGrounded = moved.IsGrounded;
    result.Flags = moved.Flags;
    result.IsGrounded = moved.IsGrounded;
    result.Moved = moved.Moved;
    return result;
}

} // namespace hm
