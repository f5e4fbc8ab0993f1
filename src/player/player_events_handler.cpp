// The interaction handler's lifecycle, the item in the hand, movement, damage and death.
#include "player/player_events_handler.h"

#include <string>

#include "audio/sound_manager.h"
#include "core/game_installer.h"
#include "core/object_pool.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/controllers/third_person_controller.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/animation_from_source.h"
#include "player/cache_object_transform.h"
#include "player/camera_movement_fov_controller.h"
#include "player/change_player_controller.h"
#include "player/player_animator_controller.h"
#include "player/player_bars_ui.h"
#include "player/player_hooks.h"
#include "worlds/world_settings.h"

namespace hm {

namespace {
// Routes events from the avatar, both controllers, the world and the view switch to the held item,
// the animators, the camera, the sounds and the health bar. OnEnable subscribes and Start fetches
// the links that the handlers use. A new selection returns the old object to the pool, takes the
// new one and attaches it for the current view; a view change attaches it again. _isMove and
// _isRun reduce repeated input reports to single start and stop changes. Body and armour are
// animated through PlayerAnimatorController, with the first-person hands driven beside them.
constexpr float MOVING_IDLE_SPEED = 0.5f;
constexpr float STILL_IDLE_SPEED = 0.2f;
constexpr std::string_view IDLE_SPEED = "IdleSpeed";
} // namespace

void PlayerEventsHandler::OnEnable() {
    // References already set in the scene win; only empty ones are looked up, on this object or,
    // for the world, through the scene.
    if (_player.IsEmpty())
        _player = GetComponent<PlayerAvatar>();
    if (_controllerFPS.IsEmpty())
        _controllerFPS = GetComponent<FirstPersonController>();
    if (_controllerTPS.IsEmpty())
        _controllerTPS = GetComponent<ThirdPersonController>();
    if (_env.IsEmpty())
        if (VoxelWorld* world = VoxelWorld::Of(&GetScene()))
            _env = *world;
    _changePlayer = GameInstaller::Link<ChangePlayerController>();

    // Dropping the old subscriptions first keeps a second enable from running each handler twice
    // for one event.
    _subscriptions.clear();
    if (PlayerAvatar* player = _player.Get()) {
        _subscriptions.emplace_back(player->OnItemSelectedChanged, [this](int now, int before) {
            OnSelectedItemChange(now, before);
        });
        _subscriptions.emplace_back(player->OnRemoveAllItems, [this] { OnRemoveAllThisItems(); });
        // The damage is passed by reference so that the handler can change the amount the avatar's
        // event carries; see OnPlayerChangeHealth.
        _subscriptions.emplace_back(player->OnDamage, [this](int& damage, int life) {
            OnPlayerChangeHealth(damage, life);
        });
        _subscriptions.emplace_back(player->OnKilled, [this] { OnPlayerIsKilled(); });
    }
    if (FirstPersonController* fps = _controllerFPS.Get()) {
        _subscriptions.emplace_back(fps->OnHitBlockAction, [this] { OnHitBlockActionFPS(); });
        _subscriptions.emplace_back(fps->OnMouseButtonUp, [this] { OnMouseButtonUpFPS(); });
        // Movement, running and jumping are taken from the first-person controller only. The
        // third-person one reports its locomotion straight to PlayerAnimatorController.
        _subscriptions.emplace_back(fps->OnMove,
                                    [this](bool m, bool r, float v) { OnMove(m, r, v); });
        _subscriptions.emplace_back(fps->OnRun, [this](bool r, bool j) { OnRun(r, j); });
        _subscriptions.emplace_back(fps->OnStartJump, [this] { StartJump(); });
        _subscriptions.emplace_back(fps->OnEndJump, [this] { EndJump(); });
        _subscriptions.emplace_back(fps->OnDoubleTap, [this] { OnDoubleTap(); });
        _subscriptions.emplace_back(fps->SetDamage, [this] { AttackEnemy(); });
    }
    if (ThirdPersonController* tps = _controllerTPS.Get()) {
        _subscriptions.emplace_back(tps->OnHitBlockAction, [this] { OnHitBlockActionTPS(); });
        _subscriptions.emplace_back(tps->OnMouseButtonUp, [this] { OnMouseButtonUpTPS(); });
        _subscriptions.emplace_back(tps->OnDoubleTap, [this] { OnDoubleTap(); });
        _subscriptions.emplace_back(tps->SetDamage, [this] { AttackEnemy(); });
    }
    if (VoxelWorld* world = _env.Get()) {
        _subscriptions.emplace_back(world->OnVoxelDamaged, [this](WorldChunk& c, int i, int& d) {
            OnVoxelDamaged(c, i, d);
        });
        _subscriptions.emplace_back(world->OnGameLoaded, [this] { OnSaveGameLoaded(); });
    }
    if (ChangePlayerController* changer = _changePlayer.Get())
        _subscriptions.emplace_back(changer->OnChangePlayerController,
                                    [this] { OnPlayerContollerChanged(); });
}

void PlayerEventsHandler::OnDisable() {
    // A Subscription to an event that went first knows it and lets go quietly.
    _subscriptions.clear();
}

// While these links are empty the handlers skip the die window, the bars and the body animation,
// so an event that comes early does no harm to them.
void PlayerEventsHandler::Start() {
    _dieWindow = GameInstaller::Link<IDieWindow>();
    _barsUI = GameInstaller::Link<PlayerBarsUI>();
    _changePlayer = GameInstaller::Link<ChangePlayerController>();
    _playerAnimatorController = GameInstaller::Link<PlayerAnimatorController>();
    if (PlayerBarsUI* bars = _barsUI.Get(); bars != nullptr && !_player.IsEmpty())
        bars->InitHealth(_player->TotalLife);
    if (FirstPersonItemAnimator.IsEmpty())
        Log::Error("First Person Aniator not assigned!");
    // Nothing has switched the view yet, so this call sets the bare hand's first visibility and
    // places an item that is already held.
    OnPlayerContollerChanged();
}

bool PlayerEventsHandler::IsFirstPerson() const {
    const ChangePlayerController* changer = _changePlayer.Get();
    // Without a view switch the view counts as first person, the opposite of the answer
    // PlayerAnimatorController gives in that case.
    return changer == nullptr || changer->IsFPSControllerActive();
}

bool PlayerEventsHandler::IsCreative() const {
    const WorldSettings* settings = WorldSettings::Instance();
    return settings != nullptr && settings->Mode == GameMode::CreativeMode;
}

PlayerController* PlayerEventsHandler::ActiveController() const {
    // The view switch decides when it names a controller. Otherwise the first enabled one is
    // taken, first person before third; the result is null when neither is enabled, so callers
    // must check.
    if (const ChangePlayerController* changer = _changePlayer.Get())
        if (PlayerController* controller = changer->GetController())
            return controller;
    if (FirstPersonController* fps = _controllerFPS.Get(); fps != nullptr && fps->IsEnabled())
        return fps;
    if (ThirdPersonController* tps = _controllerTPS.Get(); tps != nullptr && tps->IsEnabled())
        return tps;
    return nullptr;
}

PlayerAnimatorController* PlayerEventsHandler::Animation() const {
    return _playerAnimatorController.Get();
}

Animator* PlayerEventsHandler::ItemAnimator() const {
    // An item drawn by the hands model has no object of its own, so its states play on the hands'
    // animator. With nothing held the result is null.
    if (_handsHoldItem)
        return FirstPersonItemAnimator.Get();
    return _itemAnimator.Get();
}

void PlayerEventsHandler::PlaySoundVariant(std::string_view baseName, int variants) {
    // The upper bound of Range is exclusive, hence the + 1: "punch" with 2 variants draws from 1
    // to 2 and plays "punch1" or "punch2".
    SoundManager::PlaySound(std::string(baseName) +
                            std::to_string(GetEngine().GetRandom().Range(1, variants + 1)));
}

void PlayerEventsHandler::PlayAttackSound() {
    const PlayerAvatar* player = _player.Get();
    if (player == nullptr || player->WeaponSounds.empty())
        return;
    const int i = GetEngine().GetRandom().Range(0, static_cast<int>(player->WeaponSounds.size()));
    SoundManager::PlaySound(player->WeaponSounds[static_cast<std::size_t>(i)]);
}

// ---- the hand ----

void PlayerEventsHandler::OnSelectedItemChange(int newIndex, int /*previousIndex*/) {
    // Without a player the hand stays as it was. Otherwise it is emptied first, even when the new
    // slot holds the same item.
    const PlayerAvatar* player = _player.Get();
    if (player == nullptr)
        return;
    const auto& items = player->GetPlayerItems();
    // The sign is tested before the cast, because -1 as std::size_t would be a huge number. An
    // index outside the list means no item, and the hand ends up empty.
    const ItemDefinition* item = newIndex >= 0 && static_cast<std::size_t>(newIndex) < items.size()
                                     ? items[static_cast<std::size_t>(newIndex)].item
                                     : nullptr;
    // Must come before _nameInPool is overwritten: the old object goes back to the pool under the
    // old name.
    TakeItemOutOfHand();
    _nameInPool = item != nullptr ? item->GetPropertyValue<std::string>(ID_IN_POOL, "") : "";
    UpdateBareHand();
    if (_nameInPool.empty())
        return;
    GameObject* held =
        ObjectPool::instance != nullptr ? ObjectPool::instance->TakeFromPool(_nameInPool) : nullptr;
    // The pool could not supply the object, so the hands model shows the item instead. The name is
    // cleared because there is nothing to return later, and the bare hand, shown a moment ago, is
    // hidden again now that an item counts as held.
    if (held == nullptr) {
        _nameInPool.clear();
        _handsHoldItem = true;
        UpdateBareHand();
        return;
    }
    // Set before the last UpdateBareHand, which reads it through IsItemHeld to hide the bare hand.
    _itemInHand = *held;
    PlaceItemForView(*held);
    _itemAnimator = held->GetComponentInChildren<Animator>(true);
    UpdateBareHand();
}

void PlayerEventsHandler::PlaceItemForView(GameObject& item) {
    Transform& t = item.GetTransform();
    if (IsFirstPerson()) {
        if (GameObject* holder = _FPSItemHolder.Get())
            t.SetParent(&holder->GetTransform(), false);
        // An item with a cached pose takes that pose under the holder; any other sits at the
        // holder's origin without rotation. Writing the pose each time removes the third-person
        // offset left by a view change.
        if (const CacheObjectTransform* cached = item.GetComponent<CacheObjectTransform>()) {
            t.SetLocalPosition(cached->CachedLocalPosition());
            t.SetLocalRotation(cached->CachedLocalRotation());
        } else {
            t.SetLocalPosition(Vec3(0.0f));
            t.SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        AnimationFromSource* source = item.GetComponent<AnimationFromSource>();
        // Assigned even when the component is absent, so a source from an earlier item is not
        // kept.
        _animSource =
            source != nullptr ? Ref<AnimationFromSource>(*source) : Ref<AnimationFromSource>();
        return;
    }
    const PlayerAvatar* player = _player.Get();
    // The right hand is the default when there is no player to ask. In that case the item is
    // attached but its position and angles stay unchanged.
    const bool right = player == nullptr || player->IsRightHand;
    if (GameObject* hand = right ? _rightHand.Get() : _leftHand.Get())
        t.SetParent(&hand->GetTransform(), false);
    if (player != nullptr) {
        t.SetLocalPosition(player->ItemPos);
        t.SetLocalEulerAngles(player->ItemRot);
    }
}

// Works on an empty hand too, so callers need not check first. An item drawn by the hands model
// only loses its flag, since no pooled object stands behind it.
void PlayerEventsHandler::TakeItemOutOfHand() {
    _handsHoldItem = false;
    if (GameObject* held = _itemInHand.Get()) {
        // The return needs the name, so it comes before the clearing below. The references are
        // dropped even without a pool, which leaves the hand empty either way.
        if (ObjectPool::instance != nullptr)
            ObjectPool::instance->ReturnToPool(_nameInPool, held);
        _nameInPool.clear();
        _itemInHand = {};
        _itemAnimator = {};
        _animSource = {};
    }
    UpdateBareHand();
}

void PlayerEventsHandler::UpdateBareHand() {
    // The bare hand shows only in first person with nothing held. Call this after any change to
    // _itemInHand, _handsHoldItem or the view, since nothing else here refreshes it.
    if (GameObject* hand = _FPSHand.Get())
        hand->SetActive(!IsItemHeld() && IsFirstPerson());
}

void PlayerEventsHandler::OnRemoveAllThisItems() {
    TakeItemOutOfHand();
}

void PlayerEventsHandler::OnPlayerContollerChanged() {
    // The same object moves between the first-person holder and the third-person hand, so it does
    // not go through the pool and its animator reference stays valid.
    if (GameObject* held = _itemInHand.Get())
        PlaceItemForView(*held);
    UpdateBareHand();
}

// ---- movement ----

void PlayerEventsHandler::OnMove(bool isMove, bool isRun, float verticalAxis) {
    PlayerAnimatorController* animation = Animation();
    CameraMovementFovController* fov = _cameraFovController.Get();
    // Acts only on the change from still to moving: reports of true, true, false start the
    // animation once and stop it once. The camera gets its axis before its moving flag goes up.
    if (isMove && !_isMove) {
        _isMove = true;
        if (Animator* item = ItemAnimator())
            item->SetFloat(IDLE_SPEED, MOVING_IDLE_SPEED);
        if (animation != nullptr) {
            animation->OnMove();
            animation->FirtPersonItemAnimationOnMove(FirstPersonItemAnimator.Get());
        }
        if (fov != nullptr) {
            fov->SetVerticalAxis(verticalAxis);
            fov->PlayerMoving = true;
        }
    } else if (!isMove && _isMove && !isRun) {
        // Reached only when the run flag is down as well. A report of not moving but still running
        // changes nothing; the idle state waits for one with both false.
        _isMove = false;
        if (Animator* item = ItemAnimator())
            item->SetFloat(IDLE_SPEED, STILL_IDLE_SPEED);
        if (animation != nullptr) {
            animation->OnIdle();
            animation->FirtPersonItemAnimationOnIdle(FirstPersonItemAnimator.Get());
        }
        if (fov != nullptr)
            fov->PlayerMoving = false;
    }
}

void PlayerEventsHandler::OnRun(bool isRun, bool isJump) {
    PlayerAnimatorController* animation = Animation();
    // A run does not begin during a jump; it starts with the first report that has isRun set and
    // isJump clear. Ending it ignores the jump, and neither case touches _isMove.
    if (isRun && !isJump && !_isRun) {
        _isRun = true;
        if (animation != nullptr) {
            animation->OnRun();
            animation->FirtPersonItemAnimationOnMove(FirstPersonItemAnimator.Get());
        }
    } else if (_isRun && !isRun) {
        _isRun = false;
        if (animation != nullptr) {
            animation->OnRunIdle();
            animation->FirtPersonItemAnimationOnIdle(FirstPersonItemAnimator.Get());
        }
    }
}

void PlayerEventsHandler::StartJump() {
    if (PlayerAnimatorController* animation = Animation()) {
        animation->OnStartJump();
        animation->FirtPersonItemAnimationOnJump(FirstPersonItemAnimator.Get());
    }
}

void PlayerEventsHandler::EndJump() {
    if (PlayerAnimatorController* animation = Animation()) {
        animation->OnEndJump();
        // The hands have no separate end of jump, so they go through idle, which also lowers their
        // run and attack flags.
        animation->FirtPersonItemAnimationOnIdle(FirstPersonItemAnimator.Get());
    }
}

// ---- damage and death ----

void PlayerEventsHandler::OnPlayerChangeHealth(int& damage, int lifeAfter) {
    // Writing 0 through the reference cancels the damage for the event's sender. Returning here
    // also skips the sound and the bar, whose lifeAfter value would not fit a cancelled hit.
    if (IsImmortal || IsCreative()) {
        damage = 0;
        return;
    }
    PlaySoundVariant("punch", 2);
    if (PlayerBarsUI* bars = _barsUI.Get())
        bars->SetHealth(lifeAfter);
}

void PlayerEventsHandler::OnPlayerIsKilled() {
    SoundManager::PlaySound("death");
    if (PlayerAnimatorController* animation = Animation())
        animation->OnPlayerIsKilled();
    if (IDieWindow* window = _dieWindow.Get())
        window->Open();
    // The held object goes back to the pool, so the hand is empty after death, and the bare hand
    // becomes visible in first person.
    TakeItemOutOfHand();
    if (IsFirstPerson()) {
        // Lying down: the shapes shrink so the body sinks to the ground (a respawn restores them).
        if (CapsuleCollider* capsule = GetComponent<CapsuleCollider>())
            capsule->SetHeight(DEAD_COLLIDER_HEIGHT);
        if (CharacterController* shape = GetComponent<CharacterController>())
            shape->SetHeight(DEAD_COLLIDER_HEIGHT);
    }
}

void PlayerEventsHandler::OnSaveGameLoaded() {
    // A save made with the player dead goes through the whole death sequence again, window and
    // sound included, because no killed event has to come with the load. The null test comes
    // first, so GetLife is not called without a player.
    if (const PlayerAvatar* player = _player.Get(); player != nullptr && player->GetLife() == 0)
        OnPlayerIsKilled();
}

} // namespace hm
