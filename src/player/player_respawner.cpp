// PlayerRespawner: the three respawns, the lost loot, the invulnerable seconds and the fall
// out of the world.
#include "player/player_respawner.h"

#include "audio/sound_manager.h"
#include "chests/back_pack.h"
#include "core/object_pool.h"
#include "items/slots_manager.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/catalogue/voxel_kind.h"
#include "platform/voxel/controllers/player_controller.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/world_chunk.h"
#include "player/change_player_controller.h"
#include "player/die_window.h"
#include "player/random_spawn_point.h"
#include "player/rewarded_video.h"
#include "services/analytics_manager.h"

namespace hm {

// Follows the player from death back to play. OnKilled marks the death and opens the window; from
// there a video, a free respawn or the bed leads to Respawn, which clears the death and starts the
// invulnerable time that Update counts down. A fall out of the world takes its own way through
// RespawnFallenPlayer. The reward, killed and damage subscriptions live between OnEnable and
// OnDisable, while those that track the bed are made in Start. Start must find the player first,
// since the avatar is taken from it.
void PlayerRespawner::OnEnable() {
    RefreshAdsButton();
    if (RewardedVideo* ads = _parts.Ads.Get())
        _reward = Subscription(ads->OnRewardVideoCompleteShow,
                               [this](RewardForAdsType type) { RewardForVideo(type); });
    if (PlayerAvatar* avatar = _avatar.Get()) {
        _killed = Subscription(avatar->OnKilled, [this] { OnKilled(); });
        // The points come by reference, so setting them to 0 here cancels the blow.
        _damage = Subscription(avatar->OnDamage, [this](int& points, int) {
            if (_isImmortal || _isDead)
                points = 0;
        });
    }
}

// The two bed subscriptions are left alone, so beds are still recorded while the component is
// disabled.
void PlayerRespawner::OnDisable() {
    _reward.Reset();
    _killed.Reset();
    _damage.Reset();
}

void PlayerRespawner::Start() {
    VoxelWorld* world = VoxelWorld::Of(&GetScene());
    GameObject* player = world != nullptr ? world->PlayerObject.Get() : nullptr;
    if (player == nullptr)
        return;
    _player = *player;
    _avatar = player->GetComponent<PlayerAvatar>();
    _collider = player->GetComponent<CapsuleCollider>();
    _charController = player->GetComponent<CharacterController>();
    _inventory = player->GetComponent<SlotsManager>();
    _changePlayer = GetScene().FindFirstActiveComponent<ChangePlayerController>();
    if (DieWindow* window = _parts.Window.Get())
        window->SetRespawner(*this);
    _placed = Subscription(world->OnBeforePlace, [this](const VoxelKind& kind, int, DVec3& corner) {
        OnPlaced(kind, corner);
    });
    _destroyed = Subscription(world->OnVoxelDestroyed,
                              [this](WorldChunk& chunk, int index, const VoxelKind& kind) {
                                  OnDestroyed(chunk, index, kind);
                              });
    // The avatar was not known when the component was first enabled.
    OnDisable();
    // This time the avatar can be set, so the killed and damage subscriptions are made as well.
    OnEnable();
}

void PlayerRespawner::RefreshAdsButton() {
    const RewardedVideo* ads = _parts.Ads.Get();
    // No video service counts as no video, which disables the button.
    const bool canShow = ads != nullptr && ads->IsCanWatchRewardedVideo();
    if (Image* image = _parts.ButtonAds.Get())
        image->Tint = _parts.CanShowAdsColors[canShow ? 0 : 1];
    if (Button* button = _parts.AdsButton.Get())
        button->Interactable = canShow;
}

void PlayerRespawner::OnKilled() {
    // The avatar raises its killed event on every blow while dead; the window opens once.
    if (_isDead)
        return;
    _isDead = true;
    if (const GameObject* player = _player.Get())
        _deathPosition = player->GetTransform().Position();
    if (const ChangePlayerController* change = _changePlayer.Get()) {
        if (Animator* tps = change->GetTPSAnimator())
            tps->SetBool("IsDeath", true);
        if (Animator* fps = change->GetAnimator())
            fps->SetBool("IsDeath", true);
    }
    RefreshAdsButton();
    if (DieWindow* window = _parts.Window.Get())
        window->OpenWindow();
}

void PlayerRespawner::Update() {
    // With 5 seconds and frames of 0.02 the protection lasts about 250 frames. Setting the timer
    // to exactly 0 keeps TimeLeftImmortal from staying negative.
    if (timer > 0.0f) {
        timer -= GetTime().deltaTime;
        if (timer <= 0.0f) {
            timer = 0.0f;
            _isImmortal = false;
        }
    }
    // The readiness of a video changes while the window is up (a load finishing).
    if (_isDead)
        RefreshAdsButton();
    const GameObject* player = _player.Get();
    // Checked on every update, dead or alive, and the limit itself counts: at exactly -30 the
    // player is brought back.
    if (player != nullptr && player->GetTransform().Position().y <= FALL_OUT_HEIGHT)
        RespawnFallenPlayer();
}

// Only starts the video; the return itself waits for the completion event, which calls
// RewardForVideo.
void PlayerRespawner::RespawnForVideo() {
    if (RewardedVideo* ads = _parts.Ads.Get())
        ads->WatchRewardedVideo(RewardForAdsType::PlayerRespawn);
}

// Rewards of other types arrive through the same event and are ignored, as is one that comes when
// the player is already back. With neither LoseLoot nor MovePlayer called, the player returns in
// place with all items.
void PlayerRespawner::RewardForVideo(RewardForAdsType type) {
    if (type != RewardForAdsType::PlayerRespawn || !_isDead)
        return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnRewardedAdsForRespawnShowed();
    Respawn();
}

void PlayerRespawner::RespawnFree() {
    if (!_isDead)
        return;
    // The loot goes first and Respawn last: LoseLoot puts the backpack at _deathPosition only
    // while _isDead is set, and Respawn clears it.
    LoseLoot();
    MovePlayer(RandomSpawnPoint());
    Respawn();
}

void PlayerRespawner::RespawnBesideBed() {
    const PlayerAvatar* avatar = _avatar.Get();
    // A zero LastBedPosition means that no bed is recorded.
    if (!_isDead || avatar == nullptr || avatar->LastBedPosition == Vec3(0.0f))
        return;
    LoseLoot();
    MovePlayer(avatar->LastBedPosition);
    Respawn();
}

// The common end of each return from death. The invulnerable time takes over from _isDead, which
// until now blocked damage by itself.
void PlayerRespawner::Respawn() {
    SoundManager::PlaySoundUI("tap");
    _isImmortal = true;
    timer = TIME_TO_CAN_DAMAGABLE;
    _isDead = false;
    if (CapsuleCollider* collider = _collider.Get())
        collider->SetHeight(STANDING_HEIGHT);
    if (CharacterController* shape = _charController.Get())
        shape->SetHeight(STANDING_HEIGHT);
    if (const ChangePlayerController* change = _changePlayer.Get()) {
        if (Animator* tps = change->GetTPSAnimator())
            tps->SetBool("IsDeath", false);
        if (Animator* fps = change->GetAnimator()) {
            fps->SetBool("IsDeath", false);
            fps->SetBool("IsIdle", true);
        }
    }
    if (PlayerAvatar* avatar = _avatar.Get()) {
        avatar->SetMaxLife();
        avatar->SetMaxHungry();
    }
    if (DieWindow* window = _parts.Window.Get())
        window->CloseWindow();
}

Vec3 PlayerRespawner::RandomSpawnPoint() {
    const VoxelWorld* world = VoxelWorld::Of(&GetScene());
    const GameObject* player = _player.Get();
    if (world == nullptr || player == nullptr)
        return Vec3(0.0f);
    // The hm:: prefix is needed: inside this class the bare name means this method, which hides
    // the free function.
    const SpawnPointResult found =
        hm::RandomSpawnPoint(*world, player->GetTransform().Position(), GetEngine().GetRandom());
    // Nothing qualified: the last candidate may lie under the ground or the sea.
    return found.IsFallback ? LiftToFreeSpace(*world, found.Point) : found.Point;
}

void PlayerRespawner::LoseLoot() {
    PlayerAvatar* avatar = _avatar.Get();
    const GameObject* player = _player.Get();
    if (avatar == nullptr || player == nullptr)
        return;
    std::vector<ItemStack>& items = avatar->GetPlayerItems();
    ObjectPool* pool = ObjectPool::instance;
    GameObject* object =
        pool != nullptr ? pool->TakeFromPool(BACKPACK_POOL_NAME, &GetTransform()) : nullptr;
    BackPack* pack = object != nullptr ? object->GetComponent<BackPack>() : nullptr;
    // Without a backpack to hold them the items stay with the player rather than vanish.
    if (pack == nullptr)
        return;
    object->GetTransform().SetPosition(_isDead ? _deathPosition
                                               : player->GetTransform().Position());
    for (ItemStack& stack : items) {
        if (stack.item != nullptr && stack.quantity > 0.0f)
            pack->SplitItem(stack.item, stack.quantity, -2);
        stack.quantity = 0.0f;
    }
    // The slots refer to stacks by index, so they are cleared before the list they point into is
    // emptied.
    if (SlotsManager* slots = _inventory.Get())
        slots->ClearInventory();
    items.clear();
    avatar->UnSelectItem();
}

// A fall is not treated as a death: the items stay, and life and hunger are not refilled. _isDead
// is left as it is, so a player who was already dead still has to choose a respawn.
void PlayerRespawner::RespawnFallenPlayer() {
    const PlayerAvatar* avatar = _avatar.Get();
    if (avatar == nullptr)
        return;
    MovePlayer(avatar->LastBedPosition != Vec3(0.0f) ? avatar->LastBedPosition
                                                     : RandomSpawnPoint());
    _isImmortal = true;
    timer = TIME_TO_CAN_DAMAGABLE;
    if (const ChangePlayerController* change = _changePlayer.Get()) {
        if (Animator* fps = change->GetAnimator())
            fps->SetBool("IsIdle", true);
    }
}

// The newest bed replaces the one before. A corner of (10, 5, 3) gives the world point (10.5, 6,
// 3.5), which is then turned into a scene position.
void PlayerRespawner::OnPlaced(const VoxelKind& kind, const DVec3& corner) {
    PlayerAvatar* avatar = _avatar.Get();
    const VoxelWorld* world = VoxelWorld::Of(&GetScene());
    if (avatar == nullptr || world == nullptr || kind.title != BED_KIND)
        return;
    // The player comes back standing on the bed, in the middle of its cell.
    avatar->LastBedPosition = world->ToScenePosition(corner + DVec3{0.5, 1.0, 0.5});
    _bedVoxel = VoxelPosition(corner);
    _hasPlacedBed = true;
}

// Only breaking the recorded voxel forgets the bed; an older bed can go without effect.
// _hasPlacedBed is needed because _bedVoxel starts at 0, which is itself a possible voxel.
void PlayerRespawner::OnDestroyed(const WorldChunk& chunk, int index, const VoxelKind& kind) {
    PlayerAvatar* avatar = _avatar.Get();
    if (avatar == nullptr || !_hasPlacedBed || kind.title != BED_KIND ||
        VoxelOfChunkIndex(chunk.Coord(), index) != _bedVoxel)
        return;
    avatar->LastBedPosition = Vec3(0.0f);
    _hasPlacedBed = false;
}

// Without a changer the view counts as first person, but MovePlayer then has no controller to
// switch either.
bool PlayerRespawner::IsFirstPersonView() const {
    const ChangePlayerController* change = _changePlayer.Get();
    return change == nullptr || change->IsFPSControllerActive();
}

void PlayerRespawner::MovePlayer(const Vec3& scenePosition) {
    GameObject* player = _player.Get();
    if (player == nullptr)
        return;
    // Switching the controller off and on again drops the speed of the fall it was in.
    PlayerController* controller =
        _changePlayer.Get() != nullptr ? _changePlayer->GetController() : nullptr;
    // In third person, or with no controller, only the transform is set.
    const bool isFirstPerson = IsFirstPersonView() && controller != nullptr;
    if (isFirstPerson)
        controller->SetEnabled(false);
    player->GetTransform().SetPosition(scenePosition);
    if (isFirstPerson)
        controller->SetEnabled(true);
}

} // namespace hm
