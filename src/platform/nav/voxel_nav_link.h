// VoxelNavLink: keeps a NavWorld's walkable surface in step with a VoxelWorld's chunks.
#pragma once

#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/nav/voxel_nav_source.h"
#include "platform/voxel/types/voxel_coords.h"
#include "platform/voxel/world/detail_generator.h"

namespace hm {

class NavWorld;
class VoxelWorld;
class WorldChunk;

// Installs a VoxelNavSource as the nav world's source and builds a chunk's floors as soon as
// the voxel world generates it. Register the link before any detail generator that asks nav
// about the new chunk (the creature spawner samples it): detail generators run in the order
// they were added. Chunks read from a file, chunks dropped and voxels changed by play are
// reported through the On... calls by whoever sees them happen.
class VoxelNavLink final : public DetailGenerator {
public:
    VoxelNavLink(VoxelWorld& voxels, NavWorld& nav);
    ~VoxelNavLink() override;
    VoxelNavLink(const VoxelNavLink&) = delete;
    VoxelNavLink& operator=(const VoxelNavLink&) = delete;

    void AddDetail(WorldChunk& chunk) override;
    // A chunk generated or loaded: its floors are built now.
    void OnChunkReady(ChunkCoord coord);
    void OnChunkRemoved(ChunkCoord coord);
    // A voxel changed by play; the affected chunks are rebuilt at the nav world's next step.
    void OnVoxelChanged(const IVec3& voxel);
    // Builds every chunk the voxel world holds (after a world file was read).
    void BuildAllChunks();

    // The chunk's navigation data is ready.
    bool IsChunkReady(ChunkCoord coord) const;
    bool IsChunkReady(const WorldChunk& chunk) const;

private:
    Ref<VoxelWorld> _voxels;
    NavWorld* _nav;
    VoxelNavSource _source;
};

} // namespace hm
