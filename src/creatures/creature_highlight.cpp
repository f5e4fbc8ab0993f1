// CreatureHighlight: one ray a frame along the active controller's aim.
#include "creatures/creature_highlight.h"

#include <limits>

#include "creatures/creature_hits.h"
#include "creatures/enemy.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/voxel/controllers/player_controller.h"

namespace hm {

// Lights the creature under the active controller's aim and remembers it in _current between
// frames. Update casts one ray, switches off the previous creature when the target has changed,
// then notifies the new one, which decides by itself whether it is near enough to light up.
// OnDisable switches the last one off, since no further Update would do so.
void CreatureHighlight::Update() {
    Enemy* under = nullptr;
    PhysicsWorld* physics = GetEngine().System<PhysicsWorld>();
    std::vector<PlayerController*> controllers;
    GetGameObject().GetComponents(controllers);
    const PlayerController* active = nullptr;
    // With several enabled controllers the last one in the list wins; with none, no ray is cast
    // and the old highlight goes out.
    for (const PlayerController* controller : controllers) {
        if (controller->IsEnabled())
            active = controller;
    }
    RaycastHit hit;
    if (physics != nullptr && active != nullptr &&
        physics->Raycast(active->AimOrigin(), active->AimDirection(), hit,
                         std::numeric_limits<float>::infinity(), ~LayerBit(PLAYER_LAYER)) &&
        hit.Collider != nullptr)
        under = hit.Collider->GetGameObject().GetComponentInParent<Enemy>();
    Enemy* previous = _current.Get();
    if (previous != nullptr && previous != under)
        previous->OnPointerOver(false);
    // Called every frame while over it: the reach is measured again as the player moves.
    if (under != nullptr && !under->IsDie())
        under->OnPointerOver(true);
    _current = under;
}

void CreatureHighlight::OnDisable() {
    if (Enemy* previous = _current.Get())
        previous->OnPointerOver(false);
    _current = nullptr;
}

} // namespace hm
