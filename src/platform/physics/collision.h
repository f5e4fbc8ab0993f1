// Collision contacts: what a moving body met, and the interface through which components hear
// of it. Components opt in by also deriving from ICollisionHandler.
#pragma once

#include "platform/math/math.h"

namespace hm {

class Collider;
class GameObject;
class Rigidbody;

// Valid only during the call that receives it.
struct Collision {
    // The other side: its collider, body and object. All null when the other side is a voxel.
    hm::Collider* Collider = nullptr;
    Rigidbody* Body = nullptr;
    GameObject* Object = nullptr;
    bool IsVoxel = false;
    IVec3 Voxel{0};
    Vec3 Point{0.0f};
    // Points from the other side towards the receiver.
    Vec3 Normal{0.0f};
    // Receiver's velocity minus the other side's, at the moment of contact.
    Vec3 RelativeVelocity{0.0f};
};

// Collision messages for components on a body's object (and on the object of a collider a body
// runs into). Enter comes in the physics step where the contact starts, exit in the one where
// it ends; a sleeping body keeps its contacts.
class ICollisionHandler {
public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

} // namespace hm
