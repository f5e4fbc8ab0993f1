// Fishing: with a rod in hand, holding the action button while aiming at water from dry land
// hooks a fish after ten seconds and lands one salmon shortly after. Letting go ends it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace hm {

class FillCrosshair;
class Localization;
class PlayerAvatar;
class PlayerController;
class VoxelWorld;
struct ItemDefinition;

class Fishing : public Component {
public:
    static constexpr std::string_view ROD_START_FISHING_ANIM = "IsStart";
    static constexpr std::string_view ROD_COMPLETE_FISHING_ANIM = "IsFishComplete";
    static constexpr std::string_view PLAYER_ATTACK_ANIM = "IsAttack";
    static constexpr std::string_view PLAYER_FISHING_ANIM = "IsFishing";
    static constexpr std::string_view PLAYER_FISHING_TYPE_ANIM = "FishType";
    static constexpr float PLAYER_IDLE_FISH_ANIM = 0.0f;
    static constexpr float PLAYER_START_FISH_ANIM = 1.0f;
    static constexpr float PLAYER_END_FISH_ANIM = 2.0f;
    static constexpr float FISHING_TIME = 10.0f;
    static constexpr float END_FISH_ANIM_TIME = 0.7f;
    static constexpr float WARNING_INTERVAL = 2.0f;
    static constexpr std::string_view NO_WATER_TERM = "PushNoWater";
    static constexpr std::string_view IN_WATER_TERM = "PushNoInWater";
    static constexpr std::string_view SALMON_TERM = "Salmon";
    static constexpr std::string_view SALMON_ITEM = "CatchSalmon";

    float _castDistance = 10.0f;
    // The fish hanging on the line once it bit; optional scene content.
    Ref<GameObject> _fish;
    // The catch; the catalogue's "CatchSalmon" when not set.
    const ItemDefinition* _salmonItem = nullptr;
    const Localization* _localization = nullptr;

    // The controllers' press and release while a rod is in hand, for either view.
    void OnPress(bool isFirstPerson);
    void OnRelease();

    bool IsFishingStart() const { return _isFishingStart; }
    bool IsFishingComplete() const { return _isFishingComplete; }
    float CurrentTime() const { return _currentTime; }

    // A press with the rod casts the line; the controller's hit on the voxel under the crosshair
    // that follows it is cancelled, so fishing never digs the bottom out of the water.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool IsRodInHand() const;
    bool IsStandingInWater() const;
    bool IsAimingAtWater(bool isFirstPerson) const;
    bool IsWaterAt(const IVec3& voxel) const;
    void StartFishing();
    void Advance();
    void EndFishing();
    void Warn(std::string_view term);
    void GiveCatch();
    void SetBody(bool isFishing, float fishType) const;
    PlayerAvatar* Avatar() const;
    PlayerController* Controller(bool isFirstPerson) const;
    VoxelWorld* World() const;
    FillCrosshair* Fill() const;
    std::string Text(std::string_view term) const;

    float _currentTime = 0.0f;
    float _animationTime = 0.0f;
    float _timeToWarning = 0.0f;
    bool _isFishingStart = false;
    bool _isFishingComplete = false;
    double lastFishingTime = 0.0;
    double lastFishingEndTime = 0.0;
    // Set by a press with the rod, cleared by the hit it cancels or by the next frame.
    bool _isPressHitPending = false;
    std::vector<Subscription> _subscriptions;
};

} // namespace hm
