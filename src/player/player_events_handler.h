// PlayerEventsHandler: turns the player's input events into game actions — the item shown in
// the hand, attacks on creatures, the bow, the mining rule, the double tap (door, eat, spawn,
// placed object) and the reactions to damage and death.
//
// Split by concern: player_events_handler.cpp (lifecycle, the hand, movement, damage and
// death), player_events_handler_actions.cpp (attacks, the bow, the mining rule, double taps).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace hm {

class Animator;
class AnimationFromSource;
class CameraMovementFovController;
class ChangePlayerController;
class FirstPersonController;
class IDieWindow;
class IDamageTarget;
class PlayerAnimatorController;
class PlayerAvatar;
class PlayerBarsUI;
class PlayerController;
class ThirdPersonController;
class VoxelWorld;
class WorldChunk;
struct ItemDefinition;

class PlayerEventsHandler : public Component {
public:
    // Its name as an installer link (the state dump's key).
    static constexpr std::string_view LINK_NAME = "PlayerEventsHandlerLink";
    static constexpr float MAX_FIRE_POWER = 30.0f;
    static constexpr float ANIM_COEF = 0.75f;
    static constexpr int MAX_DAMAGE = 255;
    // The player's own layer, left out of every ray the handler casts.
    static constexpr int PLAYER_LAYER = 9;
    static constexpr int RAY_MASK = ~(1 << PLAYER_LAYER);
    static constexpr std::string_view ENEMY_TAG = "Enemy";
    static constexpr std::string_view ARROW_ITEM = "Arrow";
    static constexpr std::string_view ID_IN_POOL = "idInPool";
    static constexpr float IDLE_CHECK_SECONDS = 1.0f;
    static constexpr float SPAWN_ANIMATION_SECONDS = 0.2f;
    static constexpr float DEAD_COLLIDER_HEIGHT = 0.01f;

    bool IsImmortal = false;
    // True when the bow is drawn, false when it is released.
    Event<bool> OnChangeBowFireStatus;
    // The drawn bow was released with arrows to shoot: (damage, hit delay, range, power).
    // Arrows themselves fly with their own component, which listens here.
    Event<int, float, float, float> OnShootArrow;

    // ---- scene values ----
    Ref<GameObject> _rightHand;
    Ref<GameObject> _leftHand;
    Ref<GameObject> _FPSItemHolder;
    Ref<GameObject> _FPSHand;
    Ref<PlayerAvatar> _player;
    Ref<FirstPersonController> _controllerFPS;
    Ref<ThirdPersonController> _controllerTPS;
    Ref<VoxelWorld> _env;
    Ref<CameraMovementFovController> _cameraFovController;
    Ref<Animator> FirstPersonItemAnimator;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // ---- handlers (public so that tests and the controllers' events reach the same code) ----
    void OnSelectedItemChange(int newIndex, int previousIndex);
    void OnRemoveAllThisItems();
    void OnPlayerChangeHealth(int& damage, int lifeAfter);
    void OnPlayerIsKilled();
    void OnHitBlockActionFPS();
    void OnHitBlockActionTPS();
    void OnMouseButtonUpFPS();
    void OnMouseButtonUpTPS();
    void OnMove(bool isMove, bool isRun, float verticalAxis);
    void OnRun(bool isRun, bool isJump);
    void StartJump();
    void EndJump();
    void OnDoubleTap();
    void AttackEnemy();
    void OnVoxelDamaged(WorldChunk& chunk, int voxelIndex, int& damage);
    void OnSaveGameLoaded();
    void OnPlayerContollerChanged();

    // ---- state ----
    bool IsBowFireActive() const { return _isBowFireActive; }
    float FirePower() const { return _firePower; }
    bool IsAction() const { return _isAction; }
    GameObject* ItemInHand() const { return _itemInHand.Get(); }
    // An item is in the hand: a pooled object, or the hands model drawing it itself.
    bool IsItemHeld() const { return !_itemInHand.IsEmpty() || _handsHoldItem; }
    const std::string& NameInPool() const { return _nameInPool; }
    bool IsMove() const { return _isMove; }
    bool IsRun() const { return _isRun; }
    // Bow damage for the current fire power and the arrow's own damage.
    int BowDamage() const;
    // Whether the item counts as food for the double tap.
    static bool IsEdible(const ItemDefinition& item);

private:
    // player_events_handler.cpp
    void PlaceItemForView(GameObject& item);
    void TakeItemOutOfHand();
    void UpdateBareHand();
    bool IsFirstPerson() const;
    bool IsCreative() const;
    PlayerController* ActiveController() const;
    PlayerAnimatorController* Animation() const;
    Animator* ItemAnimator() const;
    void PlaySoundVariant(std::string_view baseName, int variants);
    void PlayAttackSound();

    // player_events_handler_actions.cpp
    void ActionPress();
    void TurnThirdPersonBody();
    bool TryToDrawBow();
    bool TryFindAndAttackEnemy();
    IDamageTarget* EnemyInReach() const;
    GameObject* ObjectInReach() const;
    void StartAttackAnimation();
    void Release();
    void ShootArrow();
    void TryOpenDoor();
    void TryEat();
    void TrySpawn();
    void TryUsePlacedObject();
    const ItemDefinition* ArrowDefinition();

    Routine AttackOffLater(float seconds);
    Routine IdleCheckLater();
    Routine SpawnAnimationEndLater();

    Ref<IDieWindow> _dieWindow;
    Ref<PlayerBarsUI> _barsUI;
    Ref<ChangePlayerController> _changePlayer;
    Ref<PlayerAnimatorController> _playerAnimatorController;
    Ref<AnimationFromSource> _animSource;
    Ref<GameObject> _itemInHand;
    Ref<Animator> _itemAnimator;
    // The item names a pool object that the scene does not have: the first-person hands model
    // shows the item, and its animator plays the item's states.
    bool _handsHoldItem = false;
    bool _isAction = false;
    std::string _nameInPool;
    bool _isRun = false;
    bool _isMove = false;
    const ItemDefinition* _arrowDef = nullptr;
    bool _isBowFireActive = false;
    float _firePower = 0.0f;
    std::vector<Subscription> _subscriptions;
};

} // namespace hm
