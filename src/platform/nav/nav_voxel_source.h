// NavVoxelSource: what navigation asks of a voxel world, so nav never depends on one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/math/math.h"

namespace hm {

// Nav data is kept per 16x16x16 block of cells, matching the voxel world's chunks, so a chunk
// the world loads, edits or drops maps onto exactly one block here.
constexpr int NAV_CHUNK_SIZE = 16;
constexpr int NAV_CHUNK_SHIFT = 4;
constexpr int NAV_CHUNK_MASK = NAV_CHUNK_SIZE - 1;

struct NavChunkCoord {
    int x = 0;
    int y = 0;
    int z = 0;

    friend bool operator==(const NavChunkCoord&, const NavChunkCoord&) = default;
};

struct NavChunkCoordHash {
    std::size_t operator()(const NavChunkCoord& c) const {
        std::uint64_t h = static_cast<std::uint32_t>(c.x) * 0x9E3779B185EBCA87ull;
        h ^= static_cast<std::uint32_t>(c.y) * 0xC2B2AE3D27D4EB4Full;
        h ^= static_cast<std::uint32_t>(c.z) * 0x165667B19E3779F9ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// Arithmetic shift floors, so cell -1 lies in chunk -1.
inline NavChunkCoord NavChunkOfCell(const IVec3& cell) {
    return {cell.x >> NAV_CHUNK_SHIFT, cell.y >> NAV_CHUNK_SHIFT, cell.z >> NAV_CHUNK_SHIFT};
}

// Cell (x, y, z) is the unit box [x, x+1) x [y, y+1) x [z, z+1) of the source's grid. The grid
// sits at GridOrigin() in scene coordinates, so a world with a floating origin reports its
// pivot without nav knowing about it. Called on the main thread while chunks are built.
class NavVoxelSource {
public:
    virtual ~NavVoxelSource() = default;

    // A solid cell can be stood on and blocks a body. Cells the world has not loaded read as
    // open; nav rebuilds the neighbours of a chunk when it arrives.
    virtual bool IsSolid(int x, int y, int z) const = 0;

    // Feet may not stand in a liquid cell (creatures keep out of water).
    virtual bool IsLiquid(int /*x*/, int /*y*/, int /*z*/) const { return false; }

    // Solid flags of the box [min, min + size), x fastest, then z, then y:
    // out[x + size.x * (z + size.z * y)] (coordinates relative to min) is 1 for solid.
    // The default asks IsSolid cell by cell; a world overrides it to read its arrays directly.
    virtual void ReadSolid(const IVec3& min, const IVec3& size, std::uint8_t* out) const;

    // Scene position of the minimum corner of cell (0, 0, 0).
    virtual DVec3 GridOrigin() const { return DVec3(0.0); }
};

} // namespace hm
