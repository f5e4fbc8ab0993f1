// The interaction handler's actions: attack presses and releases, the bow, creature hits, the
// mining rule and the double tap.
#include <cmath>
#include <string>

#include "audio/sound_manager.h"
#include "core/object_pool.h"
#include "items/game_tool.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/controllers/player_controller.h"
#include "platform/voxel/controllers/third_person_controller.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/animation_from_source.h"
#include "player/change_player_controller.h"
#include "player/i_damage_target.h"
#include "player/player_animator_controller.h"
#include "player/player_bars_ui.h"
#include "player/player_events_handler.h"
#include "player/player_hooks.h"

namespace hm {

namespace {
// Turns presses, releases and double taps into what the player does in the world. A press goes
// through ActionPress, which tries the bow first, then a creature in reach, then the block under
// the crosshair. Two flags carry state from press to release: _isAction marks a press in progress
// and _isBowFireActive a drawn bow, and Release clears both. Creatures, doors and placed objects
// are all found through ObjectInReach. OnVoxelDamaged stands apart: it only adjusts the damage of
// a hit on a voxel.
constexpr std::string_view IS_FIRE = "IsFire";
constexpr std::string_view HIT_RANGE = "hitRange";
constexpr std::string_view HIT_DAMAGE = "hitDamage";
constexpr std::string_view CATCH_SALMON = "CatchSalmon";
constexpr std::string_view RAW_MEAT = "RawMeat";
// The third-person body faces away from the camera while it aims the bow.
constexpr float BOW_BODY_YAW_OFFSET = 155.0f;
constexpr float SPAWN_HEIGHT = 0.5f;

// Looks on the object itself and then on each parent in turn, so the nearest match wins and a
// collider on a child part still leads to the behaviour above it. Components already marked
// destroyed are passed over.
template <class T>
T* OnObjectOrParents(GameObject& go) {
    for (Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent())
        for (auto& component : t->GetGameObject().Components())
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed())
                return typed;
    return nullptr;
}
} // namespace

bool PlayerEventsHandler::IsEdible(const ItemDefinition& item) {
    return item.ActionCategory == ActionType::Eat ||
           (item.ActionCategory == ActionType::CanCooking && item.name == CATCH_SALMON) ||
           item.name == RAW_MEAT;
}

// Scales the summed damage of player and arrow by the draw power. With 3 own and 2 for the arrow,
// full power gives 5 and half power gives 2.5, which lround takes to 3. A missing arrow definition
// counts as 1.
int PlayerEventsHandler::BowDamage() const {
    const PlayerAvatar* player = _player.Get();
    const int own = player != nullptr ? player->hitDamage : 0;
    const int arrow = _arrowDef != nullptr ? _arrowDef->GetPropertyValue<int>(HIT_DAMAGE, 1) : 1;
    return static_cast<int>(
        std::lround(_firePower * static_cast<float>(own + arrow) / MAX_FIRE_POWER));
}

// ---- pressing and releasing the action button ----

void PlayerEventsHandler::OnHitBlockActionFPS() {
    ActionPress();
}

// The turn comes before the press, so the call that draws the bow still turns towards the aim
// point. Later calls with the bow drawn use the camera branch, and ActionPress then returns at
// once.
void PlayerEventsHandler::OnHitBlockActionTPS() {
    TurnThirdPersonBody();
    ActionPress();
}

void PlayerEventsHandler::ActionPress() {
    const PlayerAvatar* player = _player.Get();
    if (player == nullptr || _isBowFireActive)
        return;
    const ItemStack selected = player->GetSelectedItem();
    if (selected.item != nullptr && selected.item->ActionCategory == ActionType::Fishing)
        return;
    // Only a call that starts a press tries the bow, so changing to a bow while _isAction is set
    // does not draw it.
    if (!_isAction) {
        _isAction = true;
        if (TryToDrawBow()) {
            _firePower = MAX_FIRE_POWER;
            return;
        }
    }
    if (TryFindAndAttackEnemy())
        return;
    const PlayerController* controller = ActiveController();
    if (controller == nullptr || !controller->GetCrosshairHit().IsHit()) {
        // Nothing to hit: the swing is stopped, but _isAction stays set, so the release is still
        // handled.
        if (PlayerAnimatorController* animation = Animation())
            animation->OnMouseButtonUp();
        return;
    }
    StartAttackAnimation();
    PlayAttackSound();
}

// Turns the body about the vertical axis only, keeping its pitch and roll. The angle runs from +z
// towards +x: a target straight along +x gives 90 degrees, and with the bow drawn 90 - 155 = -65.
void PlayerEventsHandler::TurnThirdPersonBody() {
    ThirdPersonController* tps = _controllerTPS.Get();
    if (tps == nullptr)
        return;
    Transform& body = GetTransform();
    const Vec3 euler = body.EulerAngles();
    Vec3 target;
    if (_isBowFireActive) {
        const ChangePlayerController* changer = _changePlayer.Get();
        const GameObject* camera = changer != nullptr ? changer->GetMainCamera() : nullptr;
        if (camera == nullptr)
            return;
        target = camera->GetTransform().Position();
    } else {
        target = tps->AimOrigin() + tps->AimDirection() * tps->ReachDistance;
    }
    const Vec3 to = target - body.Position();
    // A target directly above or below has no horizontal direction, so the yaw would come from
    // rounding noise.
    if (std::abs(to.x) + std::abs(to.z) < 1e-5f)
        return;
    float yaw = glm::degrees(std::atan2(to.x, to.z));
    if (_isBowFireActive)
        yaw -= BOW_BODY_YAW_OFFSET;
    body.SetEulerAngles({euler.x, yaw, euler.z});
}

// Returns true when the bow took the press, which keeps ActionPress from also striking. Having no
// arrows does not prevent this: only the draw animation is left out, and ShootArrow later finds
// nothing to shoot.
bool PlayerEventsHandler::TryToDrawBow() {
    PlayerAvatar* player = _player.Get();
    if (player == nullptr)
        return false;
    const ItemStack selected = player->GetSelectedItem();
    if (selected.item == nullptr || selected.item->WeaponType != WeaponCategory::Bow)
        return false;
    // This call also fills _arrowDef, which ShootArrow and BowDamage read directly without looking
    // it up.
    const ItemDefinition* arrow = ArrowDefinition();
    Animator* animator = ItemAnimator();
    if (animator == nullptr)
        return false;
    if (arrow != nullptr && player->GetItemQuantity(arrow) > 0.0f) {
        if (AnimationFromSource* idle = _animSource.Get())
            idle->Stop();
        if (PlayerAnimatorController* animation = Animation())
            animation->OnBowPrepareFire(static_cast<int>(player->itemAnimateType),
                                        ANIM_COEF / player->hitDelay);
        animator->SetBool(IS_FIRE, true);
    }
    if (ChangePlayerController* changer = _changePlayer.Get())
        changer->ChangeCrossairEnabledStatus(false);
    OnChangeBowFireStatus.Raise(true);
    _isBowFireActive = true;
    return true;
}

const ItemDefinition* PlayerEventsHandler::ArrowDefinition() {
    if (_arrowDef == nullptr && IsItemHeld())
        if (const PlayerAvatar* player = _player.Get(); player != nullptr && player->Catalogue())
            _arrowDef = player->Catalogue()->FindItem(ARROW_ITEM);
    return _arrowDef;
}

void PlayerEventsHandler::StartAttackAnimation() {
    const PlayerAvatar* player = _player.Get();
    PlayerAnimatorController* animation = Animation();
    if (player == nullptr || animation == nullptr)
        return;
    // The speed is inverse to the hit delay: half the delay gives a swing twice as fast.
    const float speed = ANIM_COEF / player->hitDelay;
    animation->OnSetAttackAnimation(static_cast<int>(player->itemAnimateType),
                                    static_cast<int>(player->bareHandsItemAnimateType),
                                    IsItemHeld(), speed);
    animation->FirtPersonItemAnimationOnAttack(FirstPersonItemAnimator.Get(), speed);
}

void PlayerEventsHandler::OnMouseButtonUpFPS() {
    if (IsFirstPerson())
        Release();
}

void PlayerEventsHandler::OnMouseButtonUpTPS() {
    if (!IsFirstPerson())
        Release();
}

// Does nothing without a press in progress, so a second release cannot shoot again. A drawn bow
// shoots here, not on the press.
void PlayerEventsHandler::Release() {
    const PlayerAvatar* player = _player.Get();
    if (player == nullptr)
        return;
    const ItemStack selected = player->GetSelectedItem();
    if (selected.item != nullptr && selected.item->ActionCategory == ActionType::Fishing)
        return;
    if (!_isAction)
        return;
    _isAction = false;
    PlayerAnimatorController* animation = Animation();
    if (animation != nullptr) {
        animation->OnMouseButtonUp();
        animation->FirtPersonItemAnimationOnAttackEnd(FirstPersonItemAnimator.Get());
    }
    if (!_isBowFireActive)
        return;
    PlaySoundVariant("bowshot", 3);
    if (Animator* animator = ItemAnimator())
        animator->SetBool(IS_FIRE, false);
    // The shot must go out before the power is cleared below: BowDamage multiplies by _firePower
    // and would give 0.
    ShootArrow();
    if (IsFirstPerson() && animation != nullptr)
        animation->OnIdle();
    OnChangeBowFireStatus.Raise(false);
    _isBowFireActive = false;
    _firePower = 0.0f;
    if (!_animSource.IsEmpty())
        StartRoutine(IdleCheckLater());
}

// An arrow is needed even in creative mode, but its count changes only outside it. The two ranges
// are added: a player range of 3 and an arrow with no hitRange of its own give 3 + 1 = 4.
void PlayerEventsHandler::ShootArrow() {
    PlayerAvatar* player = _player.Get();
    const ItemDefinition* arrow = _arrowDef;
    if (player == nullptr || !IsItemHeld() || arrow == nullptr ||
        !(player->GetItemQuantity(arrow) > 0.0f))
        return;
    if (!IsCreative())
        player->ChangeItemCountInInventory(arrow);
    // The arrow's flight is its own component's: it takes what the shot needs from here.
    OnShootArrow.Raise(BowDamage(), player->hitDelay,
                       player->hitRange + arrow->GetPropertyValue<float>(HIT_RANGE, 1.0f),
                       _firePower);
}

Routine PlayerEventsHandler::IdleCheckLater() {
    co_await WaitSeconds{IDLE_CHECK_SECONDS};
    if (AnimationFromSource* idle = _animSource.Get())
        idle->Play();
}

// ---- creatures ----

GameObject* PlayerEventsHandler::ObjectInReach() const {
    const PlayerController* controller = ActiveController();
    PhysicsWorld* physics = GetEngine().System<PhysicsWorld>();
    const PlayerAvatar* player = _player.Get();
    if (controller == nullptr || physics == nullptr || player == nullptr)
        return nullptr;
    RaycastHit hit;
    if (!physics->Raycast(controller->AimOrigin(), controller->AimDirection(), hit,
                          std::numeric_limits<float>::infinity(), RAY_MASK) ||
        hit.Collider == nullptr)
        return nullptr;
    GameObject& object = hit.Collider->GetGameObject();
    // Measured from this object to the hit object's own position, not to the point the ray struck.
    // The limit is exclusive: with a hitRange of 3, an object exactly 3 away is out of reach.
    const float distance =
        glm::length(object.GetTransform().Position() - GetTransform().Position());
    return distance < player->hitRange ? &object : nullptr;
}

// The tag must be on the object the ray hit, while the damage target may sit on one of its
// parents.
IDamageTarget* PlayerEventsHandler::EnemyInReach() const {
    GameObject* object = ObjectInReach();
    if (object == nullptr || !object->CompareTag(ENEMY_TAG))
        return nullptr;
    return OnObjectOrParents<IDamageTarget>(*object);
}

bool PlayerEventsHandler::TryFindAndAttackEnemy() {
    IDamageTarget* enemy = EnemyInReach();
    const PlayerAvatar* player = _player.Get();
    if (enemy == nullptr || player == nullptr)
        return false;
    PlayAttackSound();
    StartAttackAnimation();
    enemy->SetDamage(player->hitDamage, player->hitDelay);
    // During a press the release ends the swing; a killing blow outside one ends it by timer after
    // one hit delay.
    if (enemy->IsDead() && !_isAction)
        StartRoutine(AttackOffLater(player->hitDelay));
    return true;
}

Routine PlayerEventsHandler::AttackOffLater(float seconds) {
    co_await WaitSeconds{seconds};
    if (PlayerAnimatorController* animation = Animation())
        animation->OnMouseButtonUp();
}

void PlayerEventsHandler::AttackEnemy() {
    TryFindAndAttackEnemy();
    if (!IsFirstPerson()) {
        _isAction = false;
        if (const PlayerAvatar* player = _player.Get())
            StartRoutine(AttackOffLater(player->hitDelay));
    }
}

// ---- the mining rule ----

void PlayerEventsHandler::OnVoxelDamaged(WorldChunk& chunk, int voxelIndex, int& damage) {
    // The damage is changed through the reference. In creative mode a real hit becomes MAX_DAMAGE,
    // while 0 stays 0.
    if (IsCreative()) {
        if (damage != 0)
            damage = MAX_DAMAGE;
        return;
    }
    const PlayerAvatar* player = _player.Get();
    const VoxelWorld* world = _env.Get();
    if (player == nullptr || world == nullptr || voxelIndex < 0)
        return;
    const VoxelKind& kind = world->KindOf(chunk.At(voxelIndex));
    if (kind.Group == ToolGroup::None || !player->IsGroupAreSame(kind.Group))
        return;
    // With SpecialDamage holding 1, 2, 4, index 2 makes the damage 4, while index 3 or a negative
    // one changes nothing.
    const int i = player->GetNewDamageIndex();
    // A kind that lists no entry for this tool keeps the tool's own damage.
    if (i >= 0 && static_cast<std::size_t>(i) < kind.SpecialDamage.size())
        damage = kind.SpecialDamage[static_cast<std::size_t>(i)];
}

// ---- the double tap ----

void PlayerEventsHandler::OnDoubleTap() {
    // Each attempt checks its own conditions and none stops the next, so one double tap can do
    // several of them.
    TryOpenDoor();
    TryEat();
    TrySpawn();
    TryUsePlacedObject();
}

void PlayerEventsHandler::TryOpenDoor() {
    if (GameObject* object = ObjectInReach())
        if (IDoor* door = OnObjectOrParents<IDoor>(*object))
            door->Action();
}

void PlayerEventsHandler::TryEat() {
    PlayerAvatar* player = _player.Get();
    if (player == nullptr)
        return;
    const ItemStack selected = player->GetSelectedItem();
    if (selected.item == nullptr || !(selected.quantity > 0.0f) || !IsEdible(*selected.item))
        return;
    PlaySoundVariant("eat", 2);
    PlayerBarsUI* bars = _barsUI.Get();
    // The bars are set from the avatar's values after each change, not from the item's amounts, so
    // they show what the avatar holds.
    player->ChangeHungry(selected.item->AddHungry);
    if (bars != nullptr)
        bars->SetHungry(player->GetCurrentHungry());
    player->ChangeHealth(selected.item->AddHealth);
    if (bars != nullptr)
        bars->SetHealth(player->GetLife());
    player->ConsumeItemCustom();
}

void PlayerEventsHandler::TrySpawn() {
    PlayerAvatar* player = _player.Get();
    if (player == nullptr)
        return;
    const ItemStack selected = player->GetSelectedItem();
    if (selected.item == nullptr || selected.item->ActionCategory != ActionType::MobeSpawner)
        return;
    PlayerAnimatorController* animation = Animation();
    if (animation != nullptr)
        animation->FirtPersonItemAnimationOnAttack(FirstPersonItemAnimator.Get(), 0.0f);
    const PlayerController* controller = ActiveController();
    VoxelWorld* world = _env.Get();
    if (controller == nullptr || world == nullptr || !controller->IsCrosshairOnBlock() ||
        ObjectPool::instance == nullptr)
        return;
    GameObject* creature = ObjectPool::instance->TakeFromPool(selected.item->MobIdInPool);
    if (creature == nullptr)
        return;
    const IVec3 voxel = controller->GetCrosshairHit().voxel;
    // Centre of the cell across, and its top in height: voxel (3, 10, -2) gives (3.5, 11.0, -1.5).
    const DVec3 at{voxel.x + 0.5, voxel.y + 0.5 + SPAWN_HEIGHT, voxel.z + 0.5};
    const Vec3 scene = world->ToScenePosition(at);
    if (NavAgent* agent = creature->GetComponent<NavAgent>())
        agent->Warp(scene);
    else
        creature->GetTransform().SetPosition(scene);
    // The creature belongs to the chunk it stands in, so it is saved and unloaded with it.
    if (WorldChunk* chunk = world->GetChunk(at)) {
        if (!chunk->Mobs)
            chunk->Mobs.emplace();
        for (auto& component : creature->Components())
            if (!component->IsDestroyed()) {
                // One live component is enough to stand for the creature; going on would list the
                // same creature once per component.
                chunk->Mobs->emplace_back(*component);
                break;
            }
    }
    // Reached only once a creature has been taken and placed, so a failed spawn costs no item.
    player->ConsumeItemCustom();
    StartRoutine(SpawnAnimationEndLater());
}

Routine PlayerEventsHandler::SpawnAnimationEndLater() {
    co_await WaitSeconds{SPAWN_ANIMATION_SECONDS};
    if (PlayerAnimatorController* animation = Animation())
        animation->FirtPersonItemAnimationOnAttackEnd(FirstPersonItemAnimator.Get());
}

// The direct parent is asked before the object itself, so hitting a child part works the tool it
// belongs to. Parents further up are not searched, unlike for doors.
void PlayerEventsHandler::TryUsePlacedObject() {
    GameObject* object = ObjectInReach();
    if (object == nullptr)
        return;
    GameTool* tool = nullptr;
    if (Transform* parent = object->GetTransform().Parent())
        tool = parent->GetGameObject().GetComponent<GameTool>();
    if (tool == nullptr)
        tool = object->GetComponent<GameTool>();
    if (tool != nullptr)
        tool->Action();
}

} // namespace hm
