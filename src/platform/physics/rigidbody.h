// Rigidbody: makes its object move under physics. It integrates velocity and gravity in the
// fixed step, collides with solid voxels and with the non-trigger colliders around it, comes to
// rest on them and falls asleep when still. Its shape is the box around the non-trigger
// colliders on its own object; a body without one moves freely through everything.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/math/math.h"
#include "platform/physics/collision.h"

namespace hm {

class PhysicsWorld;

enum class ForceMode {
    Force = 0,          // mass × distance / s², applied over the next step
    Acceleration = 1,   // distance / s², applied over the next step, mass ignored
    Impulse = 2,        // mass × distance / s, at once
    VelocityChange = 3, // distance / s, at once, mass ignored
};

class Rigidbody : public Component {
public:
    float Mass = 1.0f;
    // Share of the velocity lost per second, as 1 / (1 + Drag × dt) each step.
    float Drag = 0.0f;
    float AngularDrag = 0.05f;
    // Ground friction: how many g of deceleration a body sliding on something feels.
    float Friction = 0.6f;
    bool UseGravity = true;

    Vec3 Velocity() const { return _velocity; }
    void SetVelocity(Vec3 velocity);
    // Radians per second about world axes.
    Vec3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vec3 angularVelocity);

    // A kinematic body is not moved by physics (no gravity, no velocity, no collisions); code
    // moves its transform. It still carries its colliders into triggers.
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool isKinematic);

    // A body that has rested still for a moment sleeps: it costs nothing until something
    // wakes it (a velocity, a force, losing what held it up).
    bool IsSleeping() const { return _isSleeping; }
    void Sleep();
    void WakeUp();
    // It stood on something at the end of the last step.
    bool IsGrounded() const { return _isGrounded; }

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Teleports the body (its object) and wakes it.
    void MovePosition(Vec3 position);

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

private:
    friend class PhysicsWorld;

    // A contact held over steps: the other collider by its registration serial (0 = voxels).
    struct Contact {
        std::uint32_t serial = 0;
        int slot = -1;
    };

    PhysicsWorld* _world = nullptr;
    int _slot = -1;
    Vec3 _velocity{0.0f};
    Vec3 _angularVelocity{0.0f};
    Vec3 _pendingAcceleration{0.0f};
    bool _isKinematic = false;
    bool _isSleeping = false;
    bool _isGrounded = false;
    float _stillTime = 0.0f;
    std::vector<Contact> _contacts;
};

} // namespace hm
