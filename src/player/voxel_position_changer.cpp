// VoxelPositionChanger: the offsets by what is placed and what it is placed on.
#include "player/voxel_position_changer.h"

#include "platform/engine/game_object.h"
#include "platform/voxel/controllers/player_controller.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

// Shifts a voxel's model just before it is placed, according to what the player's crosshair rests
// on. Enabling subscribes ChangePosition to the world's before-place event, and the handler edits
// the position it is given in place. The position stays as it was until the world has initialised,
// and also when no controller is found or the crosshair hits no chunk.
void VoxelPositionChanger::OnEnable() {
    _subscriptions.clear();
    VoxelWorld* world = World();
    if (world == nullptr)
        return;
    _subscriptions.emplace_back(world->OnBeforePlace,
                                [this](const VoxelKind& kind, int rotation, DVec3& position) {
                                    ChangePosition(kind, rotation, position);
                                });
    _subscriptions.emplace_back(world->OnInitialised, [this] { _isLoaded = true; });
    // Enabled after the world started: nothing more to wait for.
    _isLoaded = _isLoaded || world->IsInitialised();
}

void VoxelPositionChanger::ChangePosition(const VoxelKind& voxelDefinition, int rotation,
                                          DVec3& position) const {
    const VoxelWorld* world = World();
    const PlayerController* controller = Controller();
    if (!_isLoaded || world == nullptr || controller == nullptr)
        return;
    const VoxelHit hit = controller->GetCrosshairHit();
    if (hit.chunk == nullptr)
        return;
    // The support is the voxel under the crosshair, not one looked up from `position`, so this
    // relies on the crosshair still resting on it when the event is raised.
    const VoxelReceivedType target = world->KindOf(hit.chunk->At(hit.voxelIndex)).ReceivedType;
    const VoxelReceivedType placed = voxelDefinition.ReceivedType;
    const bool isFurniture =
        placed == VoxelReceivedType::Tables || placed == VoxelReceivedType::Sofas;
    if (isFurniture && target == VoxelReceivedType::Carpets) {
        // A table on a carpet with rotation 0 goes from (10, 5, 10) to (10.5, 4.55, 10.5).
        position.y -= CARPET_OR_TABLE_STEP;
        // The pieces' pivots sit at a corner of their footprint, which turns with them.
        switch (rotation) {
        case 0:
            position.x += 0.5;
            position.z += 0.5;
            break;
        case 1:
        case 2:
            position.x -= 0.5;
            position.z -= 0.5;
            break;
        case 3:
            position.x -= 0.5;
            position.z += 0.5;
            break;
        // Any other rotation keeps the drop but gets no sideways shift.
        default:
            break;
        }
    } else if (placed == VoxelReceivedType::Flowers && target == VoxelReceivedType::Tables) {
        position.y += CARPET_OR_TABLE_STEP;
    } else if (placed == VoxelReceivedType::Flowers && target == VoxelReceivedType::Carpets) {
        position.y -= CARPET_OR_TABLE_STEP;
    }
}

VoxelWorld* VoxelPositionChanger::World() const {
    return VoxelWorld::Of(&GetGameObject().GetScene());
}

// Looked up on each call: the assigned controller wins, even a disabled one; otherwise the first
// enabled one on the player object is used, and null is returned when there is none.
PlayerController* VoxelPositionChanger::Controller() const {
    if (PlayerController* set = _characterController.Get())
        return set;
    const VoxelWorld* world = World();
    const GameObject* player = world != nullptr ? world->PlayerObject.Get() : nullptr;
    if (player == nullptr)
        return nullptr;
    std::vector<PlayerController*> controllers;
    player->GetComponents(controllers);
    for (PlayerController* controller : controllers) {
        if (controller->IsEnabled())
            return controller;
    }
    return nullptr;
}

} // namespace hm
