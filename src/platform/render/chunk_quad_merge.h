// Merging a chunk's coplanar voxel faces into larger rectangles as the mesher emits them, which
// cuts the vertex work of open, sunlit ground and of walls shaded along their foot to a fraction.
#pragma once

#include <array>
#include <cstdint>

#include "platform/render/chunk_mesh.h"

namespace hm {

// Faces of one direction are handed in one at a time (Next, Add), then written out as rectangles
// (Flush) before the next direction starts. A face joins its neighbours in one plane when the
// picture cannot tell: one face layer, no lowered water corner, and shading that does not vary
// along the way it grows. A face whose four corners carry one occlusion level and one light
// grows both ways; one whose two corners on each lane edge match (a face at the foot of a wall)
// grows only along its lanes (and one flat along its rows only along its rows, when the caller
// hands such faces in): what the shader interpolates across it is then the same ramp on every
// face of the strip, so one quad draws it alike. Everything else is left to the caller to write
// as it is. One per thread.
class QuadMerge {
public:
    static constexpr int MAX_FACES = CHUNK_VOLUME; // one direction's faces in a chunk

    // The count of faces taken and the planes they lie in since the last flush; the caller
    // keeps it in a local, where the compiler keeps it in registers (in a member, every vertex
    // store might change it).
    struct Batch {
        std::size_t Taken = 0;
        std::uint32_t UsedPlanes = 0;
    };

    // Where the next face taken goes: the mesher writes a face there when it merges, so a
    // taken face is stored once.
    ChunkVertex* Next(const Batch& batch) { return _quads[batch.Taken].Vertices.data(); }

    // What of a corner shades it: its occlusion level and light sample count (corner word),
    // then its sunlight and torch light sums (surface word); twenty bits.
    static std::uint32_t CornerKey(std::uint32_t corner, std::uint32_t surface) {
        return (corner >> ChunkVertex::OCCLUSION_SHIFT & 15u) | (surface >> ChunkVertex::SUN_SHIFT)
                                                                    << 4;
    }
    // A face's look: its layer, the keys of two diagonal corners (the nearer end first along
    // the axis its shading ramps on) and the ways it may grow (LANES, ROWS). A neighbour joins
    // a face only with an equal look.
    static constexpr unsigned LANES = 1, ROWS = 2;
    static std::uint64_t Look(std::uint32_t layer, std::uint32_t nearKey, std::uint32_t farKey,
                              unsigned ways) {
        return layer | std::uint64_t{nearKey} << 16 | std::uint64_t{farKey} << 36 |
               std::uint64_t{ways} << 56;
    }

    // Records the face written at Next() as lane, row (0..15) of plane (0..15) when `take`;
    // otherwise nothing changes but the unused slot. Without branches: which faces merge is too
    // irregular to predict.
    void Add(Batch& batch, int plane, int lane, int row, std::uint64_t look, bool take) {
        const unsigned bit = take ? 1u : 0u;
        std::uint16_t& rowBits = _rows[plane][row];
        rowBits = static_cast<std::uint16_t>(rowBits | bit << lane);
        // A cell holds one face of a direction, so a slot whose bit is clear is never read.
        _slot[plane][row * CHUNK_SIZE + lane] = static_cast<std::uint16_t>(batch.Taken);
        _looks[plane][row * CHUNK_SIZE + lane] = look;
        batch.Taken += bit;
        batch.UsedPlanes |= bit << plane;
    }

    // Writes the rectangles of the faces taken since the last flush at `out` (never more quads
    // than were taken) and returns the end; laneShift and rowShift are the corner-word shifts
    // of the plane's lane and row axes.
    ChunkVertex* Flush(const Batch& batch, int laneShift, int rowShift, ChunkVertex* out);

private:
    struct Taken {
        std::array<ChunkVertex, 4> Vertices;
    };

    void MergePlane(int plane, int laneShift, int rowShift);
    void Emit(const Taken& first, int lane, int row, int width, int height, int laneShift,
              int rowShift);

    // A bit per lane in each row of each plane; all zero between flushes, since a flush takes
    // every face it was given.
    std::array<std::array<std::uint16_t, CHUNK_SIZE>, CHUNK_SIZE> _rows{};
    std::array<std::array<std::uint16_t, CHUNK_AREA>, CHUNK_SIZE> _slot;
    // Each cell's look beside the cells, so growing a rectangle reads them in order.
    std::array<std::array<std::uint64_t, CHUNK_AREA>, CHUNK_SIZE> _looks;
    ChunkVertex* _out = nullptr;
    std::array<Taken, MAX_FACES + 1> _quads; // one past the last, written and not kept
};

} // namespace hm
