// The player's pose section of the state dump.
#include "app/player_pose_dump.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/voxel/controllers/player_controller.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

// Reports where the player stands, converted from scene to world coordinates, and whether its
// controller still waits for terrain; without a world or a player the result is null.
nlohmann::ordered_json PlayerPoseDump(const Engine& engine) {
    const VoxelWorld* world = VoxelWorld::Of(engine.ActiveScene());
    const GameObject* player = world != nullptr ? world->PlayerObject.Get() : nullptr;
    if (player == nullptr)
        return nullptr;
    const DVec3 at = world->ToWorldPosition(player->GetTransform().Position());
    bool isWaiting = false;
    // Visits the components one by one and ORs the answers, so one waiting controller is enough;
    // with no PlayerController the result stays false.
    player->ForEachComponent([&isWaiting](Component& component) {
        if (const auto* controller = dynamic_cast<const PlayerController*>(&component))
            isWaiting = isWaiting || controller->IsWaitingForTerrain();
    });
    return {{"position", {at.x, at.y, at.z}}, {"isWaitingForTerrain", isWaiting}};
}

} // namespace hm
