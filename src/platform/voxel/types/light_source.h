// LightSource: a torch-like light placed in a chunk (by an item) at one voxel.
#pragma once

#include <cstdint>

namespace hm {

struct ItemDefinition;

struct LightSource {
    int VoxelIndex = -1;
    std::uint8_t Level = 0;
    const ItemDefinition* Item = nullptr; // the torch item, which the world file names
};

} // namespace hm
