// NavVoxelSource: the cell-by-cell fallback of the bulk solid read.
#include "platform/nav/nav_voxel_source.h"

namespace hm {

void NavVoxelSource::ReadSolid(const IVec3& min, const IVec3& size, std::uint8_t* out) const {
    std::size_t i = 0;
    for (int y = 0; y < size.y; ++y)
        for (int z = 0; z < size.z; ++z)
            for (int x = 0; x < size.x; ++x)
                out[i++] = IsSolid(min.x + x, min.y + y, min.z + z) ? 1 : 0;
}

} // namespace hm
