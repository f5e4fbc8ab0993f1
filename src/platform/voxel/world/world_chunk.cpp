// WorldChunk: construction and handing slots over as records.
#include "platform/voxel/world/world_chunk.h"

#include <utility>

namespace hm {

// Converts between whole-chunk records and the chunk's own storage, and works out world positions
// from the chunk coordinate. Replacing or releasing all slots marks the chunk dirty but not
// modified, so a caller that wants the change saved has to mark that itself.
WorldChunk::WorldChunk(ChunkCoord coord) : _coord(coord) {}

WorldChunk::WorldChunk(ChunkCoord coord, std::unique_ptr<ChunkVoxels> voxels) : _coord(coord) {
    if (voxels)
        _storage.Assign(*voxels);
}

WorldChunk::WorldChunk(ChunkCoord coord, ChunkStorage storage)
    : _coord(coord), _storage(std::move(storage)) {}

WorldChunk::~WorldChunk() = default;

DVec3 WorldChunk::Origin() const {
    const IVec3 o = ChunkOriginVoxel(_coord);
    return {static_cast<double>(o.x), static_cast<double>(o.y), static_cast<double>(o.z)};
}

DVec3 WorldChunk::Position() const {
    // With 16 voxels per side, an origin of (16, 0, -16) gives (24, 8, -8).
    return Origin() + DVec3(CHUNK_SIZE / 2.0);
}

std::unique_ptr<ChunkVoxels> WorldChunk::CopyVoxels() const {
    auto voxels = std::make_unique<ChunkVoxels>();
    _storage.CopyTo(*voxels);
    return voxels;
}

// A null pointer empties the chunk.
void WorldChunk::AdoptVoxels(std::unique_ptr<ChunkVoxels> voxels) {
    if (voxels)
        _storage.Assign(*voxels);
    else
        _storage.Clear();
    IsDirty = true;
}

std::unique_ptr<ChunkVoxels> WorldChunk::ReleaseVoxels() {
    auto released = CopyVoxels();
    _storage.Clear();
    IsDirty = true;
    return released;
}

} // namespace hm
