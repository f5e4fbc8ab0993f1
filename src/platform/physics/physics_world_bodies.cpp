// PhysicsWorld: moving the bodies through voxels and colliders, resting, sleeping, and the
// collision contacts that come of it.
#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/box_sweep.h"
#include "platform/physics/detail/message_dispatch.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace hm {

namespace {

using detail::BoxSweeper;
using detail::CONTACT_EPSILON;

// A sleeping body stays asleep while something lies within this distance below it.
constexpr float SUPPORT_PROBE = 0.02f;
// Slower than these for SLEEP_TIME seconds while resting, a body falls asleep.
constexpr float SLEEP_SPEED = 0.05f;
constexpr float SLEEP_ANGULAR_SPEED = 0.05f;
// The still time must be unbroken: with a step of 0.02 s it takes about 25 slow, grounded steps in
// a row.
constexpr float SLEEP_TIME = 0.5f;
// A body caught in voxels is lifted out by at most this much; deeper, it stays where it is.
constexpr float MAX_LIFT = 2.0f;
// One step never moves a body farther than this; a runaway velocity cannot stall the sweep.
constexpr float MAX_STEP_DISTANCE = 64.0f;

// One blocked axis of a body's move, kept until the contacts are worked out at the end of
// IntegrateBody.
struct Touch {
    int slot = -1; // collider slot; -1 for voxels
    IVec3 voxel{0};
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
};

} // namespace

// Merges the world bounds of the body's solid colliders into one box, which is what the sweeps
// move. Returns false and leaves `box` untouched when the body has no colliders or only triggers;
// such a body moves without being stopped.
bool PhysicsWorld::BodyBox(const BodyEntry& entry, Aabb& box) const {
    bool hasShape = false;
    for (int slot : entry.colliders) {
        const ColliderEntry& c = _colliders[slot];
        if (c.isTrigger)
            continue;
        box = hasShape ? box.Union(c.bounds) : c.bounds;
        hasShape = true;
    }
    return hasShape;
}

// Fills two parallel lists: the sweeper reports an obstacle by its index in _obstacleBoxes, and
// the same index in _obstacleSlots gives the collider. Each call replaces both lists, so a
// sweeper's obstacle index must be resolved before the next gather. Everything on the body's own
// object is left out, or it would block itself.
void PhysicsWorld::GatherBodyObstacles(const BodyEntry& entry, const Aabb& region) {
    _obstacleBoxes.clear();
    _obstacleSlots.clear();
    const GameObject* own = &entry.body->GetGameObject();
    _tree.Query(region, [&](std::uint32_t slot) {
        const ColliderEntry& c = _colliders[slot];
        if (c.isTrigger || &c.collider->GetGameObject() == own || !c.bounds.Overlaps(region))
            return true;
        _obstacleBoxes.push_back(c.bounds);
        _obstacleSlots.push_back(static_cast<int>(slot));
        return true;
    });
}

void PhysicsWorld::CollectObstacles(const Aabb& region, const GameObject* exclude,
                                    std::vector<Aabb>& out) {
    // Callers may come from outside the step, so poses are brought up to date before the tree is
    // searched.
    EnsureSynced();
    _tree.Query(region, [&](std::uint32_t slot) {
        const ColliderEntry& c = _colliders[slot];
        if (!c.isTrigger && &c.collider->GetGameObject() != exclude && c.bounds.Overlaps(region))
            out.push_back(c.bounds);
        return true;
    });
}

void PhysicsWorld::IntegrateBodies(float dt) {
    _contactEvents.clear();
    // Bodies move one after another in slot order, each refreshing its colliders at the end. A
    // later body therefore meets the earlier ones at their new places, and the later ones still at
    // their old.
    for (std::size_t slot = 0; slot < _bodies.size(); ++slot) {
        if (_bodies[slot].serial != 0)
            IntegrateBody(static_cast<int>(slot), dt);
    }
}

// Moves one body through a step: sleep check, lift out of voxels, velocity, sweep per axis,
// friction, turn, then sleep timing and contact events. Events are only queued here; SendContacts
// delivers them once all bodies have moved.
void PhysicsWorld::IntegrateBody(int bodySlot, float dt) {
    BodyEntry& entry = _bodies[bodySlot];
    Rigidbody& rb = *entry.body;
    if (rb._isKinematic) {
        // Acceleration gathered while kinematic is thrown away, so it does not burst out when the
        // body becomes dynamic again.
        rb._pendingAcceleration = Vec3(0.0f);
        rb._isGrounded = false;
        return;
    }
    Aabb box;
    const bool hasShape = BodyBox(entry, box);
    if (rb._isSleeping) {
        if (hasShape) {
            // The support check sweeps the box 0.02 down. If something blocks it, the body sleeps
            // on with its contacts unchanged, so no exit is sent. If the support is gone, or the
            // body has no solid shape, it wakes and moves in this same step.
            GatherBodyObstacles(entry, box.Swept({0.0f, -SUPPORT_PROBE, 0.0f}));
            const BoxSweeper sweeper(_voxels, _obstacleBoxes);
            if (sweeper.SweepAxis(box, 1, -SUPPORT_PROBE).isBlocked)
                return;
        }
        rb.WakeUp();
    }

    if (hasShape && _voxels) {
        // The sweeper gets no obstacle boxes, so only voxels can lift the body. Transform and box
        // move together because the sweep below starts from the box.
        const float lift = BoxSweeper(_voxels, {}).LiftOutOfVoxels(box, MAX_LIFT);
        if (lift > 0.0f) {
            Transform& transform = rb.GetTransform();
            transform.SetPosition(transform.Position() + Vec3(0.0f, lift, 0.0f));
            box = box.Translated({0.0f, lift, 0.0f});
        }
    }

    // Velocity is updated before position, so the new speed already counts in this step. From rest
    // with gravity -9.81 and dt 0.02, v.y becomes -0.1962 and the body drops 0.003924.
    Vec3 v = rb._velocity + rb._pendingAcceleration * dt;
    rb._pendingAcceleration = Vec3(0.0f);
    if (rb.UseGravity)
        v += Gravity * dt;
    // Dividing by 1 + Drag * dt slows the body without ever reversing it. Drag 5 at dt 0.02 keeps
    // 1/1.1, about 91%; Drag 100 keeps a third, where multiplying by 1 - Drag * dt would give -1.
    if (rb.Drag > 0.0f)
        v *= 1.0f / (1.0f + rb.Drag * dt);
    Vec3 w = rb._angularVelocity;
    if (rb.AngularDrag > 0.0f)
        w *= 1.0f / (1.0f + rb.AngularDrag * dt);
    Vec3 delta = v * dt;
    // Only the distance is cut, not the velocity: 10000 units/s at dt 0.02 asks for 200 and moves
    // 64, in the same direction.
    if (const float length = glm::length(delta); length > MAX_STEP_DISTANCE)
        delta *= MAX_STEP_DISTANCE / length;

    // Contacts report the velocity the body arrived with, before the blocked parts are lost.
    const Vec3 incoming = v;
    Transform& transform = rb.GetTransform();
    Vec3 moved = delta;
    bool isGrounded = false;
    Touch touches[3];
    int touchCount = 0;
    if (hasShape && delta != Vec3(0.0f)) {
        // The region covers the whole diagonal move plus a margin, so one gather serves all three
        // axis sweeps.
        GatherBodyObstacles(entry, box.Swept(delta).Expanded(CONTACT_EPSILON));
        const BoxSweeper sweeper(_voxels, _obstacleBoxes);
        Aabb current = box;
        // Vertical first: a falling body lands before it slides, so it does not catch on the
        // edge of the floor it is landing on.
        for (int axis : {1, 0, 2}) {
            if (delta[axis] == 0.0f)
                continue;
            // Each axis starts where the previous one stopped, so a blocked axis does not hold
            // back the others and the body slides along what it hit.
            const detail::AxisSweep sweep = sweeper.SweepAxis(current, axis, delta[axis]);
            Vec3 offset(0.0f);
            offset[axis] = sweep.moved;
            current = current.Translated(offset);
            moved[axis] = sweep.moved;
            if (!sweep.isBlocked)
                continue;
            Touch& touch = touches[touchCount++];
            touch.slot = sweep.isVoxel ? -1 : _obstacleSlots[sweep.obstacle];
            touch.voxel = sweep.voxel;
            touch.normal = Vec3(0.0f);
            // The normal points against the motion, from the obstacle towards the body: landing on
            // a floor gives (0, 1, 0).
            touch.normal[axis] = delta[axis] > 0.0f ? -1.0f : 1.0f;
            touch.point = current.Center();
            // The contact point is the middle of the box face that hit, not the middle of the area
            // shared with the obstacle.
            touch.point[axis] = delta[axis] > 0.0f ? current.Max[axis] : current.Min[axis];
            // Only a blocked downward move grounds the body; a ceiling or a wall does not.
            if (axis == 1 && delta.y < 0.0f)
                isGrounded = true;
            v[axis] = 0.0f;
        }
    }
    if (isGrounded && rb.Friction > 0.0f) {
        // Friction takes a fixed amount of horizontal speed per step. With Friction 0.5, gravity
        // 9.81 and dt 0.02 the loss is 0.0981, so speed 1 falls to about 0.90 and speed 0.05 to 0.
        // The strict comparison also avoids dividing by a speed of 0. The move is already settled,
        // so this shows from the next step on.
        const float speed = std::sqrt(v.x * v.x + v.z * v.z);
        const float loss = rb.Friction * glm::length(Gravity) * dt;
        const float keep = speed > loss ? (speed - loss) / speed : 0.0f;
        v.x *= keep;
        v.z *= keep;
    }
    if (moved != Vec3(0.0f))
        transform.SetPosition(transform.Position() + moved);

    // The zero test is needed because the axis is w / rate. The turn is multiplied on the left, so
    // w is taken in world axes; its length is in radians per second.
    if (w != Vec3(0.0f)) {
        const float rate = glm::length(w);
        const Quat before = transform.Rotation();
        transform.SetRotation(glm::angleAxis(rate * dt, w / rate) * before);
        if (hasShape) {
            // A turn that would push the body into something is refused and the spin stops.
            Aabb turned;
            bool isFirst = true;
            for (int slot : entry.colliders) {
                if (_colliders[slot].isTrigger)
                    continue;
                // The cached bounds predate this step's move and turn, so the shape is computed
                // afresh from the transform.
                const Aabb b = _colliders[slot].collider->ComputeShape().Bounds();
                turned = isFirst ? b : turned.Union(b);
                isFirst = false;
            }
            GatherBodyObstacles(entry, turned.Expanded(CONTACT_EPSILON));
            const BoxSweeper sweeper(_voxels, _obstacleBoxes);
            if (sweeper.IsOverlapping(turned)) {
                // Only the turn is undone; the distance moved above stands.
                transform.SetRotation(before);
                w = Vec3(0.0f);
            }
        }
    }
    // Triggers are refreshed too, since they travel with the body. Bodies later in this step and
    // the trigger update both read these entries.
    for (int slot : entry.colliders)
        Refresh(slot);

    // Bodies of this step are still in the list; `entry` and `rb` stay valid (no user code
    // runs during integration).
    rb._velocity = v;
    rb._angularVelocity = w;
    rb._isGrounded = isGrounded;
    // Squared lengths are compared with squared limits, 0.0025 for both, which saves the square
    // roots.
    const bool isStill = glm::dot(v, v) < SLEEP_SPEED * SLEEP_SPEED &&
                         glm::dot(w, w) < SLEEP_ANGULAR_SPEED * SLEEP_ANGULAR_SPEED;
    // A slow body in the air, such as one at the top of a throw, fails the grounded test and
    // starts counting from 0 again.
    if (isGrounded && isStill) {
        rb._stillTime += dt;
        if (rb._stillTime >= SLEEP_TIME)
            rb.Sleep();
    } else {
        rb._stillTime = 0.0f;
    }

    // Contacts: one for all voxels, one per collider met (at most one per axis).
    Rigidbody::Contact now[3];
    int nowCount = 0;
    for (int t = 0; t < touchCount; ++t) {
        const Touch& touch = touches[t];
        // Serial 0 stands for voxels. It cannot clash with a collider, as live serials start at 1.
        const std::uint32_t serial = touch.slot < 0 ? 0u : _colliders[touch.slot].serial;
        // A collider that blocks two axes makes one contact, and the first axis swept supplies its
        // point and normal. All voxel touches merge the same way.
        const bool isRepeat = std::any_of(
            now, now + nowCount, [&](const Rigidbody::Contact& c) { return c.serial == serial; });
        if (isRepeat)
            continue;
        now[nowCount++] = {serial, touch.slot};
        const bool isOld =
            std::any_of(rb._contacts.begin(), rb._contacts.end(),
                        [&](const Rigidbody::Contact& c) { return c.serial == serial; });
        // A contact that was there last step sends nothing. A resting body is pressed down by
        // gravity and blocked again each step, so its floor contact lasts without repeated enters.
        if (isOld)
            continue;
        ContactEvent event;
        event.bodySlot = bodySlot;
        event.bodySerial = entry.serial;
        event.otherSlot = touch.slot;
        event.otherSerial = serial;
        event.isEnter = true;
        event.collision.IsVoxel = touch.slot < 0;
        event.collision.Voxel = touch.voxel;
        event.collision.Point = touch.point;
        event.collision.Normal = touch.normal;
        Vec3 otherVelocity(0.0f);
        // This is the other body's velocity as it stands now: already updated if its slot comes
        // earlier, last step's result if later.
        if (touch.slot >= 0 && _colliders[touch.slot].body >= 0)
            otherVelocity = _bodies[_colliders[touch.slot].body].body->_velocity;
        event.collision.RelativeVelocity = incoming - otherVelocity;
        _contactEvents.push_back(event);
    }
    for (const Rigidbody::Contact& old : rb._contacts) {
        const bool isKept = std::any_of(now, now + nowCount, [&](const Rigidbody::Contact& c) {
            return c.serial == old.serial;
        });
        // A contact that is gone sends an exit, unless its collider was removed in the meantime,
        // when nobody is left to name. Exit events carry no point, normal or relative velocity of
        // their own.
        if (isKept || (old.serial != 0 && !IsLive(old.slot, old.serial)))
            continue;
        ContactEvent event;
        event.bodySlot = bodySlot;
        event.bodySerial = entry.serial;
        event.otherSlot = old.serial == 0 ? -1 : old.slot;
        event.otherSerial = old.serial;
        event.isEnter = false;
        event.collision.IsVoxel = old.serial == 0;
        _contactEvents.push_back(event);
    }
    // Replaced only after both comparisons, which need the previous step's list.
    rb._contacts.assign(now, now + nowCount);
}

// Delivers each queued event to the body's object first, then to the collider's object. Events
// hold slots and serials instead of pointers, because an earlier handler may have destroyed either
// side.
void PhysicsWorld::SendContacts() {
    // The queue is moved into a local, so nothing a handler does can change the list being walked.
    const std::vector<ContactEvent> events = std::move(_contactEvents);
    _contactEvents.clear();
    for (const ContactEvent& event : events) {
        // Asked again before each handler, since the one before may have removed a participant.
        // Voxel events depend on the body alone.
        const auto isValid = [&] {
            return _bodies[event.bodySlot].serial == event.bodySerial &&
                   (event.otherSlot < 0 || IsLive(event.otherSlot, event.otherSerial));
        };
        if (!isValid())
            continue;
        Rigidbody* body = _bodies[event.bodySlot].body;
        Collision toBody = event.collision;
        Collider* other = nullptr;
        if (event.otherSlot >= 0) {
            // What is needed is copied out of the entry before any message goes out; a handler
            // that adds colliders could reallocate the array under this reference.
            const ColliderEntry& o = _colliders[event.otherSlot];
            other = o.collider;
            toBody.Collider = other;
            toBody.Object = &other->GetGameObject();
            toBody.Body = o.body >= 0 ? _bodies[o.body].body : nullptr;
        }
        detail::SendToComponents(body->GetGameObject(), [&](Component& c) {
            auto* handler = dynamic_cast<ICollisionHandler*>(&c);
            if (!handler || !isValid())
                return;
            if (event.isEnter)
                handler->OnCollisionEnter(toBody);
            else
                handler->OnCollisionExit(toBody);
        });
        // Voxels have no object to tell, and the first round of handlers may have ended the
        // contact's validity.
        if (!other || !isValid())
            continue;
        // The collider's side sees the body: its first solid collider stands for it.
        Collision toOther = event.collision;
        // Mirrored for the other side: a body landing with normal (0, 1, 0) is reported to the
        // floor as (0, -1, 0).
        toOther.Normal = -event.collision.Normal;
        toOther.RelativeVelocity = -event.collision.RelativeVelocity;
        toOther.Body = body;
        toOther.Object = &body->GetGameObject();
        // Read after the first round of handlers, so the list holds the colliders the body has
        // now.
        for (int slot : _bodies[event.bodySlot].colliders) {
            if (!_colliders[slot].isTrigger) {
                toOther.Collider = _colliders[slot].collider;
                break;
            }
        }
        detail::SendToComponents(other->GetGameObject(), [&](Component& c) {
            auto* handler = dynamic_cast<ICollisionHandler*>(&c);
            if (!handler || !isValid())
                return;
            if (event.isEnter)
                handler->OnCollisionEnter(toOther);
            else
                handler->OnCollisionExit(toOther);
        });
    }
}

} // namespace hm
