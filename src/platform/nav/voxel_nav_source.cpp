// VoxelNavSource: voxel reads, chunk by chunk for the bulk read.
#include "platform/nav/voxel_nav_source.h"

#include <algorithm>
#include <optional>

#include "platform/voxel/world/voxel_world.h"

namespace hm {

// Answers nav's solid and liquid questions from the voxel world's chunks. Solidity comes from a
// table filled once here, so the catalogue must be complete before construction, and later changes
// to it are not seen. Single reads and the bulk read use the same table and therefore agree on
// each kind.
VoxelNavSource::VoxelNavSource(const VoxelWorld& world) : _world(&world) {
    const VoxelCatalogue& catalogue = world.Catalogue();
    _isSolidKind.resize(catalogue.KindCount());
    for (std::size_t i = 0; i < catalogue.KindCount(); ++i)
        _isSolidKind[i] = catalogue.Kind(static_cast<std::uint16_t>(i)).IsSolid ? 1 : 0;
}

bool VoxelNavSource::IsSolid(int x, int y, int z) const {
    const std::uint16_t kind = _world->GetVoxelKindIndex({x, y, z});
    // A kind index beyond the table reads as open instead of indexing past its end.
    return kind < _isSolidKind.size() && _isSolidKind[kind] != 0;
}

bool VoxelNavSource::IsLiquid(int x, int y, int z) const {
    const std::optional<Voxel> voxel = _world->FindVoxel({x, y, z});
    return voxel && (voxel->WaterLevel() > 0 || _world->KindOf(*voxel).IsWater());
}

void VoxelNavSource::ReadSolid(const IVec3& min, const IVec3& size, std::uint8_t* out) const {
    std::size_t o = 0;
    for (int dy = 0; dy < size.y; ++dy) {
        const int y = min.y + dy;
        for (int dz = 0; dz < size.z; ++dz) {
            const int z = min.z + dz;
            int dx = 0;
            // Runs of x within one chunk share one chunk lookup.
            while (dx < size.x) {
                const int x = min.x + dx;
                // The run ends at the chunk border or the box edge, whichever is nearer. The mask
                // also works for negative x: with 16-voxel chunks, -3 & 15 is 13, so the run is at
                // most 3 voxels.
                const int run = std::min(size.x - dx, CHUNK_SIZE - (x & CHUNK_MASK));
                const WorldChunk* chunk = _world->GetChunk(ChunkOfVoxel({x, y, z}));
                for (int i = 0; i < run; ++i, ++o) {
                    // A missing chunk still writes its zeros, which keeps the output index in step
                    // with the box.
                    if (chunk == nullptr) {
                        out[o] = 0;
                        continue;
                    }
                    const std::uint16_t kind = chunk->KindAt(LocalIndexOfVoxel({x + i, y, z}));
                    out[o] = kind < _isSolidKind.size() ? _isSolidKind[kind] : 0;
                }
                dx += run;
            }
        }
    }
}

DVec3 VoxelNavSource::GridOrigin() const {
    const DVec3& pivot = _world->GetOriginPivot();
    // Only x and z shift with the pivot, so grid y equals scene y.
    return {pivot.x, 0.0, pivot.z};
}

} // namespace hm
