// TNT: a placed block whose wick burns as soon as it is in the world; it then blows a crater,
// hurts the creatures around it and sets off other TNT within reach.
#pragma once

#include <memory>
#include <string_view>

#include "items/game_tool.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace hm {

class BurstEffect;
class SMSound;

class TNT : public GameTool {
public:
    static constexpr std::string_view WICK_SOUND = "wick";
    static constexpr std::string_view EXPLOSION_SOUND = "explosion";
    static constexpr std::string_view ENEMY_TAG = "Enemy";
    static constexpr float MOB_HIT_DELAY = 0.2f;
    // More colliders than this in the blast are not looked at.
    static constexpr int MAX_COLLIDERS = 100;

    float _timeToExplosion = 10.0f;
    int _damageToVoxel = 100;
    int _damageToMobs = 100;
    // The blast's radius is drawn from [_minRadius, _maxRadius).
    int _minRadius = 2;
    int _maxRadius = 5;
    Ref<BurstEffect> _explosion;
    Ref<GameObject> _wickGO;
    // The block's own look, hidden from the moment it blows.
    Ref<GameObject> _myRenderer;

    // Blows at once; a second call (a chain coming back round) does nothing.
    void ExplosionNow();
    bool IsExplosionStart() const { return _isExplosionStart; }
    int CurrentRadius() const { return _currentRadius; }
    bool IsWickBurning() const { return _sound != nullptr; }
    // Game seconds left on the wick; zero once it has blown.
    float TimeLeft() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Explosion();
    Routine ReturnToPool();
    void StopWick();
    void SetShown(bool isShown);

    int _currentRadius = 0;
    RoutineHandle _explosionRoutine;
    std::shared_ptr<SMSound> _sound;
    bool _isExplosionStart = false;
    double _explodesAt = 0.0;
};

} // namespace hm
