// WallObject: the record of an object hung on a voxel face, kept in its chunk's WallObjects.
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/voxel/world/voxel_hit.h"

namespace hm {

struct ItemDefinition;

struct WallObject {
    std::string PoolName;
    Ref<GameObject> HungObject;
    int VoxelIndex = -1;
    VoxelHit HitInfo; // the crosshair hit when it was placed
    const ItemDefinition* MyItemDefinition = nullptr;
};

} // namespace hm
