// CellSetCollisionSource: a voxel collision source made of an explicit set of solid cells, for
// tests, benchmarks and tools that need solid ground without a voxel world.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/physics/voxel_collision_source.h"

namespace hm {

class CellSetCollisionSource final : public VoxelCollisionSource {
public:
    CellSetCollisionSource() = default;
    explicit CellSetCollisionSource(DVec3 gridOrigin) : _gridOrigin(gridOrigin) {}

    bool IsSolid(int x, int y, int z) const override;
    DVec3 GridOrigin() const override { return _gridOrigin; }
    void SetGridOrigin(DVec3 origin) { _gridOrigin = origin; }

    void SetSolid(IVec3 cell, bool solid = true);
    // Every cell with min <= cell < maxExclusive on all three axes.
    void FillBox(IVec3 min, IVec3 maxExclusive, bool solid = true);
    void Clear();
    std::size_t SolidCount() const { return _count; }

private:
    // Open addressing with linear probing; erased slots become tombstones so probes that pass
    // through them still find later keys.
    static constexpr std::uint64_t EMPTY = 0;
    static constexpr std::uint64_t TOMBSTONE = 1;
    static std::uint64_t Key(int x, int y, int z);
    std::size_t Probe(std::uint64_t key) const;
    void Grow();

    std::vector<std::uint64_t> _slots;
    std::size_t _count = 0;
    std::size_t _used = 0; // live keys and tombstones
    DVec3 _gridOrigin{0.0};
};

} // namespace hm
