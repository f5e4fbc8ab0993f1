// ChunkFaceGroups: counting sort of quads by face, and the faces a camera can see.
#include "platform/render/chunk_face_groups.h"

#include <vector>

namespace hm {

namespace {
// Sorts a mesh part's quads by facing and works out which facings a camera may see.
// ChunkFaceGroups::Of counts quads per face and turns the counts into start offsets;
// GroupQuadsByFace uses those offsets as write positions for a counting sort. FacingGroups yields
// a mask with the same face numbering, so its bits select among the groups.
std::size_t FaceOfQuad(const MeshPart& part, std::size_t quad) {
    const auto face = static_cast<std::size_t>(part.Vertices[quad * 4].Face());
    // A face number out of range falls into the last group, which keeps the count and offset
    // arrays within bounds.
    return face < MESH_FACE_COUNT ? face : MESH_FACE_COUNT - 1;
}
} // namespace

ChunkFaceGroups ChunkFaceGroups::Of(const MeshPart& part) {
    ChunkFaceGroups groups;
    groups.IsGrouped = true;
    std::array<std::uint32_t, MESH_FACE_COUNT> counts{};
    std::size_t previous = 0;
    for (std::size_t q = 0; q < part.QuadCount(); ++q) {
        const std::size_t face = FaceOfQuad(part, q);
        // Holds only while face numbers never fall: 0, 0, 2 is grouped, 0, 2, 1 is not.
        groups.IsGrouped = groups.IsGrouped && face >= previous;
        previous = face;
        ++counts[face];
    }
    // Running sum: counts 2, 0, 3 give starts 0, 2, 2, 5, so an empty group starts where the next
    // one does.
    for (std::size_t f = 0; f < MESH_FACE_COUNT; ++f)
        groups.Start[f + 1] = groups.Start[f] + counts[f];
    return groups;
}

void GroupQuadsByFace(MeshPart& part) {
    const ChunkFaceGroups counted = ChunkFaceGroups::Of(part);
    if (counted.IsGrouped)
        return;
    std::array<std::uint32_t, MESH_FACE_COUNT + 1> next = counted.Start;
    std::vector<ChunkVertex> sorted(part.Vertices.size());
    for (std::size_t q = 0; q < part.QuadCount(); ++q) {
        // Takes the face's next free slot and moves it on; scanning in the old order is what keeps
        // the sort stable.
        const std::size_t to = next[FaceOfQuad(part, q)]++;
        for (std::size_t k = 0; k < 4; ++k)
            sorted[to * 4 + k] = part.Vertices[q * 4 + k];
    }
    part.Vertices = std::move(sorted);
}

std::uint8_t FacingGroups(const Vec3& camera) {
    const float size = static_cast<float>(CHUNK_SIZE);
    std::uint8_t mask = 1u << static_cast<int>(MeshFace::Cross);
    // At c = 20 only the positive face is added, at c = -3 only the negative one, and between 0
    // and the chunk size both are.
    const auto axis = [&mask, size](float c, MeshFace negative, MeshFace positive) {
        if (c < size)
            mask = static_cast<std::uint8_t>(mask | (1u << static_cast<int>(negative)));
        if (c > 0.0f)
            mask = static_cast<std::uint8_t>(mask | (1u << static_cast<int>(positive)));
    };
    axis(camera.x, MeshFace::NegX, MeshFace::PosX);
    axis(camera.y, MeshFace::NegY, MeshFace::PosY);
    axis(camera.z, MeshFace::NegZ, MeshFace::PosZ);
    return mask;
}

} // namespace hm
