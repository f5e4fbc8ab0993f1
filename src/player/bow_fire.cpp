// BowFire: the bow's draw, release and shot, and the arrow's launch values.
#include "player/bow_fire.h"

#include <cmath>
#include <string>

#include "audio/sound_manager.h"
#include "core/object_pool.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/controllers/third_person_controller.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/arrow.h"
#include "player/arrow_target_handler.h"
#include "player/player_events_handler.h"

namespace hm {

// At full power the result is the plain sum: 30 * (5 + 3) / 30 = 8. At half power 15 * (4 + 3) /
// 30 = 3.5, which lround takes away from zero to 4.
int BowFire::BowDamage(float firePower, int hitDamage, int arrowDamage) {
    return static_cast<int>(
        std::lround(firePower * static_cast<float>(hitDamage + arrowDamage) / MAX_FIRE_POWER));
}

void BowFire::OnEnable() {
    // Old subscriptions go first, so enabling twice cannot make one press or shot act twice.
    _subscriptions.clear();
    // The bow has one source of orders at a time. Following the handler and the controllers
    // together would let one release launch two arrows.
    if (!ListenToControllers) {
        FollowHandler();
        return;
    }
    if (auto* fps = GetGameObject().GetComponent<FirstPersonController>()) {
        _subscriptions.emplace_back(fps->OnHitBlockAction, [this] { OnPress(true); });
        _subscriptions.emplace_back(fps->OnMouseButtonUp, [this] { OnRelease(true); });
    }
    if (auto* tps = GetGameObject().GetComponent<ThirdPersonController>()) {
        _subscriptions.emplace_back(tps->OnHitBlockAction, [this] { OnPress(false); });
        _subscriptions.emplace_back(tps->OnMouseButtonUp, [this] { OnRelease(false); });
    }
}

// Here the handler has already decided the shot and its values, so its events lead straight to
// ShowDrawn and LaunchArrow, past the checks for bow and arrows and the use of an arrow item.
void BowFire::FollowHandler() {
    PlayerEventsHandler* handler = GetGameObject().GetComponent<PlayerEventsHandler>();
    if (handler == nullptr)
        return;
    _subscriptions.emplace_back(handler->OnChangeBowFireStatus,
                                [this](bool isDrawn) { ShowDrawn(isDrawn); });
    _subscriptions.emplace_back(handler->OnShootArrow,
                                [this](int damage, float hitDelay, float range, float power) {
                                    LaunchArrow(damage, hitDelay, range, power);
                                });
}

// Mirrors a draw decided elsewhere: it sets the same state as TryDrawBow and ReleaseBow and passes
// the event on, but neither plays the sound nor shoots.
void BowFire::ShowDrawn(bool isDrawn) {
    _isBowFireActive = isDrawn;
    _firePower = isDrawn ? MAX_FIRE_POWER : 0.0f;
    if (ArrowTargetHandler* marker = _arrowHandler.Get()) {
        if (isDrawn)
            marker->OnTarget();
        else
            marker->OffTarget();
    }
    OnChangeBowFireStatus.Raise(isDrawn);
}

void BowFire::OnDisable() {
    // Dropping the subscriptions first keeps controller and handler events from reaching a
    // disabled bow.
    _subscriptions.clear();
    // A bow left drawn would keep the marker up and the touch controls in their bow state.
    if (_isBowFireActive) {
        // The draw is cancelled without a shot. Listeners still get their false, so each true they
        // were given is followed by an end.
        _isBowFireActive = false;
        _firePower = 0.0f;
        if (ArrowTargetHandler* marker = _arrowHandler.Get())
            marker->OffTarget();
        OnChangeBowFireStatus.Raise(false);
    }
    _isAction = false;
}

void BowFire::OnPress(bool isFirstPerson) {
    // The held button repeats its press; only the first one of a hold draws.
    if (!IsViewActive(isFirstPerson) || _isBowFireActive || _isAction)
        return;
    // Set even if the draw then fails, so a button held with another item selected does not draw
    // when a bow is selected later; it must be released and pressed again.
    _isAction = true;
    TryDrawBow();
}

// A release counts if its press was accepted, and from the controller in use. ReleaseBow does its
// own check for a bow that was not drawn.
void BowFire::OnRelease(bool isFirstPerson) {
    if (!IsViewActive(isFirstPerson) || !_isAction)
        return;
    _isAction = false;
    ReleaseBow();
}

// Both controllers sit on the same object, so an event is matched to the enabled one. Any enabled
// controller that is not a FirstPersonController counts as third person; with none enabled both
// views are inactive.
bool BowFire::IsViewActive(bool isFirstPerson) const {
    const PlayerController* active = ActiveController();
    return active != nullptr &&
           (dynamic_cast<const FirstPersonController*>(active) != nullptr) == isFirstPerson;
}

bool BowFire::TryDrawBow() {
    PlayerAvatar* avatar = Avatar();
    if (avatar == nullptr || _isBowFireActive)
        return false;
    const ItemStack selected = avatar->GetSelectedItem();
    if (selected.item == nullptr || selected.item->WeaponType != WeaponCategory::Bow)
        return false;
    // Called to fill the cached arrow item ahead of the shot. A null result does not stop the
    // draw.
    ArrowDefinition();
    SetCrosshairShown(false);
    if (ArrowTargetHandler* marker = _arrowHandler.Get())
        marker->OnTarget();
    _isBowFireActive = true;
    _firePower = MAX_FIRE_POWER;
    OnChangeBowFireStatus.Raise(true);
    return true;
}

void BowFire::ReleaseBow() {
    if (!_isBowFireActive)
        return;
    SoundManager::PlaySound("bowshot" + std::to_string(GetEngine().GetRandom().Range(1, 4)));
    // The shot must come before the power is zeroed, since ShootArrow reads _firePower for both
    // damage and launch speed. Its result is not needed: the bow is lowered whether or not an
    // arrow flew.
    ShootArrow();
    _isBowFireActive = false;
    _firePower = 0.0f;
    if (ArrowTargetHandler* marker = _arrowHandler.Get())
        marker->OffTarget();
    SetCrosshairShown(true);
    OnChangeBowFireStatus.Raise(false);
}

// Checks everything that can refuse the shot before an arrow leaves the pool, and uses up the item
// after a successful launch, outside creative mode.
Arrow* BowFire::ShootArrow() {
    PlayerAvatar* avatar = Avatar();
    const ItemDefinition* arrowItem = ArrowDefinition();
    if (avatar == nullptr || arrowItem == nullptr || !(avatar->GetItemQuantity(arrowItem) > 0.0f))
        return nullptr;
    // The selection is tested again because it can change between draw and release.
    const ItemStack selected = avatar->GetSelectedItem();
    if (selected.item == nullptr || selected.item->WeaponType != WeaponCategory::Bow)
        return nullptr;
    // An arrow item without these properties counts as 1 damage and 1 range. The range is added to
    // the holder's own: 20 and 5 give 25.
    int arrowDamage = 1;
    arrowItem->GetPropertyValue("hitDamage", arrowDamage, 1);
    float arrowRange = 1.0f;
    arrowItem->GetPropertyValue("hitRange", arrowRange, 1.0f);
    Arrow* arrow = LaunchArrow(BowDamage(_firePower, avatar->hitDamage, arrowDamage),
                               avatar->hitDelay, avatar->hitRange + arrowRange, _firePower);
    // An empty pool shoots nothing, and then uses up no arrow either.
    if (arrow != nullptr && avatar->Mode != GameMode::CreativeMode)
        avatar->ChangeItemCountInInventory(arrowItem);
    return arrow;
}

// The common end of both ways to shoot: ShootArrow and the handler's event. It leaves the
// inventory alone, and the final false marks the arrow as the player's, so it looks for creatures
// to hurt.
Arrow* BowFire::LaunchArrow(int damage, float hitDelay, float range, float firePower) {
    ObjectPool* pool = ObjectPool::instance;
    GameObject* object =
        pool != nullptr ? pool->TakeFromPool(Arrow::NAME_ARROW_IN_POOL, GetTransform().Parent())
                        : nullptr;
    Arrow* arrow = object != nullptr ? object->GetComponent<Arrow>() : nullptr;
    if (arrow == nullptr) {
        // An object that came without an Arrow goes back to the pool, otherwise it would stay
        // taken and unused.
        if (object != nullptr)
            pool->ReturnToPool(Arrow::NAME_ARROW_IN_POOL, object);
        return nullptr;
    }
    // Without an enabled controller, the direction and starting point come from this object's own
    // transform.
    const PlayerController* controller = ActiveController();
    const Vec3 direction =
        controller != nullptr ? controller->AimDirection() : GetTransform().Forward();
    // The character object stands on its feet; the shot leaves from about the eye.
    const Vec3 centre =
        controller != nullptr ? controller->CharacterCenter() : GetTransform().Position();
    // The position must be set before ActivateArrow, which records it as the start of the flight.
    // Set afterwards, the range would be measured from wherever the pooled object last lay.
    object->GetTransform().SetPosition(centre + ARROW_LAUNCH_OFFSET);
    arrow->ActivateArrow(damage, hitDelay, range, firePower, direction, false);
    return arrow;
}

// Searches the catalogue once and keeps the first match. A failed search is not remembered, so a
// call made before the catalogue exists does no harm to later ones.
const ItemDefinition* BowFire::ArrowDefinition() {
    if (_arrowDef != nullptr)
        return _arrowDef;
    const PlayerAvatar* avatar = Avatar();
    const VoxelCatalogue* catalogue = avatar != nullptr ? avatar->Catalogue() : nullptr;
    if (catalogue == nullptr)
        return nullptr;
    for (const ItemStack& stack : catalogue->Items()) {
        if (stack.item != nullptr && stack.item->title == Arrow::ARROW_ITEM_TITLE) {
            _arrowDef = stack.item;
            break;
        }
    }
    return _arrowDef;
}

PlayerAvatar* BowFire::Avatar() const {
    return GetGameObject().GetComponent<PlayerAvatar>();
}

// Looked up afresh on each call, so a change of view takes effect at once. If several controllers
// are enabled, the first in component order is used.
PlayerController* BowFire::ActiveController() const {
    std::vector<PlayerController*> controllers;
    GetGameObject().GetComponents(controllers);
    for (PlayerController* controller : controllers) {
        if (controller->IsEnabled())
            return controller;
    }
    return nullptr;
}

void BowFire::SetCrosshairShown(bool isShown) const {
    if (PlayerController* controller = ActiveController())
        controller->SetCrosshairVisible(isShown);
}

} // namespace hm
