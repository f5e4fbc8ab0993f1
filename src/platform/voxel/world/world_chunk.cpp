// WorldChunk: construction and the buffer hand-over.
#include "platform/voxel/world/world_chunk.h"

#include <utility>

namespace hm {

WorldChunk::WorldChunk(ChunkCoord coord) : WorldChunk(coord, std::make_unique<ChunkVoxels>()) {}

WorldChunk::WorldChunk(ChunkCoord coord, std::unique_ptr<ChunkVoxels> voxels)
    : _coord(coord), _voxels(voxels ? std::move(voxels) : std::make_unique<ChunkVoxels>()),
      _data(_voxels->Voxels.data()) {}

WorldChunk::~WorldChunk() = default;

DVec3 WorldChunk::Origin() const {
    const IVec3 o = ChunkOriginVoxel(_coord);
    return {static_cast<double>(o.x), static_cast<double>(o.y), static_cast<double>(o.z)};
}

DVec3 WorldChunk::Position() const {
    return Origin() + DVec3(CHUNK_SIZE / 2.0);
}

void WorldChunk::AdoptVoxels(std::unique_ptr<ChunkVoxels> voxels) {
    _voxels = voxels ? std::move(voxels) : std::make_unique<ChunkVoxels>();
    _data = _voxels->Voxels.data();
    IsDirty = true;
}

std::unique_ptr<ChunkVoxels> WorldChunk::ReleaseVoxels() {
    auto released = std::move(_voxels);
    _voxels = std::make_unique<ChunkVoxels>();
    _data = _voxels->Voxels.data();
    IsDirty = true;
    return released;
}

} // namespace hm
