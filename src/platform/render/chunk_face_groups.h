// ChunkFaceGroups: a mesh part's quads grouped by the way they face, so that a chunk seen from
// one side skips the faces turned away from the camera (up to half of a terrain chunk's).
#pragma once

#include <array>
#include <cstdint>

#include "platform/math/math.h"
#include "platform/render/chunk_mesh.h"

namespace hm {

constexpr int MESH_FACE_COUNT = 7; // the six directions and the crossed plant quads

struct ChunkFaceGroups {
    // Quad index where each MeshFace's group starts; the last entry is the part's quad count.
    std::array<std::uint32_t, MESH_FACE_COUNT + 1> Start{};
    // False when the quads are not in face order: then the part is drawn whole.
    bool IsGrouped = false;

    static ChunkFaceGroups Of(const MeshPart& part);
    std::uint32_t CountOf(MeshFace face) const {
        const auto f = static_cast<std::size_t>(face);
        return Start[f + 1] - Start[f];
    }
};

// Reorders whole quads (four vertices each, their corner order kept) into MeshFace order,
// stable within a face. Pure: a mesh job runs it on its worker.
void GroupQuadsByFace(MeshPart& part);

// One bit per MeshFace that may face a camera at `camera`, given relative to the chunk's
// minimum corner: a face looking along -x lies on a plane x = k within 0..16 and is seen only
// from x < k, so from x <= 0 no face looking along +x is. Plants are always drawn.
std::uint8_t FacingGroups(const Vec3& camera);

} // namespace hm
