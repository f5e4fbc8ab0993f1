// A small voxel world for the nav tests: a dense box of cells with flat ground, and helpers
// that build every chunk of it into a surface.
#pragma once

#include "platform/math/math.h"
#include "platform/nav/box_nav_source.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/nav_voxel_source.h"

namespace hm::test {

// Cells x, z in [-16, 48), y in [0, 32): two chunks high, four wide on each side.
constexpr IVec3 WORLD_MIN{-16, 0, -16};
constexpr IVec3 WORLD_SIZE{64, 32, 64};
// Floors of the flat ground stand at this height.
constexpr int GROUND = 4;

inline void FillGround(BoxNavSource& source, int height = GROUND) {
    source.FillBox(WORLD_MIN, {WORLD_MIN.x + WORLD_SIZE.x, height, WORLD_MIN.z + WORLD_SIZE.z});
}

inline void BuildAll(NavSurface& surface, const BoxNavSource& source) {
    const IVec3 lo = source.Min();
    const IVec3 hi = source.Min() + source.Size() - IVec3(1);
    const NavChunkCoord a = NavChunkOfCell(lo);
    const NavChunkCoord b = NavChunkOfCell(hi);
    for (int y = a.y; y <= b.y; ++y)
        for (int z = a.z; z <= b.z; ++z)
            for (int x = a.x; x <= b.x; ++x)
                surface.BuildChunk({x, y, z});
    surface.RebuildDirty();
    surface.ClearChangedChunks();
}

// The standing point on top of cell (x, y, z).
inline DVec3 Stand(int x, int y, int z) {
    return {x + 0.5, y, z + 0.5};
}

} // namespace hm::test
