// Fishing: the water checks, the two held countdowns, the catch and the messages.
#include "player/fishing.h"

#include <string>

#include "audio/sound_manager.h"
#include "core/game_installer.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/loc/localization.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/controllers/third_person_controller.h"
#include "platform/voxel/world/rayd.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/change_player_controller.h"
#include "player/fill_crosshair.h"
#include "ui/ui_observer.h"
#include "ui/universal_pop_up.h"

namespace hm {

// Turns a held press into a catch. Each press event passes the rod and water checks in OnPress,
// starts an attempt if none is running and calls Advance, which subtracts the time since the
// previous press; no other method moves the countdowns, so they progress only while the
// controllers keep raising presses. A release, a failed water check, losing the rod, a disabled
// component or a finished catch leads to EndFishing, which undoes what StartFishing showed. Both
// views feed the same state.
void Fishing::OnEnable() {
    _subscriptions.clear();
    if (auto* fps = GetGameObject().GetComponent<FirstPersonController>()) {
        _subscriptions.emplace_back(fps->OnHitBlockAction, [this] { OnPress(true); });
        _subscriptions.emplace_back(fps->OnMouseButtonUp, [this] { OnRelease(); });
    }
    if (auto* tps = GetGameObject().GetComponent<ThirdPersonController>()) {
        _subscriptions.emplace_back(tps->OnHitBlockAction, [this] { OnPress(false); });
        _subscriptions.emplace_back(tps->OnMouseButtonUp, [this] { OnRelease(); });
    }
    if (VoxelWorld* world = World())
        _subscriptions.emplace_back(world->OnVoxelDamaged, [this](WorldChunk&, int, int& damage) {
            // The controller damages the voxel under its crosshair right after raising the
            // press this component answered.
            if (_isPressHitPending) {
                _isPressHitPending = false;
                damage = 0;
            }
        });
    const ChangePlayerController* views = GameInstaller::Link<ChangePlayerController>().Get();
    if (Animator* body = views != nullptr ? views->GetAnimator() : nullptr)
        body->SetBool(PLAYER_ATTACK_ANIM, false);
}

void Fishing::OnDisable() {
    _subscriptions.clear();
    EndFishing();
}

void Fishing::Update() {
    _isPressHitPending = false;
    // Putting the rod away ends the attempt, as letting go would.
    if (_isFishingStart && !IsRodInHand())
        EndFishing();
}

void Fishing::OnPress(bool isFirstPerson) {
    if (UIObserver::IsUIOpen || !IsRodInHand())
        return;
    // Raised before the water checks, so a refused press has its voxel damage cancelled too. With
    // no rod in hand the method has already returned and digging stays normal.
    _isPressHitPending = true;
    if (IsStandingInWater()) {
        Warn(IN_WATER_TERM);
        EndFishing();
        return;
    }
    if (!IsAimingAtWater(isFirstPerson)) {
        Warn(NO_WATER_TERM);
        EndFishing();
        return;
    }
    // Only the first press of an attempt starts it; later ones just advance it. After a catch
    // EndFishing has cleared the flag, so a button still held begins another attempt on its next
    // press.
    if (!_isFishingStart)
        StartFishing();
    Advance();
}

void Fishing::OnRelease() {
    if (UIObserver::IsUIOpen)
        return;
    EndFishing();
}

bool Fishing::IsRodInHand() const {
    const PlayerAvatar* avatar = Avatar();
    if (avatar == nullptr)
        return false;
    const ItemStack selected = avatar->GetSelectedItem();
    return selected.item != nullptr && selected.item->ActionCategory == ActionType::Fishing;
}

bool Fishing::IsWaterAt(const IVec3& voxel) const {
    const VoxelWorld* world = World();
    // Half a unit on each axis moves the lookup from the voxel's corner to its centre: voxel (3,
    // 4, 7) is tested at (3.5, 4.5, 7.5).
    return world != nullptr && world->IsWater(DVec3(voxel) + DVec3(0.5));
}

bool Fishing::IsStandingInWater() const {
    const VoxelWorld* world = World();
    if (world == nullptr)
        return false;
    // The object stands on its feet: the cell the feet are in, and the one they stand on.
    const DVec3 feet = world->ToWorldPosition(GetTransform().Position());
    // The 0.1 lift keeps feet that rest on a block, or sink slightly into it, in the cell above: a
    // height of 4.95 is looked up at 5.05.
    const IVec3 cell = VoxelPosition(feet + DVec3(0.0, 0.1, 0.0));
    return IsWaterAt(cell) || IsWaterAt(cell - IVec3(0, 1, 0));
}

bool Fishing::IsAimingAtWater(bool isFirstPerson) const {
    const VoxelWorld* world = World();
    const PlayerController* controller = Controller(isFirstPerson);
    if (world == nullptr || controller == nullptr)
        return false;
    VoxelHit hit;
    if (isFirstPerson) {
        const Rayd ray = Rayd::FromSceneRay(controller->AimOrigin(), controller->AimDirection(),
                                            world->GetOriginPivot());
        if (!world->RayCast(ray, hit, _castDistance, 1))
            return false;
    } else {
        // The third-person view reuses the controller's crosshair hit, so the reach is checked
        // here from the player's position, in world coordinates. With the default reach of 10, a
        // point 9.9 away passes and one exactly 10 away does not.
        hit = controller->GetCrosshairHit();
        if (hit.chunk == nullptr)
            return false;
        const DVec3 player = world->ToWorldPosition(GetTransform().Position());
        if (!(glm::length(hit.point - player) < static_cast<double>(_castDistance)))
            return false;
    }
    // A ray that stops at the surface meets the water itself; the crosshair, which looks
    // through water, meets the bottom under it.
    return IsWaterAt(hit.voxel) || IsWaterAt(hit.voxel + IVec3(0, 1, 0));
}

void Fishing::StartFishing() {
    // The crosshair carries the fill that counts down the wait, so it shows while fishing.
    if (PlayerController* fps = Controller(true))
        fps->SetCrosshairVisible(true);
    if (FillCrosshair* fill = Fill()) {
        fill->GetGameObject().SetActive(true);
        fill->ChangeScale(FISHING_TIME);
    }
    _currentTime = FISHING_TIME;
    // Stamped with the current time so that the Advance call right after this one in OnPress
    // subtracts nothing.
    lastFishingTime = GetEngine().GetTime().time;
    SetBody(true, PLAYER_START_FISH_ANIM);
    SoundManager::PlaySound("fishing" + std::to_string(GetEngine().GetRandom().Range(1, 3)));
    _isFishingStart = true;
}

// Runs the wait and then the landing, each measured by the time between presses. If 0.02 seconds
// of the wait are left and the next press comes 0.03 later, it reaches -0.01, the fish appears and
// the 0.7 second landing begins; the salmon is given on the first press at least 0.7 seconds after
// that one.
void Fishing::Advance() {
    if (!_isFishingStart)
        return;
    const double now = GetEngine().GetTime().time;
    _currentTime -= static_cast<float>(now - lastFishingTime);
    if (!_isFishingComplete) {
        if (_currentTime > 0.0f) {
            // The stamp must move with the subtraction, or the next press would count the same
            // stretch again.
            lastFishingTime = now;
            return;
        }
        SetBody(true, PLAYER_END_FISH_ANIM);
        if (GameObject* fish = _fish.Get())
            fish->SetActive(true);
        _isFishingComplete = true;
        _animationTime = END_FISH_ANIM_TIME;
        // Makes the subtraction below zero on this call, so the landing takes at least one more
        // press.
        lastFishingEndTime = now;
    }
    _animationTime -= static_cast<float>(now - lastFishingEndTime);
    if (_animationTime <= 0.0f) {
        GiveCatch();
        EndFishing();
        return;
    }
    lastFishingEndTime = now;
    lastFishingTime = now;
}

// May be called with no attempt running, as OnRelease and OnDisable do; the visual cleanup is then
// skipped. _currentTime keeps its last value until StartFishing sets it again.
void Fishing::EndFishing() {
    _timeToWarning = 0.0f;
    if (!_isFishingStart)
        return;
    if (FillCrosshair* fill = Fill())
        fill->StopChangeScale();
    if (PlayerController* fps = Controller(true))
        fps->SetCrosshairVisible(false);
    if (GameObject* fish = _fish.Get())
        fish->SetActive(false);
    SetBody(false, PLAYER_IDLE_FISH_ANIM);
    _isFishingStart = false;
    _isFishingComplete = false;
}

void Fishing::Warn(std::string_view term) {
    if (_timeToWarning <= 0.0f) {
        if (UniversalPopUp* popUp = GameInstaller::Link<UniversalPopUp>().Get())
            popUp->SetMessage(Text(term));
        _timeToWarning = WARNING_INTERVAL;
    }
    _timeToWarning -= GetEngine().GetTime().deltaTime;
}

void Fishing::GiveCatch() {
    SoundManager::PlaySound("collect" + std::to_string(GetEngine().GetRandom().Range(1, 5)));
    PlayerAvatar* avatar = Avatar();
    const ItemDefinition* salmon = _salmonItem;
    if (salmon == nullptr && avatar != nullptr)
        salmon = avatar->GetItemFromBase(SALMON_ITEM).item;
    if (avatar != nullptr && salmon != nullptr)
        avatar->AddInventoryItem(salmon, 1.0f, true);
    if (UniversalPopUp* popUp = GameInstaller::Link<UniversalPopUp>().Get())
        popUp->SetMessage(Text(SALMON_TERM) + " +1");
}

// StartFishing passes a fishType of 1, the landing in Advance passes 2, and EndFishing passes 0
// together with a false flag.
void Fishing::SetBody(bool isFishing, float fishType) const {
    const ChangePlayerController* views = GameInstaller::Link<ChangePlayerController>().Get();
    Animator* body = views != nullptr ? views->GetAnimator() : nullptr;
    if (body == nullptr)
        return;
    body->SetBool(PLAYER_FISHING_ANIM, isFishing);
    body->SetFloat(PLAYER_FISHING_TYPE_ANIM, fishType);
}

std::string Fishing::Text(std::string_view term) const {
    return _localization != nullptr ? _localization->Get(term) : std::string(term);
}

PlayerAvatar* Fishing::Avatar() const {
    return GetGameObject().GetComponent<PlayerAvatar>();
}

PlayerController* Fishing::Controller(bool isFirstPerson) const {
    if (isFirstPerson)
        return GetGameObject().GetComponent<FirstPersonController>();
    return GetGameObject().GetComponent<ThirdPersonController>();
}

VoxelWorld* Fishing::World() const {
    return VoxelWorld::Of(&GetGameObject().GetScene());
}

// Goes through the first-person controller whichever view made the press, so a third-person
// attempt uses the same fill.
FillCrosshair* Fishing::Fill() const {
    const PlayerController* fps = Controller(true);
    const GameObject* crosshair = fps != nullptr ? fps->Crosshair.Get() : nullptr;
    return crosshair != nullptr ? crosshair->GetComponentInChildren<FillCrosshair>(true) : nullptr;
}

} // namespace hm
