// GeneratedWorld: a stand-in world source that generates terrain around the viewer on the
// worker pool, for world scenes that do not stream a world of their own yet.
#pragma once

#include <memory>
#include <unordered_set>

#include "platform/engine/result_queue.h"
#include "platform/engine/worker_pool.h"
#include "app/client/world_source.h"
#include "platform/voxel/types/chunk_voxels.h"
#include "platform/voxel/world/rayd.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/types/voxel_coords.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/terrain/world_definition.h"

namespace hm {

class GeneratedWorld final : public WorldSource {
public:
    // Chunks inserted per Follow call: insertion joins light on the main thread.
    static constexpr int INSERTS_PER_FRAME = 48;

    GeneratedWorld(std::shared_ptr<const VoxelCatalogue> catalogue,
                   const WorldDefinition& definition, WorkerPool::Group& pool);
    ~GeneratedWorld() override;

    VoxelWorld* World() override { return &_world; }
    void Follow(const DVec3& viewer, int distance) override;
    bool IsStandIn() const override { return true; }

    // Where a viewer stands at the start: above the ground at the column of `x`, `z`.
    DVec3 SpawnPoint(int x, int z) const;
    // Removes the first voxel along the ray within `reach` (the stand-in for the game's
    // breaking); true when one was removed.
    bool Dig(const Rayd& ray, double reach);
    std::size_t InFlight() const { return _inFlight.size(); }

private:
    struct Generated {
        ChunkCoord Coord;
        std::unique_ptr<ChunkVoxels> Voxels;
        ChunkGenerationInfo Info;
    };

    VoxelWorld _world;
    WorkerPool::Group& _pool;
    std::shared_ptr<ResultQueue<Generated>> _results;
    std::unordered_set<ChunkCoord, ChunkCoordHash> _inFlight;
};

} // namespace hm
