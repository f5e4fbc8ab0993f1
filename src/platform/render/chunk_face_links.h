// ChunkFaceLinks: which pairs of a chunk's six faces are joined by a path through its voxels
// that does not pass an occluding cube. Looking into a chunk through one face, the view can come
// out of another face only when the two are linked; the visibility walk relies on this.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/voxel/world/world_chunk.h"

namespace hm {

struct ChunkMeshInput;
class MeshKindTable;

class ChunkFaceLinks {
public:
    // Every face sees every other: open air, and any chunk not examined yet.
    static constexpr ChunkFaceLinks All() { return ChunkFaceLinks(ALL_BITS); }
    static constexpr ChunkFaceLinks None() { return ChunkFaceLinks(0); }
    // The chunk's own voxels only (the rim is the neighbours' business). Hidden voxels and
    // anything but an occluding cube let the view through. Pure: safe on a worker thread.
    static ChunkFaceLinks Of(const ChunkMeshInput& input, const MeshKindTable& kinds);

    constexpr ChunkFaceLinks() = default;

    bool IsLinked(ChunkFace a, ChunkFace b) const { return a != b && (_bits & PairBit(a, b)) != 0; }
    void Link(ChunkFace a, ChunkFace b) {
        if (a != b)
            _bits = static_cast<std::uint16_t>(_bits | PairBit(a, b));
    }
    bool IsAll() const { return _bits == ALL_BITS; }
    friend bool operator==(ChunkFaceLinks, ChunkFaceLinks) = default;

private:
    static constexpr std::uint16_t ALL_BITS = 0x7FFF; // the 15 unordered pairs

    constexpr explicit ChunkFaceLinks(std::uint16_t bits) : _bits(bits) {}
    // Pairs (a, b) with a < b numbered 0..14 row by row.
    static std::uint16_t PairBit(ChunkFace a, ChunkFace b) {
        const int lo = std::min(static_cast<int>(a), static_cast<int>(b));
        const int hi = std::max(static_cast<int>(a), static_cast<int>(b));
        const int index = lo * (2 * CHUNK_FACE_COUNT - lo - 1) / 2 + (hi - lo - 1);
        return static_cast<std::uint16_t>(1u << index);
    }

    std::uint16_t _bits = ALL_BITS;
};

} // namespace hm
