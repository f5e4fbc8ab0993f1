// The walkable floors of one 16x16x16 block of cells, packed column by column.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/nav/nav_voxel_source.h"

namespace hm::detail {

// A floor is an open, non-liquid cell resting on a solid one. Clearance counts the open cells
// from the floor cell upwards, the floor cell included, capped at NAV_CLEARANCE_CAP.
struct NavFloor {
    std::uint8_t LocalY = 0;
    std::uint8_t Clearance = 0;
};

constexpr int NAV_CHUNK_COLUMNS = NAV_CHUNK_SIZE * NAV_CHUNK_SIZE;

struct NavChunk {
    NavChunkCoord Coord;
    // Floors of column (lx, lz) are Floors[ColumnStart[c]] .. Floors[ColumnStart[c + 1]) with
    // c = lx + lz * 16, lowest first. A chunk of plain rock or air holds no floors at all.
    std::array<std::uint16_t, NAV_CHUNK_COLUMNS + 1> ColumnStart{};
    std::vector<NavFloor> Floors;
    bool IsDirty = false;

    std::span<const NavFloor> Column(int localX, int localZ) const {
        const int c = localX + localZ * NAV_CHUNK_SIZE;
        return {Floors.data() + ColumnStart[c], Floors.data() + ColumnStart[c + 1]};
    }
};

} // namespace hm::detail
