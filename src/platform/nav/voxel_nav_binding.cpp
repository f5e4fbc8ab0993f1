// Wiring of the voxel world's events to the navigation surface.
#include "platform/nav/voxel_nav_binding.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/nav/nav_world.h"
#include "platform/voxel/types/voxel_coords.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

void VoxelNavBinding::Awake() {
    _world = GetGameObject().GetComponent<VoxelWorld>();
    NavWorld* nav = GetEngine().System<NavWorld>();
    if (!_world || !nav)
        return;
    _link = std::make_unique<VoxelNavLink>(*_world, *nav);
    _world->AddDetailGenerator(*_link);
    VoxelNavLink* link = _link.get();
    _destroyed = Subscription(_world->OnVoxelDestroyed,
                              [link](WorldChunk& chunk, int index, const VoxelKind&) {
                                  link->OnVoxelChanged(VoxelOfChunkIndex(chunk.Coord(), index));
                              });
    // The voxel is not placed yet; marking its chunk is enough, since floors are rebuilt
    // later in the frame, after the placement.
    _placing = Subscription(_world->OnBeforePlace, [link](const VoxelKind&, int, DVec3& position) {
        link->OnVoxelChanged(VoxelPosition(position));
    });
    _loaded = Subscription(_world->OnGameLoaded, [link] { link->BuildAllChunks(); });
}

void VoxelNavBinding::OnDestroy() {
    _destroyed.Reset();
    _placing.Reset();
    _loaded.Reset();
    if (_world && _link)
        _world->RemoveDetailGenerator(*_link);
    _link.reset();
}

} // namespace hm
