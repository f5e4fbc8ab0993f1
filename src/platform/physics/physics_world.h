// PhysicsWorld: the engine's physics. It keeps every enabled collider and body, answers ray
// casts and sphere overlaps, and in each fixed step moves the bodies, then reports trigger and
// collision contacts as component messages.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/engine/event.h"
#include "platform/math/math.h"
#include "platform/physics/aabb.h"
#include "platform/physics/collision.h"
#include "platform/physics/detail/aabb_tree.h"
#include "platform/physics/detail/world_shape.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/voxel_collision_source.h"

namespace hm {

class Collider;
class Engine;
class GameObject;
class Rigidbody;
struct Time;

// One per engine, created by whoever owns the engine and destroyed before it; it registers
// itself with the engine, so components find it with `engine.System<PhysicsWorld>()`. Colliders and
// bodies enabled before it existed join when it is made.
//
// Queries see colliders where they stood at the last synchronisation: the start of each fixed
// step, the first query of each frame, and any collider whose shape or body changed since.
// Code that teleports an object and queries it again in the same frame calls SyncTransforms().
//
// Main thread only. Messages are sent after the step's motion is done, triggers first, and
// each handler may enable, disable, create or destroy anything.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Engine& GetEngine() const { return *_engine; }

    Vec3 Gravity{0.0f, -9.81f, 0.0f};
    // Layer that voxel hits count as for query masks.
    int VoxelLayer = 0;

    // Solid voxels for bodies, characters and rays; null for none. Not owned.
    void SetVoxelSource(const VoxelCollisionSource* source) { _voxels = source; }
    const VoxelCollisionSource* VoxelSource() const { return _voxels; }

    // The nearest collider (or solid voxel) along the ray within maxDistance. Colliders that
    // contain the origin are not hit. `layerMask` bit i selects layer i.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 int layerMask = ALL_LAYERS, QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider along the ray (and the first voxel), nearest first. Returns the count.
    int RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits,
                   float maxDistance = std::numeric_limits<float>::infinity(),
                   int layerMask = ALL_LAYERS, QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders touching the sphere, in the order they were enabled, at most results.size()
    // of them. Returns how many were written.
    int OverlapSphere(Vec3 center, float radius, std::span<Collider*> results,
                      int layerMask = ALL_LAYERS, QueryTriggers triggers = QueryTriggers::Ignore);
    // The same without a limit; `results` is replaced.
    int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results,
                      int layerMask = ALL_LAYERS, QueryTriggers triggers = QueryTriggers::Ignore);

    // Re-reads every collider's pose from its transform.
    void SyncTransforms();
    // One fixed step of `dt` seconds; the engine's FixedStep phase calls it.
    void Step(float dt);

    std::size_t ColliderCount() const { return _colliderCount; }
    std::size_t BodyCount() const { return _bodyCount; }
    std::size_t TriggerPairCount() const { return _pairs.size(); }

    // Boxes of the non-trigger colliders whose bounds meet `region`, leaving out those on
    // `exclude` (a character's own object). `out` is appended to.
    void CollectObstacles(const Aabb& region, const GameObject* exclude, std::vector<Aabb>& out);

private:
    friend class Collider;
    friend class Rigidbody;

    struct ColliderEntry {
        Collider* collider = nullptr;
        std::uint32_t serial = 0; // 0: a free slot
        int proxy = detail::AabbTree::NONE;
        int body = -1;
        bool isCharacter = false;
        bool isTrigger = false;
        bool isDirty = false;
        detail::WorldShape shape;
        Aabb bounds;
    };
    struct BodyEntry {
        Rigidbody* body = nullptr;
        std::uint32_t serial = 0;
        std::vector<int> colliders;
    };
    // Two colliders overlapping while at least one is a trigger; slotA has the lower serial.
    // A side hears an exit only if it heard the enter: a handler on side A may end the pair
    // before side B was told.
    struct TriggerPair {
        std::uint64_t key = 0;
        int slotA = -1;
        int slotB = -1;
        bool isAEntered = false;
        bool isBEntered = false;
    };
    struct ContactEvent {
        int bodySlot = -1;
        std::uint32_t bodySerial = 0;
        int otherSlot = -1; // collider slot; -1 for voxels
        std::uint32_t otherSerial = 0;
        bool isEnter = true;
        Collision collision; // as the body sees it; pointers filled at dispatch
    };

    // Registration (physics_world.cpp).
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // Drops a component being freed without telling anyone.
    void Forget(Collider& collider);
    void Forget(Rigidbody& body);
    void MarkShapeChanged(Collider& collider);
    void MarkBodyMoved(Rigidbody& body);
    Aabb BoundsOf(const Collider& collider);
    void AdoptExisting();
    void RemoveEntry(int slot);

    // Keeping poses current.
    void Refresh(int slot);
    void EnsureSynced();
    void FlushDirty();

    bool IsDynamic(const ColliderEntry& entry) const {
        return entry.body >= 0 || entry.isCharacter;
    }
    bool IsLive(int slot, std::uint32_t serial) const {
        return slot >= 0 && static_cast<std::size_t>(slot) < _colliders.size() &&
               _colliders[slot].serial == serial && serial != 0;
    }
    bool PassesFilter(const ColliderEntry& entry, int layerMask, QueryTriggers triggers) const;

    // Triggers (physics_world_triggers.cpp).
    void UpdateTriggers();
    void EndPairsOf(int slot, Collider& leaving);
    void SendTriggerEnter(std::uint64_t key);
    TriggerPair* FindPair(std::uint64_t key);
    void SendTriggerExit(Collider& a, Collider& b, bool isATold, bool isBTold);

    // Bodies (physics_world_bodies.cpp).
    void IntegrateBodies(float dt);
    void IntegrateBody(int bodySlot, float dt);
    bool BodyBox(const BodyEntry& entry, Aabb& box) const;
    void GatherBodyObstacles(const BodyEntry& entry, const Aabb& region);
    void SendContacts();

    Engine* _engine;
    Subscription _fixedStep;
    const VoxelCollisionSource* _voxels = nullptr;

    std::vector<ColliderEntry> _colliders;
    std::vector<int> _freeColliders;
    std::vector<BodyEntry> _bodies;
    std::vector<int> _freeBodies;
    std::size_t _colliderCount = 0;
    std::size_t _bodyCount = 0;
    std::uint32_t _lastSerial = 0;
    detail::AabbTree _tree;
    std::vector<int> _dirty;
    std::uint64_t _syncedFrame = std::numeric_limits<std::uint64_t>::max();

    std::vector<TriggerPair> _pairs; // sorted by key
    std::vector<TriggerPair> _freshPairs;
    std::vector<TriggerPair> _pairEvents;

    std::vector<Aabb> _obstacleBoxes;
    std::vector<int> _obstacleSlots;
    std::vector<ContactEvent> _contactEvents;
};

} // namespace hm
