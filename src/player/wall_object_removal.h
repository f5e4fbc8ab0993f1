// WallObjectRemoval: sits on an object hung on a wall and takes its record off the chunk's
// wall objects when the object goes, so the chunk neither keeps nor drops a ghost of it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/world_chunk.h"

namespace hm {

class WallObjectRemoval : public Component {
public:
    Ref<VoxelWorld> env;
    Ref<WorldChunk> chunk;

    void OnDisable() override { Detach(); }
    void OnDestroy() override { Detach(); }

private:
    void Detach() {
        VoxelWorld* world = env.Get();
        WorldChunk* owner = chunk.Get();
        if (world != nullptr && owner != nullptr)
            world->DetachWallObject(*owner, GetGameObject());
    }
};

} // namespace hm
