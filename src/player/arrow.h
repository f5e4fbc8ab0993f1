// Arrow: a pooled projectile shot by the bow and by skeleton archers. It flies under gravity,
// hurts the first creature (or, shot by a creature, the player) it touches, sticks in a wall
// where the player can pick it up, and goes back to its pool.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/math/math.h"

namespace hm {

class BoxCollider;
class Rigidbody;
class Transform;
class VoxelWorld;
struct ItemDefinition;

class Arrow : public Component {
public:
    static constexpr std::string_view NAME_ARROW_IN_POOL = "Arrow";
    static constexpr std::string_view DEATH_FX_IN_POOL = "DeathArrowFX";
    static constexpr std::string_view ARROW_ITEM_TITLE = "Arrow";
    // How long an arrow that stuck stays before it vanishes with its puff.
    static constexpr float STUCK_LIFETIME = 100.0f;
    // The model's length ahead of its centre: the voxel test reaches this far along the shaft.
    static constexpr float TIP_REACH = 0.452f;
    // A stuck arrow is pulled back this many steps of its flight, so its shaft shows.
    static constexpr float STICK_BACK_STEPS = 14.0f;
    static constexpr float ANGULAR_DRAG = 0.5f;
    static constexpr int SOLID_OPACITY = 15;

    // The item a pick-up gives; the catalogue's "Arrow" when not set.
    const ItemDefinition* _definition = nullptr;
    // The flight trail, shown while flying.
    Ref<GameObject> _particleSystem;
    // What is hidden while the puff plays.
    Ref<GameObject> _mesh;

    void ActivateArrow(int damage, float delay, float range, float power, Vec3 forward,
                       bool isEnemyArrow);
    void DeactivateArrow();
    Rigidbody* GetRigidbody() const { return _myRb.Get(); }

    bool IsLive() const { return _isCanAttack; }
    bool IsStuck() const { return _isCanPickUp; }
    bool IsEnemyArrow() const { return _isArrowAreEnemy; }
    int Damage() const { return _damage; }
    // Seconds since the arrow stuck; zero while it flies.
    float StuckFor() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine Expire();
    void Stick(const Vec3& scenePoint);
    void SetTrailVisible(bool isVisible);
    VoxelWorld* World() const;
    const ItemDefinition* PickUpItem() const;
    void ReturnSelf();

    Ref<Rigidbody> _myRb;
    Ref<BoxCollider> _collider;
    bool _isCanAttack = false;
    int _damage = 0;
    float _delay = 0.0f;
    float _range = 0.0f;
    // In world coordinates: a floating-origin shift during the flight must not count as
    // distance flown.
    DVec3 _startPos{0.0};
    bool _isCanPickUp = false;
    Vec3 _curForward{VEC3_RIGHT};
    RoutineHandle _diactivateArrowRoutine;
    bool _isArrowAreEnemy = false;
    double _stuckAt = 0.0;
};

} // namespace hm
