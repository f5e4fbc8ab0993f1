// The quad merge's flush: each plane's taken faces grown greedily into rectangles, first along
// the plane's lanes and then across its rows.
#include "platform/render/chunk_quad_merge.h"

#include <cstring>

namespace hm {

ChunkVertex* QuadMerge::Flush(const Batch& batch, int laneShift, int rowShift, ChunkVertex* out) {
    _out = out;
    for (std::uint32_t used = batch.UsedPlanes; used != 0; used &= used - 1)
        MergePlane(__builtin_ctz(used), laneShift, rowShift);
    return _out;
}

namespace {

// A bit for each row of the plane that holds a face.
std::uint32_t UsedRows(const std::array<std::uint16_t, CHUNK_SIZE>& rows) {
#if defined(__SSE2__)
    // Sixteen compares at once: each row's emptiness narrowed to a byte, whose top bits the byte
    // mask instruction reads.
    static_assert(CHUNK_SIZE == 16);
    using Halves = short __attribute__((vector_size(16)));
    using Chars = char __attribute__((vector_size(16)));
    Halves low, high;
    std::memcpy(&low, rows.data(), sizeof low);
    std::memcpy(&high, rows.data() + 8, sizeof high);
    const Chars empty = __builtin_ia32_packsswb128(low == 0, high == 0);
    return ~static_cast<std::uint32_t>(__builtin_ia32_pmovmskb128(empty)) & 0xFFFFu;
#else
    std::uint32_t used = 0;
    for (int row = 0; row < CHUNK_SIZE; ++row)
        used |= (rows[row] != 0 ? 1u : 0u) << row;
    return used;
#endif
}

} // namespace

void QuadMerge::MergePlane(int plane, int laneShift, int rowShift) {
    auto& rows = _rows[plane];
    const std::uint16_t* slot = _slot[plane].data();
    const std::uint64_t* looks = _looks[plane].data();
    auto look = [looks](int row, int lane) { return looks[row * CHUNK_SIZE + lane]; };
    // Most planes hold faces in a few of their rows (the sides of a step, one row of ground):
    // only those are visited, in order. A row emptied by a taller rectangle above it is still
    // visited, and found empty.
    for (std::uint32_t used = UsedRows(rows); used != 0; used &= used - 1) {
        const int row = __builtin_ctz(used);
        // The row's own bits in a register: the rectangles only clear rows from this one on.
        std::uint32_t bits = rows[row];
        rows[row] = 0;
        while (bits != 0) {
            const int lane = __builtin_ctz(bits);
            const std::uint64_t want = look(row, lane);
            const bool alongLanes = (want >> 56 & LANES) != 0;
            const bool alongRows = (want >> 56 & ROWS) != 0;
            int width = 1;
            while (alongLanes && lane + width < CHUNK_SIZE && ((bits >> (lane + width)) & 1u) &&
                   look(row, lane + width) == want)
                ++width;
            const auto span = static_cast<std::uint16_t>(((1u << width) - 1) << lane);
            int height = 1;
            for (; alongRows && row + height < CHUNK_SIZE; ++height) {
                const int next = row + height;
                bool alike = (rows[next] & span) == span;
                for (int i = lane; alike && i < lane + width; ++i)
                    alike = look(next, i) == want;
                if (!alike)
                    break;
            }
            bits &= ~std::uint32_t{span};
            for (int r = row + 1; r < row + height; ++r)
                rows[r] = static_cast<std::uint16_t>(rows[r] & ~span);
            Emit(_quads[slot[row * CHUNK_SIZE + lane]], lane, row, width, height, laneShift,
                 rowShift);
        }
    }
}

// The face at the rectangle's first cell with its far corners moved to the rectangle's far
// side; the corners keep their order and their shading, so the winding, the diagonal and the
// ramp stay. A face's corners lie at its cell's lane and row or one past them.
void QuadMerge::Emit(const Taken& first, int lane, int row, int width, int height, int laneShift,
                     int rowShift) {
    const auto laneStep = static_cast<std::uint32_t>(width - 1) << laneShift;
    const auto rowStep = static_cast<std::uint32_t>(height - 1) << rowShift;
    for (const ChunkVertex& v : first.Vertices) {
        std::uint32_t corner = v.Corner;
        corner += static_cast<int>((corner >> laneShift) & 31u) > lane ? laneStep : 0u;
        corner += static_cast<int>((corner >> rowShift) & 31u) > row ? rowStep : 0u;
        *_out++ = ChunkVertex(corner, v.Surface);
    }
}

} // namespace hm
