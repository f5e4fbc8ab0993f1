// VoxelNavSource: the nav voxel source over a VoxelWorld (solid kinds, water, origin pivot).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/nav/nav_voxel_source.h"

namespace hm {

class VoxelWorld;

// Grid cells are the world's voxels; the grid sits at the world's origin pivot in the scene
// (scene = world + pivot on x and z, as VoxelWorld::ToScenePosition). Solid is the kind's
// IsSolid; a voxel with a water level or of a kind drawn as water is liquid. Unloaded chunks
// read as empty. The world must outlive the source.
class VoxelNavSource final : public NavVoxelSource {
public:
    explicit VoxelNavSource(const VoxelWorld& world);

    bool IsSolid(int x, int y, int z) const override;
    bool IsLiquid(int x, int y, int z) const override;
    void ReadSolid(const IVec3& min, const IVec3& size, std::uint8_t* out) const override;
    DVec3 GridOrigin() const override;

private:
    const VoxelWorld* _world;
    // IsSolid per kind index, copied once so the bulk read touches one small table.
    std::vector<std::uint8_t> _isSolidKind;
};

} // namespace hm
