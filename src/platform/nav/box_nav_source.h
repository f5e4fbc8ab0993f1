// BoxNavSource: a nav voxel source over a dense box of cells, for tests, benchmarks and tools
// that need walkable ground without a voxel world.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/nav/nav_voxel_source.h"

namespace hm {

// Cells outside the box read as open and dry.
class BoxNavSource final : public NavVoxelSource {
public:
    BoxNavSource(const IVec3& min, const IVec3& size);

    bool IsSolid(int x, int y, int z) const override;
    bool IsLiquid(int x, int y, int z) const override;
    void ReadSolid(const IVec3& min, const IVec3& size, std::uint8_t* out) const override;
    DVec3 GridOrigin() const override { return _gridOrigin; }
    void SetGridOrigin(const DVec3& origin) { _gridOrigin = origin; }

    IVec3 Min() const { return _min; }
    IVec3 Size() const { return _size; }
    // Writes outside the box are ignored.
    void SetSolid(const IVec3& cell, bool solid = true);
    void SetLiquid(const IVec3& cell, bool liquid = true);
    // Every cell with min <= cell < maxExclusive on all three axes.
    void FillBox(const IVec3& min, const IVec3& maxExclusive, bool solid = true);
    // Solid from the bottom of the box up to (not including) `height` in column (x, z).
    void SetColumnHeight(int x, int z, int height);

private:
    static constexpr std::uint8_t SOLID = 1;
    static constexpr std::uint8_t LIQUID = 2;
    int IndexOf(int x, int y, int z) const;

    IVec3 _min;
    IVec3 _size;
    DVec3 _gridOrigin{0.0};
    std::vector<std::uint8_t> _cells;
};

} // namespace hm
