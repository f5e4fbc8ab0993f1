// VoxelNavLink: chunk and voxel notifications turned into nav surface builds.
#include "platform/nav/voxel_nav_link.h"

#include "platform/nav/nav_world.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/world_chunk.h"

namespace hm {

namespace {

// Turns voxel chunk and voxel events into calls on the NavWorld. Construction installs the link's
// own source and joins the detail generators, so a generated chunk arrives through AddDetail and
// is built at once, while a voxel edit only marks its cell dirty.
NavChunkCoord ToNav(ChunkCoord c) {
    return {c.x, c.y, c.z};
}

} // namespace

VoxelNavLink::VoxelNavLink(VoxelWorld& voxels, NavWorld& nav)
    : _voxels(&voxels), _nav(&nav), _source(voxels) {
    _nav->SetSource(&_source);
    voxels.AddDetailGenerator(*this);
}

VoxelNavLink::~VoxelNavLink() {
    // The voxel world may already be gone, but the NavWorld is held by plain pointer and must
    // still exist here.
    if (VoxelWorld* voxels = _voxels.Get())
        voxels->RemoveDetailGenerator(*this);
    // Detaches only its own source, so one installed later by someone else stays in place.
    if (_nav->Source() == &_source)
        _nav->SetSource(nullptr);
}

void VoxelNavLink::AddDetail(WorldChunk& chunk) {
    OnChunkReady(chunk.Coord());
}

void VoxelNavLink::OnChunkReady(ChunkCoord coord) {
    _nav->BuildChunk(ToNav(coord));
}

void VoxelNavLink::OnChunkRemoved(ChunkCoord coord) {
    _nav->RemoveChunk(ToNav(coord));
}

void VoxelNavLink::OnVoxelChanged(const IVec3& voxel) {
    _nav->MarkDirty(voxel);
}

void VoxelNavLink::BuildAllChunks() {
    if (const VoxelWorld* voxels = _voxels.Get()) {
        for (const WorldChunk* chunk : voxels->Chunks())
            _nav->BuildChunk(ToNav(chunk->Coord()));
    }
}

bool VoxelNavLink::IsChunkReady(ChunkCoord coord) const {
    return _nav->IsChunkReady(ToNav(coord));
}

bool VoxelNavLink::IsChunkReady(const WorldChunk& chunk) const {
    return IsChunkReady(chunk.Coord());
}

} // namespace hm
