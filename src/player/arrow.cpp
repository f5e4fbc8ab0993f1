// Arrow: launch, flight, sticking, hits, pick-up and the puff that ends a stuck arrow's life.
#include "player/arrow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/object_pool.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/rayd.h"
#include "platform/voxel/world/voxel_hit.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/burst_effect.h"
#include "player/i_damage_target.h"

namespace hm {

namespace {

// The rotation that turns the model's +x (its shaft) onto `direction`.
Quat ShaftRotation(const Vec3& direction) {
    // The direction must not be zero, since normalising it would divide by zero; both callers
    // check the length first.
    const Vec3 d = glm::normalize(direction);
    // A positive turn about +y carries +x towards -z, hence the minus sign. For (0, 0, -1) the yaw
    // is atan2(1, 0), a quarter turn, and the pitch is 0.
    const float yaw = std::atan2(-d.z, d.x);
    // Rounding can leave a normalised component slightly beyond 1, where asin gives NaN; the clamp
    // prevents that.
    const float pitch = std::asin(std::clamp(d.y, -1.0f, 1.0f));
    // The right-hand factor acts first: the shaft is pitched about z while it still lies along +x,
    // and the yaw then swings it round. In the other order the pitch would tilt about the wrong
    // axis.
    return glm::angleAxis(yaw, Vec3(0.0f, 1.0f, 0.0f)) *
           glm::angleAxis(pitch, Vec3(0.0f, 0.0f, 1.0f));
}

} // namespace

void Arrow::Awake() {
    _myRb = GetGameObject().GetComponent<Rigidbody>();
    if (Rigidbody* body = _myRb.Get())
        body->AngularDrag = ANGULAR_DRAG;
    _collider = GetGameObject().GetComponent<BoxCollider>();
}

void Arrow::OnEnable() {
    // A copy waiting in the pool, or just taken, touches nothing until it is launched.
    if (BoxCollider* collider = _collider.Get())
        collider->SetEnabled(false);
}

// Puts a pooled arrow into flight by overwriting the values its last use left. The caller must
// place the arrow beforehand, because its position at this moment becomes the start from which the
// range is measured.
void Arrow::ActivateArrow(int damage, float delay, float range, float power, Vec3 forward,
                          bool isEnemyArrow) {
    _isArrowAreEnemy = isEnemyArrow;
    SetTrailVisible(true);
    Transform& transform = GetTransform();
    transform.SetParent(nullptr, true);
    _damage = damage;
    _delay = delay;
    _range = range;
    if (BoxCollider* collider = _collider.Get())
        collider->SetEnabled(true);
    _isCanAttack = true;
    _isCanPickUp = false;
    const VoxelWorld* world = World();
    const Vec3 position = transform.Position();
    _startPos = world != nullptr ? world->ToWorldPosition(position) : DVec3(position);
    // A direction too short to normalise falls back to the fixed forward vector. The stored
    // direction has length one, so power below is the launch speed itself.
    _curForward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : VEC3_FORWARD;
    transform.SetRotation(ShaftRotation(_curForward));
    if (Rigidbody* body = _myRb.Get()) {
        body->UseGravity = true;
        body->SetAngularVelocity(Vec3(0.0f));
        body->SetVelocity(_curForward * power);
        body->WakeUp();
    }
}

// Ends a flight that has gone beyond its range. The distance is the straight line from the start,
// not the length of the arc, and a stuck arrow is left to its own timer.
void Arrow::Update() {
    if (!_isCanAttack || _isCanPickUp)
        return;
    const VoxelWorld* world = World();
    const Vec3 position = GetTransform().Position();
    const DVec3 here = world != nullptr ? world->ToWorldPosition(position) : DVec3(position);
    if (glm::length(here - _startPos) > static_cast<double>(_range))
        DeactivateArrow();
}

void Arrow::FixedUpdate() {
    if (!_isCanAttack || _isCanPickUp)
        return;
    const VoxelWorld* world = World();
    Rigidbody* body = _myRb.Get();
    if (world == nullptr || body == nullptr)
        return;
    const Vec3 velocity = body->Velocity();
    const float speed = glm::length(velocity);
    // The shaft follows the flight, so the tip is what meets the wall after a long arc.
    if (speed > 1e-3f)
        GetTransform().SetRotation(ShaftRotation(velocity));
    const float step = GetEngine().GetTime().fixedDeltaTime;
    // Reaching at least one step ahead keeps a fast arrow from passing a wall between steps.
    const float reach = std::max(TIP_REACH, speed * step);
    const Vec3 shaft = GetTransform().Right();
    VoxelHit hit;
    const Rayd ray = Rayd::FromSceneRay(GetTransform().Position(), shaft, world->GetOriginPivot());
    // The ray is cast in world coordinates, so the hit point is converted back to the scene before
    // the arrow is placed there. A hit without a voxel index does not count.
    if (world->RayCast(ray, hit, reach, SOLID_OPACITY) && hit.voxelIndex != -1)
        Stick(world->ToScenePosition(hit.point));
}

// Turns a flying arrow into one that can be picked up. _isCanAttack stays true on purpose of the
// trigger test: OnTriggerEnter returns at once without it and would not reach the pick-up.
void Arrow::Stick(const Vec3& scenePoint) {
    const float step = GetEngine().GetTime().fixedDeltaTime;
    if (Rigidbody* body = _myRb.Get()) {
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
        body->UseGravity = false;
        // The stored direction has length one, so with a step of 0.02 s the pull-back is 0.02 * 14
        // = 0.28 units, whatever the arrow's speed was.
        body->MovePosition(scenePoint - _curForward * step * STICK_BACK_STEPS);
    } else {
        GetTransform().SetPosition(scenePoint - _curForward * step * STICK_BACK_STEPS);
    }
    SetTrailVisible(false);
    _isCanPickUp = true;
    _stuckAt = GetEngine().GetTime().time;
    // An earlier timer must end before the new one starts, or its handle would be lost and it
    // could return the arrow during a later flight.
    if (_diactivateArrowRoutine)
        StopRoutine(_diactivateArrowRoutine);
    _diactivateArrowRoutine = StartRoutine(Expire());
}

// Waits out the stuck time, plays the puff and returns the arrow. A pick-up or hit before that
// stops this routine through DeactivateArrow.
Routine Arrow::Expire() {
    co_await WaitSeconds{STUCK_LIFETIME};
    GameObject* effect = nullptr;
    if (ObjectPool* pool = ObjectPool::instance)
        effect = pool->TakeFromPool(DEATH_FX_IN_POOL, GetTransform().Parent());
    BurstEffect* burst = effect != nullptr ? effect->GetComponent<BurstEffect>() : nullptr;
    if (effect != nullptr) {
        effect->GetTransform().SetPosition(GetTransform().Position());
        if (burst != nullptr)
            burst->Play();
    }
    // The mesh alone is hidden, as the arrow's object is still needed until the puff is over and
    // the routine has finished.
    if (GameObject* mesh = _mesh.Get())
        mesh->SetActive(false);
    if (burst != nullptr) {
        // The wait holds a Ref instead of the bare pointer, so it also ends when the effect is
        // destroyed before it stops playing.
        const Ref<BurstEffect> watched(*burst);
        co_await WaitUntil{[watched] { return watched.Get() == nullptr || !watched->IsPlaying(); }};
    }
    // The pool is looked up again because it may have gone during the wait. An effect without a
    // BurstEffect skips the wait and goes back at once.
    if (effect != nullptr && ObjectPool::instance != nullptr)
        ObjectPool::instance->ReturnToPool(DEATH_FX_IN_POOL, effect);
    if (GameObject* mesh = _mesh.Get())
        mesh->SetActive(true);
    // The handle is cleared first because DeactivateArrow stops whatever routine it names, which
    // here would be the one making the call.
    _diactivateArrowRoutine = {};
    DeactivateArrow();
}

// One arrow deals its damage once: each hit deactivates it and returns. A player's arrow looks for
// an IDamageTarget, an enemy's for the player, and the pick-up comes after both.
void Arrow::OnTriggerEnter(Collider& other) {
    if (!_isCanAttack)
        return;
    GameObject& touched = other.GetGameObject();
    PlayerAvatar* player = touched.GetComponentInParent<PlayerAvatar>();
    if (!_isArrowAreEnemy) {
        if (IDamageTarget* creature = touched.GetComponentInParent<IDamageTarget>()) {
            creature->SetDamage(_damage, _delay);
            DeactivateArrow();
            return;
        }
    } else if (player != nullptr) {
        player->Damage(_damage);
        DeactivateArrow();
        return;
    }
    if (_isCanPickUp && player != nullptr) {
        if (const ItemDefinition* item = PickUpItem())
            player->PickUpItem(item, 1.0f);
        DeactivateArrow();
    }
}

// Ends the arrow's use from any state and undoes what sticking and the puff changed, so the next
// launch starts from a visible mesh and a body under gravity. Returning to the pool comes last,
// once the state is reset.
void Arrow::DeactivateArrow() {
    if (_diactivateArrowRoutine) {
        StopRoutine(_diactivateArrowRoutine);
        _diactivateArrowRoutine = {};
    }
    _isCanPickUp = false;
    if (BoxCollider* collider = _collider.Get())
        collider->SetEnabled(false);
    _isCanAttack = false;
    if (Rigidbody* body = _myRb.Get()) {
        body->UseGravity = true;
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
    }
    SetTrailVisible(true);
    if (GameObject* mesh = _mesh.Get())
        mesh->SetActive(true);
    ReturnSelf();
}

float Arrow::StuckFor() const {
    return _isCanPickUp ? static_cast<float>(GetEngine().GetTime().time - _stuckAt) : 0.0f;
}

void Arrow::ReturnSelf() {
    if (ObjectPool* pool = ObjectPool::instance) {
        // Membership is decided by comparing object addresses with the pool's records, so an arrow
        // that merely shares the name is not handed to the pool.
        const std::vector<PoolManagerRec>* records = pool->FindRecords(NAME_ARROW_IN_POOL);
        const bool isPooled = records != nullptr && std::any_of(records->begin(), records->end(),
                                                                [this](const PoolManagerRec& r) {
                                                                    return r.go == &GetGameObject();
                                                                });
        if (isPooled) {
            pool->ReturnToPool(NAME_ARROW_IN_POOL, &GetGameObject());
            return;
        }
    }
    // An arrow made outside the pool has nowhere to go back to: it just stops existing in play.
    GetGameObject().SetActive(false);
}

void Arrow::SetTrailVisible(bool isVisible) {
    if (GameObject* trail = _particleSystem.Get())
        trail->SetActive(isVisible);
}

VoxelWorld* Arrow::World() const {
    return VoxelWorld::Of(&GetGameObject().GetScene());
}

// The definition set on the arrow wins; otherwise the first catalogue item with the arrow title is
// taken. The result is null without a world or a match.
const ItemDefinition* Arrow::PickUpItem() const {
    if (_definition != nullptr)
        return _definition;
    const VoxelWorld* world = World();
    if (world == nullptr)
        return nullptr;
    for (const ItemStack& stack : world->Catalogue().Items()) {
        if (stack.item != nullptr && stack.item->title == ARROW_ITEM_TITLE)
            return stack.item;
    }
    return nullptr;
}

} // namespace hm
