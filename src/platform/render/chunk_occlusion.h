// ChunkOcclusion: the chunks a camera can see through open space. A walk starts in the camera's
// chunk and crosses into a neighbour only through the view frustum, within the fog, away from
// the camera (never back along an axis it has moved along), and through a chunk only between
// linked faces. Chunks buried in rock behind closed chunks are never reached.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/chunk_face_links.h"
#include "platform/voxel/types/voxel_coords.h"

namespace hm {

class ChunkOcclusion {
public:
    // Chunks never given links (not loaded, not meshed yet, open air) let everything through.
    void SetLinks(const ChunkCoord& coord, ChunkFaceLinks links);
    void Clear() { _closed.clear(); }
    ChunkFaceLinks LinksOf(const ChunkCoord& coord) const;

    // `eye` is the camera in world voxels; `frustum` holds its planes in camera-relative space
    // (inside when dot(n, p) + d >= 0), `farthest` the distance beyond which nothing shows.
    // Fills `visible` with the chunks reached, the camera's own first (when it is in the
    // frustum), roughly near to far; chunks of the world's rows only. A camera above or below
    // the world sees every chunk in the frustum and the fog.
    void Walk(const DVec3& eye, const std::array<Vec4, 6>& frustum, float farthest,
              std::vector<ChunkCoord>& visible);

private:
    struct Step {
        ChunkCoord Coord;
        std::int8_t Entry;   // the face walked in through; -1 for the start
        std::uint8_t Travel; // one bit per face direction already walked
    };

    std::unordered_map<ChunkCoord, ChunkFaceLinks, ChunkCoordHash> _closed; // all but All()
    // Per chunk of the walk's box around the camera: the entry faces already walked (bits
    // 0..5), bit 6 once judged against the frustum and the fog, bit 7 when seen. A chunk is
    // walked once per entry face, since each face may lead on to different ones. Stamped
    // with the walk's number, so no walk has to clear the box.
    std::vector<std::uint32_t> _stamps;
    std::vector<std::uint8_t> _marks;
    std::vector<Step> _queue;
    std::uint32_t _walk = 0;
};

} // namespace hm
