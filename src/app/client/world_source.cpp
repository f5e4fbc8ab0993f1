// The scene's world as the client shows it: visible distance and a bare player kept with the
// viewer.
#include "app/client/world_source.h"

#include "app/client/player_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

VoxelWorld* WorldSource::World() {
    return VoxelWorld::Of(_engine->ActiveScene());
}

void WorldSource::Follow(const DVec3& viewer) {
    VoxelWorld* world = World();
    if (world == nullptr)
        return;
    // A controlled player moves itself; only a bare one is carried along under the viewer.
    if (ActivePlayerController(*world) != nullptr)
        return;
    if (GameObject* player = world->PlayerObject.Get())
        player->GetTransform().SetPosition(
            world->ToScenePosition(viewer - DVec3(0.0, EYE_HEIGHT, 0.0)));
}

DVec3 WorldSource::StartPosition() {
    VoxelWorld* world = World();
    if (world == nullptr)
        return {0.5, 80.0, 0.5};
    if (GameObject* player = world->PlayerObject.Get())
        return world->ToWorldPosition(player->GetTransform().Position()) +
               DVec3(0.0, EYE_HEIGHT, 0.0);
    return {0.5, world->GetTerrainHeight(0, 0, true) + EYE_HEIGHT, 0.5};
}

} // namespace hm
