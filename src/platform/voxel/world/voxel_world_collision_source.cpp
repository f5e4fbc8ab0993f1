// VoxelWorldCollisionSource: solidity by voxel kind, and the pivot as the grid's place.
#include "platform/voxel/world/voxel_world_collision_source.h"

#include <algorithm>
#include <memory>

#include "platform/voxel/terrain/terrain_generator.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

bool VoxelWorldCollisionSource::IsSolid(int x, int y, int z) const {
    const Voxel voxel = _world->GetVoxelAt({x, y, z});
    return !voxel.IsEmpty() && _world->KindOf(voxel).IsSolid;
}

bool VoxelWorldCollisionSource::IsRegionReady(const IVec3& lo, const IVec3& hi) const {
    // More chunks than any mover's reach covers: not a question a body asks, so not held.
    constexpr long long MAX_CHUNKS_ASKED = 512;
    const std::shared_ptr<const TerrainGenerator>& generator = _world->Generator();
    const int top = generator != nullptr ? generator->MaxGeneratedHeight() : WORLD_HEIGHT;
    const int topChunk = std::clamp((top - 1) >> CHUNK_SHIFT, 0, WORLD_HEIGHT_CHUNKS - 1);
    const ChunkCoord from = ChunkOfVoxel(lo);
    const ChunkCoord to = ChunkOfVoxel(hi);
    const int fromY = std::max(from.y, 0);
    const int toY = std::min(to.y, topChunk);
    if (fromY > toY)
        return true;
    const long long count = (static_cast<long long>(to.x) - from.x + 1) *
                            (static_cast<long long>(to.z) - from.z + 1) * (toY - fromY + 1);
    if (count <= 0 || count > MAX_CHUNKS_ASKED)
        return true;
    for (int x = from.x; x <= to.x; ++x) {
        for (int z = from.z; z <= to.z; ++z) {
            for (int y = fromY; y <= toY; ++y) {
                if (_world->GetChunk(ChunkCoord{x, y, z}) == nullptr)
                    return false;
            }
        }
    }
    return true;
}

DVec3 VoxelWorldCollisionSource::GridOrigin() const {
    const DVec3& pivot = _world->GetOriginPivot();
    // Cell (0, 0, 0) is world (0, 0, 0), which the scene sees at the pivot.
    return {pivot.x, 0.0, pivot.z};
}

} // namespace hm
