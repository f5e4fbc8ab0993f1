// TNT: the wick, the blast and what it reaches, and the clean-up after it.
#include "player/tnt.h"

#include <algorithm>
#include <array>

#include "audio/sm_sound.h"
#include "audio/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/burst_effect.h"
#include "player/i_damage_target.h"

namespace hm {

void TNT::OnEnable() {
    if (_isExplosionStart)
        return;
    _explodesAt = GetEngine().GetTime().time + _timeToExplosion;
    _explosionRoutine = StartRoutine(Explosion());
}

void TNT::OnDisable() {
    StopWick();
    if (GameObject* wick = _wickGO.Get())
        wick->SetActive(false);
}

float TNT::TimeLeft() const {
    if (_isExplosionStart)
        return 0.0f;
    return static_cast<float>(std::max(0.0, _explodesAt - GetEngine().GetTime().time));
}

Routine TNT::Explosion() {
    if (GameObject* wick = _wickGO.Get())
        wick->SetActive(true);
    _sound = SoundManager::PlaySound(WICK_SOUND);
    if (_sound != nullptr)
        _sound->SetLooped(true);
    co_await WaitSeconds{_timeToExplosion};
    _explosionRoutine = {};
    ExplosionNow();
}

void TNT::ExplosionNow() {
    if (_isExplosionStart)
        return;
    _isExplosionStart = true;
    if (_explosionRoutine) {
        StopRoutine(_explosionRoutine);
        _explosionRoutine = {};
    }
    StopWick();
    SoundManager::PlaySound(EXPLOSION_SOUND);
    if (BurstEffect* blast = _explosion.Get())
        blast->Play();
    _currentRadius = GetEngine().GetRandom().Range(_minRadius, _maxRadius);
    SetShown(false);

    const Vec3 centre = GetTransform().Position() + Vec3(0.0f, 0.5f, 0.0f);
    VoxelWorld* world = World();
    // The block itself goes first and gives nothing back: a blast that broke it like any other
    // voxel would drop the TNT item it just used up.
    if (world != nullptr)
        world->DestroyVoxel(world->ToWorldPosition(centre), false);

    if (PhysicsWorld* physics = GetEngine().System<PhysicsWorld>()) {
        std::array<Collider*, MAX_COLLIDERS> found{};
        const int count = physics->OverlapSphere(centre, static_cast<float>(_currentRadius), found);
        for (int i = 0; i < count; ++i) {
            Collider* collider = found[static_cast<std::size_t>(i)];
            if (collider == nullptr)
                break;
            GameObject& object = collider->GetGameObject();
            if (object.CompareTag(ENEMY_TAG)) {
                if (IDamageTarget* creature = object.GetComponentInParent<IDamageTarget>())
                    creature->SetDamage(_damageToMobs, MOB_HIT_DELAY);
                continue;
            }
            // A chain: the other block blows inside this call, and its own guard stops it
            // from coming back here.
            if (TNT* other = object.GetComponentInParent<TNT>(); other != nullptr && other != this)
                other->ExplosionNow();
        }
    }

    if (world != nullptr)
        world->DamageVoxelsInSphere(world->ToWorldPosition(centre), _damageToVoxel,
                                    static_cast<float>(_currentRadius), false, false, false, false,
                                    true);
    StartRoutine(ReturnToPool());
}

Routine TNT::ReturnToPool() {
    const Ref<BurstEffect> blast = _explosion;
    co_await WaitUntil{[blast] { return blast.Get() == nullptr || !blast->IsPlaying(); }};
    // A block that stood on its voxel went with it already; one placed any other way (a kit)
    // leaves nothing behind either.
    GetEngine().Destroy(GetGameObject());
}

void TNT::StopWick() {
    if (_sound != nullptr) {
        _sound->Stop();
        _sound.reset();
    }
}

void TNT::SetShown(bool isShown) {
    if (GameObject* look = _myRenderer.Get())
        look->SetActive(isShown);
    if (GameObject* wick = _wickGO.Get())
        wick->SetActive(isShown);
}

} // namespace hm
