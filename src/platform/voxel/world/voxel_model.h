// VoxelModel: put on the scene object that shows a voxel drawn by a model (chest, table, door,
// torch), so the object's own components know the voxel they belong to.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"

namespace hm {

struct ItemDefinition;
struct VoxelKind;
class WorldChunk;

class VoxelModel : public Component {
public:
    Ref<WorldChunk> Chunk;
    int VoxelIndex = -1;
    IVec3 Voxel{0};
    const VoxelKind* Kind = nullptr;           // the voxel's kind; null for a torch
    const ItemDefinition* TorchItem = nullptr; // the torch item of a light source
    // Where the object stands relative to its cell's minimum corner, after the before-place
    // handlers moved it; saved with the chunk when it is not the default.
    DVec3 Offset{0.0};
};

// A voxel that left the grid and moves under physics until it is made fixed again.
class DynamicVoxel : public Component {
public:
    std::uint16_t Kind = 0;
    int Rotation = 0;
};

} // namespace hm
