// PlayerRespawner: brings the player back after a death (in place for a video, far away or at
// the bed leaving the items in a backpack) or after a fall out of the world, and keeps it
// invulnerable for a few seconds after each return.
#pragma once

#include <array>
#include <string_view>

#include "core/reward_for_ads_type.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/ui/graphic.h"
#include "platform/voxel/types/voxel_coords.h"

namespace hm {

class BackPack;
class Button;
class CapsuleCollider;
class ChangePlayerController;
class CharacterController;
class DieWindow;
class GameObject;
class Image;
class PlayerAvatar;
class RewardedVideo;
class SlotsManager;
struct VoxelKind;
class VoxelWorld;
class WorldChunk;

class PlayerRespawner : public Component {
public:
    static constexpr float TIME_TO_CAN_DAMAGABLE = 5.0f;
    static constexpr std::string_view BACKPACK_POOL_NAME = "BackPack";
    // Below this height the player has left the world.
    static constexpr float FALL_OUT_HEIGHT = -30.0f;
    static constexpr float STANDING_HEIGHT = 1.8f;
    // Placing a voxel of this kind makes it the bed the player comes back to.
    static constexpr std::string_view BED_KIND = "Bed";

    struct Parts {
        Ref<DieWindow> Window;
        Ref<RewardedVideo> Ads;
        Ref<Button> AdsButton;
        Ref<Image> ButtonAds;
        // [0] while a video can be watched, [1] while not.
        std::array<Color, 2> CanShowAdsColors{Color{1.0f, 1.0f, 1.0f, 1.0f},
                                              Color{0.5f, 0.5f, 0.5f, 1.0f}};
    };

    explicit PlayerRespawner(Parts parts) : _parts(parts) {}

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void RespawnForVideo();
    void RespawnFree();
    void RespawnBesideBed();
    void Respawn();
    void RewardForVideo(RewardForAdsType type);
    Vec3 RandomSpawnPoint();
    void LoseLoot();
    void RespawnFallenPlayer();

    // Damage is ignored while set.
    bool IsImmortal() const { return _isImmortal; }
    float TimeLeftImmortal() const { return timer; }
    // The avatar died and has not come back yet.
    bool IsDead() const { return _isDead; }
    // Tints the video button and enables it exactly when a video can be shown now.
    void RefreshAdsButton();

private:
    void MovePlayer(const Vec3& scenePosition);
    void OnPlaced(const VoxelKind& kind, const DVec3& corner);
    void OnDestroyed(const WorldChunk& chunk, int index, const VoxelKind& kind);
    void OnKilled();
    bool IsFirstPersonView() const;

    Parts _parts;
    Ref<PlayerAvatar> _avatar;
    Ref<GameObject> _player;
    Ref<CapsuleCollider> _collider;
    Ref<CharacterController> _charController;
    Ref<ChangePlayerController> _changePlayer;
    Ref<SlotsManager> _inventory;
    float timer = 0.0f;
    bool _isImmortal = false;
    bool _isDead = false;
    // Where the player fell: the backpack lies there, not where the lying body sank to.
    Vec3 _deathPosition{0.0f};
    Subscription _reward;
    Subscription _killed;
    Subscription _damage;
    Subscription _placed;
    Subscription _destroyed;
    // The voxel of the recorded bed, so that breaking it forgets the bed.
    IVec3 _bedVoxel{0};
    bool _hasPlacedBed = false;
};

} // namespace hm
