// PlacedObjectUse: one physics ray along the crosshair and the object it meets first.
#include "player/placed_object_use.h"

#include "items/game_tool.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/controllers/third_person_controller.h"
#include "player/door.h"

namespace hm {

// Lets a double tap open a door or use a placed object. When ListenToControllers is set, either
// controller's tap event runs TryOpenDoor and then TryUsePlacedObject; each asks ColliderInReach
// for its target anew and acts only if the component it needs is there. The ray comes from
// whichever controller is enabled, so both views share this path.
void PlacedObjectUse::OnEnable() {
    _subscriptions.clear();
    if (!ListenToControllers)
        return;
    if (auto* fps = GetGameObject().GetComponent<FirstPersonController>())
        _subscriptions.emplace_back(fps->OnDoubleTap, [this] { OnDoubleTap(); });
    if (auto* tps = GetGameObject().GetComponent<ThirdPersonController>())
        _subscriptions.emplace_back(tps->OnDoubleTap, [this] { OnDoubleTap(); });
}

void PlacedObjectUse::OnDoubleTap() {
    // Both run: a door is not a placed object, and neither blocks the other.
    TryOpenDoor();
    TryUsePlacedObject();
}

bool PlacedObjectUse::TryOpenDoor() {
    Collider* collider = ColliderInReach();
    Door* door = collider != nullptr ? collider->GetGameObject().GetComponent<Door>() : nullptr;
    if (door == nullptr)
        return false;
    door->Action();
    return true;
}

bool PlacedObjectUse::TryUsePlacedObject() {
    Collider* collider = ColliderInReach();
    if (collider == nullptr)
        return false;
    const GameObject& object = collider->GetGameObject();
    const Transform* parent = object.GetTransform().Parent();
    // The parent's tool wins over one on the collider's own object, which covers models whose
    // collider sits on a child.
    GameTool* tool = parent != nullptr ? parent->GetGameObject().GetComponent<GameTool>() : nullptr;
    if (tool == nullptr)
        tool = object.GetComponent<GameTool>();
    if (tool == nullptr)
        return false;
    tool->Action();
    return true;
}

// Walks the hits in the order RaycastAll gives them, so it relies on nearest first. The first hit
// that is not the player's own settles the result, and nothing behind it is tried.
Collider* PlacedObjectUse::ColliderInReach() const {
    const PlayerController* controller = ActiveController();
    const PlayerAvatar* avatar = GetGameObject().GetComponent<PlayerAvatar>();
    PhysicsWorld* physics = GetEngine().System<PhysicsWorld>();
    if (controller == nullptr || avatar == nullptr || physics == nullptr)
        return nullptr;
    std::vector<RaycastHit> hits;
    physics->RaycastAll(controller->AimOrigin(), controller->AimDirection(), hits);
    for (const RaycastHit& hit : hits) {
        // Terrain blocks the tap, so nothing can be used through a wall.
        if (hit.IsVoxel)
            return nullptr;
        Collider* collider = hit.Collider;
        // The player's own shapes and what it holds are not what it taps.
        if (collider->GetTransform().IsChildOf(GetTransform()))
            continue;
        // Measured between the two objects' positions, not to the point hit. With a hitRange of 5,
        // an object 4.9 away is returned and one exactly 5 away is not.
        const float distance =
            glm::length(collider->GetTransform().Position() - GetTransform().Position());
        return distance < avatar->hitRange ? collider : nullptr;
    }
    return nullptr;
}

PlayerController* PlacedObjectUse::ActiveController() const {
    std::vector<PlayerController*> controllers;
    GetGameObject().GetComponents(controllers);
    for (PlayerController* controller : controllers) {
        // The first enabled controller is taken as the one in use; with none enabled,
        // ColliderInReach finds nothing.
        if (controller->IsEnabled())
            return controller;
    }
    return nullptr;
}

} // namespace hm
