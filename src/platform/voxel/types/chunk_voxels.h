// ChunkVoxels: the 4,096 voxel slots of one chunk as a plain buffer, filled by generation on any
// thread and then handed to a WorldChunk on the main thread.
#pragma once

#include <array>
#include <cstdint>

#include "platform/voxel/types/voxel.h"
#include "platform/voxel/types/voxel_coords.h"

namespace hm {

struct ChunkVoxels {
    std::array<Voxel, CHUNK_VOLUME> Voxels{};

    Voxel& At(int index) { return Voxels[static_cast<std::size_t>(index)]; }
    const Voxel& At(int index) const { return Voxels[static_cast<std::size_t>(index)]; }
    Voxel& At(int x, int y, int z) { return At(VoxelIndex(x, y, z)); }
    const Voxel& At(int x, int y, int z) const { return At(VoxelIndex(x, y, z)); }
};

// What generation learnt about a chunk besides its voxels.
struct ChunkGenerationInfo {
    bool IsAboveSurface = false; // no terrain voxel in the chunk or above it in its columns
    bool IsEmpty = true;         // every slot is the empty voxel
};

} // namespace hm
