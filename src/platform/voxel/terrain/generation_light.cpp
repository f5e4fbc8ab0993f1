// Sunlight of a freshly generated chunk, computed inside the chunk alone.
#include <algorithm>
#include <array>
#include <vector>

#include "platform/voxel/terrain/detail/terrain_tables.h"

namespace hm::detail {

namespace {

// One list per light level, reused per thread so generation on a worker pool allocates
// nothing once warm. Spreading the brightest level first gives every voxel its final light
// the first time it is reached, so no voxel is revisited.
using LevelQueues = std::array<std::vector<std::uint16_t>, LIGHT_MAX + 1>;
LevelQueues& Queues() {
    thread_local LevelQueues queues;
    return queues;
}

inline int Loss(std::uint8_t opacity) {
    return opacity == 0 ? 1 : opacity;
}

} // namespace

void LightGeneratedChunk(ChunkVoxels& voxels, const std::uint8_t* opacity,
                         const std::array<bool, CHUNK_AREA>& skyOpen) {
    // Columns from the top: full sunlight falls without loss through clear voxels, anything
    // else dims it. Generation clears the light, so a column's walk ends where it goes dark.
    std::array<std::int8_t, CHUNK_AREA> fullFrom;  // lowest y of the unbroken 15s from the top
    std::array<std::int8_t, CHUNK_AREA> lowestLit; // lowest y with any light
    bool anyLit = false;
    bool anyDim = false;
    for (int column = 0; column < CHUNK_AREA; ++column) {
        const auto c = static_cast<std::size_t>(column);
        int l = skyOpen[c] ? LIGHT_MAX : 0;
        int y = CHUNK_MASK;
        Voxel* v = &voxels.At(column + CHUNK_MASK * CHUNK_AREA);
        for (; y >= 0 && l == LIGHT_MAX; --y, v -= CHUNK_AREA) {
            const std::uint8_t o = opacity[v->Kind];
            if (o != 0)
                l = o >= LIGHT_MAX ? 0 : LIGHT_MAX - o;
            v->Light = static_cast<std::uint8_t>((v->Light & 0xF0) | l);
        }
        fullFrom[c] = static_cast<std::int8_t>(l == LIGHT_MAX ? 0 : std::min(CHUNK_SIZE, y + 2));
        for (; y >= 0 && l > 0; --y, v -= CHUNK_AREA) {
            const std::uint8_t o = opacity[v->Kind];
            l = o >= LIGHT_MAX ? 0 : std::max(0, l - Loss(o));
            v->Light = static_cast<std::uint8_t>((v->Light & 0xF0) | l);
        }
        // The walk stopped just below the last lit voxel (or at the bottom).
        lowestLit[c] = static_cast<std::int8_t>(l > 0 ? 0 : std::min(CHUNK_SIZE, y + 2));
        anyLit = anyLit || lowestLit[c] < CHUNK_SIZE;
        anyDim = anyDim || fullFrom[c] > 0;
    }
    if (!anyLit || !anyDim)
        return; // all dark or all full: nothing can spread sideways

    // Seeds: lit voxels with a clear horizontal neighbour darker than they can make it. A
    // voxel can only be such a seed between the column's lowest light and the height where
    // its neighbours' full sunlight begins.
    LevelQueues& queues = Queues();
    for (auto& q : queues)
        q.clear();
    for (int z = 0; z < CHUNK_SIZE; ++z) {
        for (int x = 0; x < CHUNK_SIZE; ++x) {
            const int column = x + z * CHUNK_SIZE;
            int hi = fullFrom[static_cast<std::size_t>(column)];
            if (x > 0)
                hi = std::max<int>(hi, fullFrom[static_cast<std::size_t>(column - 1)]);
            if (x < CHUNK_MASK)
                hi = std::max<int>(hi, fullFrom[static_cast<std::size_t>(column + 1)]);
            if (z > 0)
                hi = std::max<int>(hi, fullFrom[static_cast<std::size_t>(column - CHUNK_SIZE)]);
            if (z < CHUNK_MASK)
                hi = std::max<int>(hi, fullFrom[static_cast<std::size_t>(column + CHUNK_SIZE)]);
            for (int y = lowestLit[static_cast<std::size_t>(column)]; y < hi; ++y) {
                const int index = column + y * CHUNK_AREA;
                const int l = voxels.At(index).Light & 0x0F;
                if (l < 2)
                    continue;
                auto darker = [&](int n) {
                    const Voxel& nv = voxels.At(n);
                    const std::uint8_t o = opacity[nv.Kind];
                    return o < LIGHT_MAX && (nv.Light & 0x0F) < l - Loss(o);
                };
                if ((x > 0 && darker(index - 1)) || (x < CHUNK_MASK && darker(index + 1)) ||
                    (z > 0 && darker(index - CHUNK_SIZE)) ||
                    (z < CHUNK_MASK && darker(index + CHUNK_SIZE)))
                    queues[static_cast<std::size_t>(l)].push_back(
                        static_cast<std::uint16_t>(index));
            }
        }
    }

    for (int level = LIGHT_MAX; level >= 2; --level) {
        std::vector<std::uint16_t>& queue = queues[static_cast<std::size_t>(level)];
        // Index loop: full sunlight falling down joins this same list while it is walked.
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const int index = queue[head];
            if ((voxels.At(index).Light & 0x0F) != level)
                continue;
            const int x = IndexX(index);
            const int y = IndexY(index);
            const int z = IndexZ(index);
            auto spread = [&](int n, bool down) {
                Voxel& nv = voxels.At(n);
                const std::uint8_t o = opacity[nv.Kind];
                if (o >= LIGHT_MAX)
                    return;
                const int next =
                    (down && level == LIGHT_MAX && o == 0) ? LIGHT_MAX : level - Loss(o);
                if (next > (nv.Light & 0x0F)) {
                    nv.Light = static_cast<std::uint8_t>((nv.Light & 0xF0) | next);
                    if (next >= 2)
                        queues[static_cast<std::size_t>(next)].push_back(
                            static_cast<std::uint16_t>(n));
                }
            };
            if (x > 0)
                spread(index - 1, false);
            if (x < CHUNK_MASK)
                spread(index + 1, false);
            if (z > 0)
                spread(index - CHUNK_SIZE, false);
            if (z < CHUNK_MASK)
                spread(index + CHUNK_SIZE, false);
            if (y > 0)
                spread(index - CHUNK_AREA, true);
            if (y < CHUNK_MASK)
                spread(index + CHUNK_AREA, false);
        }
    }
}

} // namespace hm::detail
