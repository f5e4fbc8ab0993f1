// ChunkFaceLinks: a flood fill of the chunk's open voxels, noting the faces each region touches.
#include "platform/render/chunk_face_links.h"

#include <array>
#include <bitset>
#include <vector>

#include "platform/render/chunk_mesh.h"

namespace hm {

// Finds which chunk faces can see each other through open voxels. It first marks every voxel that
// does not block the view, then floods each connected region with an explicit stack, collecting
// the faces the region touches, and links every pair of those faces. Regions are handled one at a
// time, so two separate tunnels never link each other's faces.
ChunkFaceLinks ChunkFaceLinks::Of(const ChunkMeshInput& input, const MeshKindTable& kinds) {
    const std::vector<std::uint8_t>& bits = kinds.ShapeBits();
    std::bitset<CHUNK_VOLUME> open;
    for (int y = 0; y < CHUNK_SIZE; ++y)
        for (int z = 0; z < CHUNK_SIZE; ++z)
            for (int x = 0; x < CHUNK_SIZE; ++x) {
                const Voxel& v = input.At(x, y, z);
                // A kind beyond the end of the table counts as open, which errs towards drawing
                // too much instead of hiding something visible.
                const bool isOccluding = v.Kind < bits.size() &&
                                         (bits[v.Kind] & MESH_BIT_OCCLUDING) != 0 &&
                                         (v.Flags & VOXEL_FLAG_HIDDEN) == 0;
                open[static_cast<std::size_t>(VoxelIndex(x, y, z))] = !isOccluding;
            }
    if (open.none())
        return None();
    // A fully open chunk is a single region touching all six faces, so the fill would give the
    // same answer.
    if (open.all())
        return All();

    ChunkFaceLinks links = None();
    std::vector<std::uint16_t> stack;
    // A voxel is cleared before it is pushed and so enters the stack at most once; this capacity
    // is never exceeded.
    stack.reserve(CHUNK_VOLUME);
    // `open` doubles as the unvisited set: a voxel is cleared when the fill reaches it.
    for (int seed = 0; seed < CHUNK_VOLUME; ++seed) {
        if (!open[static_cast<std::size_t>(seed)])
            continue;
        open[static_cast<std::size_t>(seed)] = false;
        stack.push_back(static_cast<std::uint16_t>(seed));
        unsigned touched = 0;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = IndexX(i), y = IndexY(i), z = IndexZ(i);
            // One bit per face, and a voxel can set several: the corner (0, 0, 0) touches NegX,
            // NegY and NegZ.
            touched |= (x == 0 ? 1u << static_cast<int>(ChunkFace::NegX) : 0u) |
                       (x == CHUNK_MASK ? 1u << static_cast<int>(ChunkFace::PosX) : 0u) |
                       (y == 0 ? 1u << static_cast<int>(ChunkFace::NegY) : 0u) |
                       (y == CHUNK_MASK ? 1u << static_cast<int>(ChunkFace::PosY) : 0u) |
                       (z == 0 ? 1u << static_cast<int>(ChunkFace::NegZ) : 0u) |
                       (z == CHUNK_MASK ? 1u << static_cast<int>(ChunkFace::PosZ) : 0u);
            // -1 marks a step that would leave the chunk. Without the x test, i - 1 at x = 0 would
            // land at the far end of another row and join voxels that do not touch.
            const std::array<int, 6> next{
                x > 0 ? i - 1 : -1,          x < CHUNK_MASK ? i + 1 : -1,
                y > 0 ? i - CHUNK_AREA : -1, y < CHUNK_MASK ? i + CHUNK_AREA : -1,
                z > 0 ? i - CHUNK_SIZE : -1, z < CHUNK_MASK ? i + CHUNK_SIZE : -1,
            };
            for (const int n : next) {
                if (n < 0 || !open[static_cast<std::size_t>(n)])
                    continue;
                // Cleared on push, not on pop, or a voxel reached from two sides would be stacked
                // twice.
                open[static_cast<std::size_t>(n)] = false;
                stack.push_back(static_cast<std::uint16_t>(n));
            }
        }
        // A region touching three faces links three pairs; a sealed cave, or one that opens on a
        // single face, links none.
        for (int a = 0; a < CHUNK_FACE_COUNT; ++a)
            for (int b = a + 1; b < CHUNK_FACE_COUNT; ++b)
                if ((touched >> a & 1u) != 0 && (touched >> b & 1u) != 0)
                    links.Link(static_cast<ChunkFace>(a), static_cast<ChunkFace>(b));
        // Further regions can only add links, so once all pairs are linked the rest need no fill.
        if (links.IsAll())
            break;
    }
    return links;
}

} // namespace hm
