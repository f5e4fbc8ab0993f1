// Rigidbody: its state and registration; the integration is PhysicsWorld's.
#include "platform/physics/rigidbody.h"

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics_world.h"

namespace hm {

// Holds a body's velocities, pending acceleration and sleep state, which the world's step works
// on. Changes that could set the body moving also wake it. Enabling joins the world and disabling
// leaves it; _world is null in between, so each call through it is guarded.
Rigidbody::~Rigidbody() {
    if (_world)
        _world->Forget(*this);
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    _velocity = velocity;
    if (velocity != Vec3(0.0f))
        WakeUp();
}

void Rigidbody::SetAngularVelocity(Vec3 angularVelocity) {
    _angularVelocity = angularVelocity;
    if (angularVelocity != Vec3(0.0f))
        WakeUp();
}

void Rigidbody::SetKinematic(bool isKinematic) {
    _isKinematic = isKinematic;
    WakeUp();
}

void Rigidbody::Sleep() {
    _isSleeping = true;
    _velocity = Vec3(0.0f);
    _angularVelocity = Vec3(0.0f);
    _pendingAcceleration = Vec3(0.0f);
}

void Rigidbody::WakeUp() {
    _isSleeping = false;
    _stillTime = 0.0f;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    // With Mass 2, a Force of 10 adds 5 to the pending acceleration, and an Impulse of 10 adds 5
    // to the velocity. A Mass of zero or less makes both add nothing, though the body still wakes.
    const float inverseMass = Mass > 0.0f ? 1.0f / Mass : 0.0f;
    switch (mode) {
    case ForceMode::Force:
        _pendingAcceleration += force * inverseMass;
        break;
    case ForceMode::Acceleration:
        _pendingAcceleration += force;
        break;
    case ForceMode::Impulse:
        _velocity += force * inverseMass;
        break;
    case ForceMode::VelocityChange:
        _velocity += force;
        break;
    }
    WakeUp();
}

void Rigidbody::MovePosition(Vec3 position) {
    GetTransform().SetPosition(position);
    WakeUp();
    if (_world)
        _world->MarkBodyMoved(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = GetEngine().System<PhysicsWorld>())
        world->Register(*this);
}

void Rigidbody::OnDisable() {
    if (_world)
        _world->Unregister(*this);
}

} // namespace hm
