// CharacterController: the component around MoveCapsule.
#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/detail/box_sweep.h"
#include "platform/physics/physics_world.h"

namespace hm {

// Wraps MoveCapsule in a component. Move takes the capsule from the transform through State,
// gathers nearby obstacles from the physics world, runs the motion solver and writes the
// displacement back to the transform. It then marks the object's colliders as changed and keeps
// the velocity, grounded state and flags for later reads. ComputeShape uses the same State, so
// queries and movement agree on the capsule's size.
void CharacterController::SetRadius(float radius) {
    _radius = radius;
    MarkShapeChanged();
}

void CharacterController::SetHeight(float height) {
    _height = height;
    MarkShapeChanged();
}

CapsuleState CharacterController::State() const {
    const Transform& transform = GetTransform();
    const Vec3 scale = glm::abs(transform.LossyScale());
    CapsuleState state;
    state.Center = transform.TransformPoint(Center());
    // The wider horizontal scale wins, so a radius of 0.5 under scale (1, 1, 3) becomes 1.5.
    state.Radius = std::abs(_radius) * std::max(scale.x, scale.z);
    state.Height = std::abs(_height) * scale.y;
    state.IsGrounded = _isGrounded;
    return state;
}

// Always upright, whatever the object's rotation: a character turns about y only.
detail::WorldShape CharacterController::ComputeShape() const {
    const CapsuleState state = State();
    detail::WorldShape shape;
    shape.kind = detail::ShapeKind::Capsule;
    shape.center = state.Center;
    shape.radius = state.Radius;
    // Half the height less one cap: height 2 and radius 0.5 leave 0.5. The clamp turns a capsule
    // shorter than its diameter into a sphere.
    shape.halfSegment = Vec3(0.0f, std::max(0.0f, state.Height * 0.5f - state.Radius), 0.0f);
    return shape;
}

CollisionFlags CharacterController::Move(Vec3 motion) {
    // An ignored move leaves the velocity, grounded state and flags of the previous one in place.
    if (!IsActiveAndEnabled())
        return CollisionFlags::None;
    CapsuleState state = State();
    CapsuleMoveSettings settings;
    settings.StepHeight = StepOffset;

    PhysicsWorld* world = World();
    // The list is a member so its storage is reused between moves; without this clear, obstacles
    // from the last move would still block.
    _obstacles.clear();
    CapsuleMoveResult result;
    if (world) {
        // Everything the move could reach, including the room a step up needs.
        const Aabb reach = state.Bounds()
                               .Swept(motion)
                               .Swept({0.0f, std::max(StepOffset, 0.0f), 0.0f})
                               .Expanded(detail::CONTACT_EPSILON);
        world->CollectObstacles(reach, &GetGameObject(), _obstacles);
    }
    if (world && world->VoxelSource())
        result = MoveCapsule(*world->VoxelSource(), state, motion, settings, _obstacles);
    else
        result = MoveCapsule(state, motion, settings, _obstacles);

    // Moved is a displacement, so it applies to the object's position directly; state.Center also
    // contains the collider's own offset.
    GetTransform().SetPosition(GetTransform().Position() + result.Moved);
    // Every collider of the object moved with it (children catch up at the next sync).
    _siblings.clear();
    GetGameObject().GetComponents(_siblings);
    for (Collider* collider : _siblings)
        collider->MarkShapeChanged();
    const float dt = GetTime().deltaTime;
    // Uses the distance achieved, not the one requested: 0.1 units in 0.02 s gives 5, and a fully
    // blocked move gives 0. A zero frame time yields zero rather than a division by zero.
    _velocity = dt > 0.0f ? result.Moved / dt : Vec3(0.0f);
    _isGrounded = result.IsGrounded;
    _flags = result.Flags;
    return result.Flags;
}

} // namespace hm
