// RegisterVoxelModelPrefabs: the templates the voxel world instantiates for voxels drawn by a
// model (chests, doors, torches, ...), each a box model of the rig named like the template.
#pragma once

#include "platform/engine/prefab_registry.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"

namespace hm {

// Every distinct ModelTemplate of the kinds and AttachTorchTemplate of the items: "Models/Chest"
// builds an object with a BoxModel of the rig "Chest". A template someone registered already
// is kept, so a richer prefab of the same path wins.
void RegisterVoxelModelPrefabs(PrefabRegistry& prefabs, const VoxelCatalogue& catalogue);

} // namespace hm
