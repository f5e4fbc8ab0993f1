// The quad merge: faces bucketed by direction and plane, then grown greedily into rectangles,
// first along the plane's lanes and then across its rows.
#include "platform/render/chunk_quad_merge.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace hm {

namespace {

constexpr int FACES = 6; // the cube directions; plant quads never merge
constexpr int CELLS = CHUNK_SIZE * CHUNK_SIZE;
constexpr std::uint32_t SHADING_BITS = 0x0FF00000u; // water drop, occlusion, light samples
constexpr std::uint32_t DROP_BITS = 0x00F00000u;

// Bit shifts of x, y and z in a corner word.
constexpr int SHIFT_X = 0;
constexpr int SHIFT_Y = 5;
constexpr int SHIFT_Z = 10;

// Per face: the axis across the plane, the plane's lanes and its rows, as corner-word shifts.
struct PlaneAxes {
    int Normal, Lane, Row;
};
// Eight entries, so the plant quads' face value reads something without a check.
constexpr PlaneAxes AXES[8] = {
    {SHIFT_X, SHIFT_Z, SHIFT_Y}, {SHIFT_X, SHIFT_Z, SHIFT_Y}, {SHIFT_Y, SHIFT_X, SHIFT_Z},
    {SHIFT_Y, SHIFT_X, SHIFT_Z}, {SHIFT_Z, SHIFT_X, SHIFT_Y}, {SHIFT_Z, SHIFT_X, SHIFT_Y},
    {SHIFT_X, SHIFT_Z, SHIFT_Y}, {SHIFT_X, SHIFT_Z, SHIFT_Y},
};

// Where an evenly shaded face's first corner sits on its voxel (its diagonal is never turned),
// placed as in a corner word: taking it away leaves the voxel's own position.
constexpr std::uint32_t Place(int x, int y, int z) {
    return static_cast<std::uint32_t>(x << SHIFT_X | y << SHIFT_Y | z << SHIFT_Z);
}
constexpr std::uint32_t ORIGINS[8] = {Place(0, 0, 1),
                                      Place(1, 0, 0),
                                      Place(0, 0, 1),
                                      Place(0, 1, 0),
                                      Place(0, 0, 0),
                                      Place(1, 0, 1),
                                      0,
                                      0};

int AxisOf(std::uint32_t corner, int shift) {
    return static_cast<int>((corner >> shift) & 31u);
}

// A quad taken for merging: the look a neighbour must share to join it, and its corners.
struct TakenQuad {
    std::uint64_t Look;
    std::array<std::uint32_t, 4> Corners;
};

// The mergeable quads of every face and plane: which cells hold one (a bit per lane in each
// row) and where it was put. The quads themselves sit one after another, and the cells hold
// two bytes each, so a chunk touches few cache lines. Rows are all zero between calls: the
// merge takes every cell it was given.
struct MergeScratch {
    // Indexed by every value a corner word's fields can hold, so nothing is checked first.
    std::array<std::array<std::array<std::uint16_t, CHUNK_SIZE>, 32>, 8> Rows{};
    std::array<std::array<std::array<std::uint16_t, CELLS>, 32>, 8> Slot;
    std::array<std::uint32_t, 8> UsedPlanes{};
    std::array<TakenQuad, MAX_PART_QUADS + 1> Taken; // one past the last, written and not kept
};

class QuadMerger {
public:
    QuadMerger(MeshPart& part, MergeScratch& s) : _part(part), _s(s) {}

    // Quads that stay as they are move down over the ones taken for merging, so the part is
    // rewritten in place: the merged quads, written last, are never more than those taken.
    void Run() {
        const std::size_t quads = _part.QuadCount();
        if (quads < 2)
            return;
        _taken = 0;
        ChunkVertex* vertices = _part.Vertices.data();
        std::size_t kept = 0;
        for (std::size_t q = 0; q < quads; ++q) {
            std::array<ChunkVertex, 4> quad;
            std::copy(vertices + q * 4, vertices + q * 4 + 4, quad.begin());
            const bool taken = Take(quad.data());
            std::copy(quad.begin(), quad.end(), vertices + kept * 4);
            kept += taken ? 0 : 1;
        }
        _out = vertices + kept * 4;
        for (int f = 0; f < FACES; ++f) {
            for (std::uint32_t used = _s.UsedPlanes[f]; used != 0; used &= used - 1)
                MergePlane(f, __builtin_ctz(used));
            _s.UsedPlanes[f] = 0;
        }
        const auto size = static_cast<std::size_t>(_out - vertices);
        _part.Vertices.resize(size);
        // Meshes wait in queues for their upload: a part merged to a fraction gives back the rest.
        if (size * 2 < quads * 4)
            _part.Vertices.shrink_to_fit();
    }

private:
    // Puts a face of one voxel whose four corners carry one occlusion level and one light, and
    // no lowered water corner, into its plane's cells; false leaves it as it is. Decided without
    // branches: whether a quad merges is too irregular to predict.
    bool Take(const ChunkVertex* v) {
        const std::uint32_t c0 = v[0].Corner;
        const auto f = static_cast<int>(v[0].Face());
        const PlaneAxes axes = AXES[f];
        const int lane = AxisOf(c0 - ORIGINS[f], axes.Lane);
        const int row = AxisOf(c0 - ORIGINS[f], axes.Row);
        const int plane = AxisOf(c0, axes.Normal);
        // One voxel's face has its opposite corner one step away on both axes (a merged quad,
        // or anything else, is left alone).
        const int laneStep = AxisOf(v[2].Corner, axes.Lane) - AxisOf(c0, axes.Lane);
        const int rowStep = AxisOf(v[2].Corner, axes.Row) - AxisOf(c0, axes.Row);
        const std::uint32_t uneven =
            ((c0 ^ v[1].Corner) | (c0 ^ v[2].Corner) | (c0 ^ v[3].Corner) | (c0 & DROP_BITS)) &
            SHADING_BITS;
        const std::uint32_t surface = v[0].Surface;
        auto& rows = _s.Rows[f][plane];
        const bool take = f < FACES && uneven == 0 && v[1].Surface == surface &&
                          v[2].Surface == surface && v[3].Surface == surface &&
                          laneStep * laneStep == 1 && rowStep * rowStep == 1 && lane < CHUNK_SIZE &&
                          row < CHUNK_SIZE && !((rows[row & 15] >> lane) & 1u);
        const unsigned bit = take ? 1u : 0u;
        rows[row & 15] = static_cast<std::uint16_t>(rows[row & 15] | bit << (lane & 15));
        std::uint16_t& slot = _s.Slot[f][plane][(row & 15) * CHUNK_SIZE + (lane & 15)];
        slot = take ? static_cast<std::uint16_t>(_taken) : slot;
        TakenQuad& taken = _s.Taken[_taken];
        taken.Look = surface | std::uint64_t{c0 & SHADING_BITS} << 32;
        for (int k = 0; k < 4; ++k)
            taken.Corners[k] = v[k].Corner;
        _taken += bit;
        _s.UsedPlanes[f] |= bit << plane;
        return take;
    }

    void MergePlane(int f, int plane) {
        auto& rows = _s.Rows[f][plane];
        const std::uint16_t* slot = _s.Slot[f][plane].data();
        auto look = [this, slot](int row, int lane) {
            return _s.Taken[slot[row * CHUNK_SIZE + lane]].Look;
        };
        for (int row = 0; row < CHUNK_SIZE; ++row) {
            while (rows[row] != 0) {
                const int lane = __builtin_ctz(rows[row]);
                const std::uint64_t want = look(row, lane);
                int width = 1;
                while (lane + width < CHUNK_SIZE && ((rows[row] >> (lane + width)) & 1u) &&
                       look(row, lane + width) == want)
                    ++width;
                const auto span = static_cast<std::uint16_t>(((1u << width) - 1) << lane);
                int height = 1;
                for (; row + height < CHUNK_SIZE; ++height) {
                    const int next = row + height;
                    bool alike = (rows[next] & span) == span;
                    for (int i = lane; alike && i < lane + width; ++i)
                        alike = look(next, i) == want;
                    if (!alike)
                        break;
                }
                for (int r = row; r < row + height; ++r)
                    rows[r] = static_cast<std::uint16_t>(rows[r] & ~span);
                Emit(f, _s.Taken[slot[row * CHUNK_SIZE + lane]].Corners,
                     static_cast<std::uint32_t>(want), width, height);
            }
        }
    }

    // The face at the rectangle's first cell with its far corners moved to the rectangle's far
    // side; the corners keep their order, so the winding and the diagonal stay.
    void Emit(int f, const std::array<std::uint32_t, 4>& corners, std::uint32_t surface, int width,
              int height) {
        const PlaneAxes axes = AXES[f];
        int lane = 31, row = 31;
        for (const std::uint32_t corner : corners) {
            lane = std::min(lane, AxisOf(corner, axes.Lane));
            row = std::min(row, AxisOf(corner, axes.Row));
        }
        for (std::uint32_t corner : corners) {
            if (AxisOf(corner, axes.Lane) > lane)
                corner += static_cast<std::uint32_t>(width - 1) << axes.Lane;
            if (AxisOf(corner, axes.Row) > row)
                corner += static_cast<std::uint32_t>(height - 1) << axes.Row;
            *_out++ = ChunkVertex(corner, surface);
        }
    }

    MeshPart& _part;
    MergeScratch& _s;
    ChunkVertex* _out = nullptr;
    std::size_t _taken = 0;
};

} // namespace

void MergeCoplanarQuads(MeshPart& part) {
    // Per thread, like the mesher's own working state.
    thread_local std::unique_ptr<MergeScratch> scratch;
    if (!scratch)
        scratch = std::make_unique<MergeScratch>();
    QuadMerger(part, *scratch).Run();
}

} // namespace hm
