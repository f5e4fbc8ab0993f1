// PhysicsWorld: the registry of colliders and bodies, pose synchronisation and the step order.
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace hm {

// Colliders and bodies live in slot tables, linked to each other, with collider bounds mirrored in
// a tree. Registering writes the world and the slot into the component; that back-pointer marks
// membership and is cleared when the component leaves or the world goes. Pose changes either queue
// a slot for FlushDirty or are picked up when SyncTransforms re-reads every live collider. Step
// relies on both: it syncs, moves bodies, flushes what was queued, then handles triggers and
// contacts.
PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(&engine) {
    engine.RegisterSystem<PhysicsWorld>(*this);
    _fixedStep = Subscription(engine.Phase(FramePhase::FixedStep),
                              [this](const Time& time) { Step(time.fixedDeltaTime); });
    AdoptExisting();
}

// The step subscription goes first so no step runs during teardown. Clearing the back-pointers
// keeps components that outlive the world from calling into it, as ~Rigidbody does whenever _world
// is set.
PhysicsWorld::~PhysicsWorld() {
    _fixedStep.Reset();
    for (ColliderEntry& entry : _colliders) {
        if (entry.serial != 0) {
            entry.collider->_world = nullptr;
            entry.collider->_slot = -1;
        }
    }
    for (BodyEntry& entry : _bodies) {
        if (entry.serial != 0) {
            entry.body->_world = nullptr;
            entry.body->_slot = -1;
        }
    }
    _engine->UnregisterSystem<PhysicsWorld>(*this);
}

void PhysicsWorld::AdoptExisting() {
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    for (Scene* scene : {_engine->ActiveScene(), &_engine->PersistentScene()}) {
        if (!scene)
            continue;
        scene->FindAllComponents(bodies);
        scene->FindAllComponents(colliders);
    }
    for (Rigidbody* body : bodies) {
        if (body->IsActiveAndEnabled())
            Register(*body);
    }
    for (Collider* collider : colliders) {
        if (collider->IsActiveAndEnabled())
            Register(*collider);
    }
}

// ---- colliders ----

void PhysicsWorld::Register(Collider& collider) {
    if (collider._world)
        return;
    int slot = 0;
    if (!_freeColliders.empty()) {
        slot = _freeColliders.back();
        _freeColliders.pop_back();
    } else {
        slot = static_cast<int>(_colliders.size());
        _colliders.emplace_back();
    }
    ColliderEntry& entry = _colliders[slot];
    entry = ColliderEntry{};
    entry.collider = &collider;
    // A fresh serial tells occupants of a reused slot apart: if slot 3 was freed with serial 7 and
    // refilled with serial 12, IsLive(3, 7) is false.
    entry.serial = ++_lastSerial;
    entry.isCharacter = dynamic_cast<CharacterController*>(&collider) != nullptr;
    entry.isTrigger = collider.IsTrigger();
    entry.shape = collider.ComputeShape();
    entry.bounds = entry.shape.Bounds();
    entry.proxy = _tree.Insert(entry.bounds, static_cast<std::uint32_t>(slot));
    collider._world = this;
    collider._slot = slot;
    ++_colliderCount;

    // Whichever of collider and body registers second makes the link; this is the case where the
    // body is already in.
    if (Rigidbody* body = collider.GetGameObject().GetComponent<Rigidbody>();
        body && body->_world == this) {
        entry.body = body->_slot;
        _bodies[body->_slot].colliders.push_back(slot);
        body->WakeUp();
    }
}

// The proxy, body link and back-pointers are reached through the entry, so it is reset only after
// they are undone. The reset puts serial back to 0, which marks the slot free.
void PhysicsWorld::RemoveEntry(int slot) {
    ColliderEntry& entry = _colliders[slot];
    _tree.Remove(entry.proxy);
    if (entry.body >= 0)
        std::erase(_bodies[entry.body].colliders, slot);
    entry.collider->_world = nullptr;
    entry.collider->_slot = -1;
    entry = ColliderEntry{};
    _freeColliders.push_back(slot);
    --_colliderCount;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider._world != this)
        return;
    const int slot = collider._slot;
    // The entry goes first, so exit handlers run by EndPairsOf already find the collider out of
    // the world.
    RemoveEntry(slot);
    EndPairsOf(slot, collider);
}

void PhysicsWorld::Forget(Collider& collider) {
    if (collider._world != this)
        return;
    const int slot = collider._slot;
    RemoveEntry(slot);
    // Pairs must not outlive the slot: UpdateTriggers dereferences both colliders of an ended pair
    // without a liveness check.
    std::erase_if(_pairs,
                  [slot](const TriggerPair& p) { return p.slotA == slot || p.slotB == slot; });
}

void PhysicsWorld::MarkShapeChanged(Collider& collider) {
    ColliderEntry& entry = _colliders[collider._slot];
    if (!entry.isDirty) {
        entry.isDirty = true;
        _dirty.push_back(collider._slot);
    }
}

Aabb PhysicsWorld::BoundsOf(const Collider& collider) {
    FlushDirty();
    return _colliders[collider._slot].bounds;
}

// ---- bodies ----

void PhysicsWorld::Register(Rigidbody& body) {
    if (body._world)
        return;
    int slot = 0;
    if (!_freeBodies.empty()) {
        slot = _freeBodies.back();
        _freeBodies.pop_back();
    } else {
        slot = static_cast<int>(_bodies.size());
        _bodies.emplace_back();
    }
    BodyEntry& entry = _bodies[slot];
    entry.body = &body;
    entry.serial = ++_lastSerial;
    entry.colliders.clear();
    body._world = this;
    body._slot = slot;
    body._contacts.clear();
    body.WakeUp();
    ++_bodyCount;

    std::vector<Collider*> colliders;
    body.GetGameObject().GetComponents(colliders);
    for (Collider* collider : colliders) {
        // A collider already tied to a body is skipped, so it never sits in two bodies' lists.
        if (collider->_world == this && _colliders[collider->_slot].body < 0) {
            _colliders[collider->_slot].body = slot;
            entry.colliders.push_back(collider->_slot);
        }
    }
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (body._world != this)
        return;
    // Its colliders stay as still colliders; trigger pairs that needed the body end at the
    // next step.
    Forget(body);
}

void PhysicsWorld::Forget(Rigidbody& body) {
    if (body._world != this)
        return;
    BodyEntry& entry = _bodies[body._slot];
    // A stale index left here would later point at whichever body reuses the slot.
    for (int slot : entry.colliders)
        _colliders[slot].body = -1;
    entry = BodyEntry{};
    _freeBodies.push_back(body._slot);
    body._world = nullptr;
    body._slot = -1;
    body._contacts.clear();
    --_bodyCount;
}

void PhysicsWorld::MarkBodyMoved(Rigidbody& body) {
    for (int slot : _bodies[body._slot].colliders) {
        ColliderEntry& entry = _colliders[slot];
        if (!entry.isDirty) {
            entry.isDirty = true;
            _dirty.push_back(slot);
        }
    }
}

// ---- poses ----

void PhysicsWorld::Refresh(int slot) {
    ColliderEntry& entry = _colliders[slot];
    entry.isTrigger = entry.collider->IsTrigger();
    entry.shape = entry.collider->ComputeShape();
    entry.bounds = entry.shape.Bounds();
    _tree.Move(entry.proxy, entry.bounds);
    entry.isDirty = false;
}

void PhysicsWorld::FlushDirty() {
    // Index loop: the list only grows from outside, never during a refresh.
    for (std::size_t i = 0; i < _dirty.size(); ++i) {
        const int slot = _dirty[i];
        // A queued slot may have been freed since, or be listed twice after being freed, reused
        // and marked again; these tests skip the empty slot and the second refresh.
        if (_colliders[slot].serial != 0 && _colliders[slot].isDirty)
            Refresh(slot);
    }
    _dirty.clear();
}

void PhysicsWorld::SyncTransforms() {
    for (std::size_t slot = 0; slot < _colliders.size(); ++slot) {
        if (_colliders[slot].serial != 0)
            Refresh(static_cast<int>(slot));
    }
    _dirty.clear();
    _syncedFrame = _engine->GetTime().frameCount;
}

void PhysicsWorld::EnsureSynced() {
    // _syncedFrame starts at the largest value, so the first query does a full sync. Once frame 10
    // is synced, by a query or a step, further queries in frame 10 refresh only queued slots.
    if (_syncedFrame != _engine->GetTime().frameCount)
        SyncTransforms();
    else
        FlushDirty();
}

// ---- the step ----

void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    if (dt > 0.0f)
        IntegrateBodies(dt);
    // UpdateTriggers reads stored bounds and shapes, so slots queued during integration must be
    // refreshed before it.
    FlushDirty();
    UpdateTriggers();
    SendContacts();
}

} // namespace hm
