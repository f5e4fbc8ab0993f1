// ChunkOcclusion: the breadth-first walk over chunks and the links of the closed ones.
#include "platform/render/chunk_occlusion.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"

namespace hm {

namespace {

// A mark byte keeps bits 0 to 5 for the faces a chunk was entered through, so these two flags take
// the bits above them.
constexpr std::uint8_t JUDGED = 0x40;
constexpr std::uint8_t SEEN = 0x80;
// A walk covers at most this many chunks each way from the camera, whatever the fog says.
constexpr int MAX_RADIUS = 40;

// Indexed by face number, with opposite steps side by side, so f ^ 1 turns a step around.
constexpr std::array<IVec3, CHUNK_FACE_COUNT> STEPS{
    IVec3{-1, 0, 0}, IVec3{1, 0, 0},  IVec3{0, -1, 0},
    IVec3{0, 1, 0},  IVec3{0, 0, -1}, IVec3{0, 0, 1},
};

// The box's nearest point to the camera along one axis, the box spanning [lo, lo + 16].
double NearestAlong(double lo) {
    const double hi = lo + CHUNK_SIZE;
    // With a size of 16, lo = 5 gives 5, lo = -20 gives -4, and lo = -5 gives 0 because the box
    // spans the camera on this axis.
    return lo > 0.0 ? lo : (hi < 0.0 ? hi : 0.0);
}

} // namespace

void ChunkOcclusion::SetLinks(const ChunkCoord& coord, ChunkFaceLinks links) {
    // Only chunks with some pair of faces unlinked are stored; LinksOf reads a missing entry as
    // fully open.
    if (links.IsAll())
        _closed.erase(coord);
    else
        _closed[coord] = links;
}

ChunkFaceLinks ChunkOcclusion::LinksOf(const ChunkCoord& coord) const {
    const auto found = _closed.find(coord);
    return found == _closed.end() ? ChunkFaceLinks::All() : found->second;
}

void ChunkOcclusion::Walk(const DVec3& eye, const std::array<Vec4, 6>& frustum, float farthest,
                          std::vector<ChunkCoord>& visible) {
    visible.clear();
    const double reach = std::max(0.0, static_cast<double>(farthest));
    // A farthest of 100 gives ceil(6.25) + 1 = 8 chunks each way, and so a side of 17.
    const int radius = std::min(MAX_RADIUS, static_cast<int>(std::ceil(reach / CHUNK_SIZE)) + 1);
    const int side = 2 * radius + 1;
    const auto cells = static_cast<std::size_t>(side * side * WORLD_HEIGHT_CHUNKS);
    if (_stamps.size() != cells) {
        _stamps.assign(cells, 0);
        _marks.assign(cells, 0);
        _walk = 0;
    }
    // A new walk number makes all old marks stale without clearing them. When the counter wraps to
    // 0, the stamps are reset, or old ones could match a later walk.
    if (++_walk == 0) {
        std::fill(_stamps.begin(), _stamps.end(), 0u);
        _walk = 1;
    }

    ChunkCoord start = ChunkOfPosition(eye);
    // Must be read before the clamp, which always puts start.y in the world.
    const bool isInRows = IsChunkYInWorld(start.y);
    start.y = std::clamp(start.y, 0, WORLD_HEIGHT_CHUNKS - 1);
    const auto markOf = [&](const ChunkCoord& c) -> std::uint8_t* {
        const int dx = c.x - start.x + radius, dz = c.z - start.z + radius;
        if (dx < 0 || dx >= side || dz < 0 || dz >= side || !IsChunkYInWorld(c.y))
            return nullptr;
        const auto cell = static_cast<std::size_t>((c.y * side + dz) * side + dx);
        if (_stamps[cell] != _walk) {
            _stamps[cell] = _walk;
            _marks[cell] = 0;
        }
        return &_marks[cell];
    };
    const double reachSquared = reach * reach;
    const auto judge = [&](const ChunkCoord& c, std::uint8_t& mark) {
        // Set before the tests, so a rejected chunk is not tested again in this walk.
        mark |= JUDGED;
        const IVec3 origin = ChunkOriginVoxel(c);
        // Subtracting in double before narrowing to float keeps precision far from the origin; the
        // frustum test therefore works relative to the camera.
        const DVec3 low = DVec3(origin) - eye;
        const double nx = NearestAlong(low.x), ny = NearestAlong(low.y), nz = NearestAlong(low.z);
        if (nx * nx + ny * ny + nz * nz > reachSquared)
            return;
        const Vec3 min(low);
        if (!IsBoxInside(frustum, min, min + Vec3(static_cast<float>(CHUNK_SIZE))))
            return;
        mark |= SEEN;
        visible.push_back(c);
    };

    if (!isInRows) {
        // From above or below the world nothing stands between the camera and the rows it
        // looks at, and a walk from the nearest row would die in chunks out of the view.
        for (int y = 0; y < WORLD_HEIGHT_CHUNKS; ++y)
            for (int z = start.z - radius; z <= start.z + radius; ++z)
                for (int x = start.x - radius; x <= start.x + radius; ++x) {
                    const ChunkCoord c{x, y, z};
                    // The loops stay within the grid and the world's rows, so markOf never returns
                    // null here.
                    judge(c, *markOf(c));
                }
        return;
    }

    _queue.clear();
    judge(start, *markOf(start));
    // An entry of -1 marks the start, which is left through every face whatever its links, and is
    // queued even if judged unseen.
    _queue.push_back({start, -1, 0});
    for (std::size_t head = 0; head < _queue.size(); ++head) {
        // Copied, because push_back below may reallocate the queue.
        const Step step = _queue[head];
        const ChunkFaceLinks links = step.Entry < 0 ? ChunkFaceLinks::All() : LinksOf(step.Coord);
        for (int f = 0; f < CHUNK_FACE_COUNT; ++f) {
            // Travel gathers the directions taken so far, and a path never turns against one:
            // after PosX (bit 1), f = 0 is refused.
            if (step.Entry >= 0) {
                // Faces come in opposite pairs (NegX, PosX, ...): f ^ 1 walks back.
                if ((step.Travel & (1u << (f ^ 1))) != 0 ||
                    !links.IsLinked(static_cast<ChunkFace>(step.Entry), static_cast<ChunkFace>(f)))
                    continue;
            }
            const IVec3 s = STEPS[static_cast<std::size_t>(f)];
            const ChunkCoord next{step.Coord.x + s.x, step.Coord.y + s.y, step.Coord.z + s.z};
            std::uint8_t* mark = markOf(next);
            if (mark == nullptr)
                continue;
            const int entry = f ^ 1;
            // A chunk can be queued once per entry face, since each face may link to different
            // exits, but judging it once lists it once.
            if ((*mark & (1u << entry)) != 0)
                continue;
            if ((*mark & JUDGED) == 0)
                judge(next, *mark);
            // Chunks out of range or view are not queued, so no path goes on through them.
            if ((*mark & SEEN) == 0)
                continue;
            *mark = static_cast<std::uint8_t>(*mark | (1u << entry));
            _queue.push_back({next, static_cast<std::int8_t>(entry),
                              static_cast<std::uint8_t>(step.Travel | (1u << f))});
        }
    }
}

} // namespace hm
