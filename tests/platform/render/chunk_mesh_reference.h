// A plain voxel-by-voxel reading of how a chunk is meshed, and the decoding of the mesher's
// packed vertices into the same terms, so the two can be compared quad for quad.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/chunk_mesh.h"
#include "platform/voxel/types/voxel.h"

namespace hm::test {

// Meshes a chunk the slow, obvious way, voxel by voxel and face by face, and brings the mesher's
// packed output into the same form for comparison. ReferenceMesh works out the expected quads from
// a mesh input and a kind table, and Decode unpacks a mesh part and cuts merged quads back into
// one-voxel faces. Keys then turns either result into sorted whole numbers that do not depend on
// the order of the quads. ReferenceMesh does not merge, so a wrong merge shows as a difference.
struct RefVertex {
    Vec3 Position;
    Vec2 Uv;
    int Layer = 0;
    float Sun = 0.0f;
    float Torch = 0.0f;
    float Occlusion = 0.0f;
    float Shade = 0.0f;
};

// In drawing order: triangles 0, 1, 2 and 0, 2, 3.
using RefQuad = std::array<RefVertex, 4>;

// A face goes to Water when its kind is water, else to Cutout when the kind is cut-out, else to
// Opaque; crossed plants go straight to Cutout.
struct RefMesh {
    std::vector<RefQuad> Opaque, Cutout, Water;
};

// A merged quad comes back as the one-voxel faces it covers, so meshes compare by what they
// cover and how, whichever faces were merged.
inline std::vector<RefQuad> Decode(const MeshPart& part) {
    std::vector<RefQuad> quads;
    for (std::size_t q = 0; q < part.QuadCount(); ++q) {
        RefQuad quad;
        for (int k = 0; k < 4; ++k) {
            const ChunkVertex& v = part.Vertices[q * 4 + static_cast<std::size_t>(k)];
            quad[static_cast<std::size_t>(k)] = {v.Position(), v.Uv(),         v.Layer(),
                                                 v.SunLight(), v.TorchLight(), v.Occlusion(),
                                                 v.Shade()};
        }
        // Faces 0 to 5 lie in axis planes and may be merged. Higher numbers are passed through as
        // they are, like the plants' diagonals, which have no lane and row to cut along.
        const int face = static_cast<int>(part.Vertices[q * 4].Face());
        if (face >= 6) {
            quads.push_back(quad);
            continue;
        }
        // The plane's lane and row axes, as in the merge; the extent read from whole corners.
        const int lane = face < 2 ? 2 : 0;
        // Axes count x, y, z as 0, 1, 2. Faces 0 and 1 look along x and span z and y, faces 2 and
        // 3 look along y and span x and z, and the rest span x and y.
        const int row = face == 2 || face == 3 ? 2 : 1;
        float low[3] = {1e9f, 1e9f, 1e9f};
        float high[3] = {-1e9f, -1e9f, -1e9f};
        for (const RefVertex& v : quad) {
            // Rounding outwards keeps lowered water right: a side from y 6 to 6.6 gets the extent
            // 6 to 7, a height of one voxel and not zero.
            for (const int a : {lane, row}) {
                low[a] = std::min(low[a], std::floor(v.Position[a]));
                high[a] = std::max(high[a], std::ceil(v.Position[a]));
            }
        }
        const int width = static_cast<int>(high[lane] - low[lane]);
        const int height = static_cast<int>(high[row] - low[row]);
        for (int j = 0; j < height; ++j) {
            for (int i = 0; i < width; ++i) {
                // Only positions are changed in the copy. Uv, layer, light and occlusion are those
                // of the merged quad, so joining faces that were not alike shows up against the
                // reference.
                RefQuad unit = quad;
                for (RefVertex& v : unit) {
                    const bool laneFar = v.Position[lane] > low[lane];
                    const bool rowFar = v.Position[row] > low[row];
                    // Along an axis one voxel wide the position stays as decoded, which preserves
                    // a water top at 6.6. Otherwise the corner moves to its own cell: with low at
                    // 2 and i at 1, near corners go to 3 and far ones to 4.
                    if (width > 1)
                        v.Position[lane] = low[lane] + static_cast<float>(i + (laneFar ? 1 : 0));
                    if (height > 1)
                        v.Position[row] = low[row] + static_cast<float>(j + (rowFar ? 1 : 0));
                }
                quads.push_back(unit);
            }
        }
    }
    return quads;
}

inline RefMesh ReferenceMesh(const ChunkMeshInput& input, const MeshKindTable& kinds) {
    // A corner of face f is the voxel's position + Origin + U * a + V * b with a and b 0 or 1. The
    // top face of the voxel at (2, 3, 4), for example, starts at (2, 4, 4) and spreads along x and
    // z.
    struct Frame {
        IVec3 Normal, Origin, U, V;
        float Shade;
    };
    // Counter-clockwise seen from outside; side faces have v pointing up.
    static const Frame FRAMES[6] = {
        {{-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, 0.72f},
        {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0.72f},
        {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}, 0.55f},
        {{0, 1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 1.0f},
        {{0, 0, -1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0.86f},
        {{0, 0, 1}, {1, 0, 1}, {-1, 0, 0}, {0, 1, 0}, 0.86f},
    };
    // Indexed by the occlusion count below: 0 is a corner shut in from both sides, 3 an open one.
    static const float LEVELS[4] = {0.45f, 0.64f, 0.82f, 1.0f};
    const float scale = 1.0f / LIGHT_MAX;

    auto voxel = [&](const IVec3& p) -> const Voxel& { return input.At(p.x, p.y, p.z); };
    // A hidden voxel answers with a default kind whatever it holds, so it shows no faces, hides
    // none of its neighbours' and darkens no corner. The default is static because a reference to
    // it is returned.
    auto look = [&](const IVec3& p) -> const MeshKind& {
        static const MeshKind nothing;
        const Voxel& v = voxel(p);
        return (v.Flags & VOXEL_FLAG_HIDDEN) ? nothing : kinds.Of(v.Kind);
    };
    auto occludes = [&](const IVec3& p) { return look(p).IsOccluding; };
    auto isWater = [&](const IVec3& p) { return look(p).Shape == MeshShape::Water; };

    RefMesh mesh;
    for (int y = 0; y < CHUNK_SIZE; ++y) {
        for (int z = 0; z < CHUNK_SIZE; ++z) {
            for (int x = 0; x < CHUNK_SIZE; ++x) {
                const IVec3 p(x, y, z);
                const Voxel& v = voxel(p);
                if (v.Kind == EMPTY_VOXEL_KIND)
                    continue;
                const MeshKind& kind = look(p);
                const float sun = static_cast<float>(v.SunLight()) * scale;
                const float torch = static_cast<float>(v.TorchLight()) * scale;
                // Plants take the light of their own cell with no averaging, and no occlusion, so
                // both quads are evenly lit.
                if (kind.Shape == MeshShape::Cross) {
                    // Two vertical diagonals, one quad each (the renderer draws them two-sided).
                    static const int CORNERS[2][4][5] = {
                        {{0, 0, 0, 0, 1}, {1, 0, 1, 1, 1}, {1, 1, 1, 1, 0}, {0, 1, 0, 0, 0}},
                        {{1, 0, 0, 0, 1}, {0, 0, 1, 1, 1}, {0, 1, 1, 1, 0}, {1, 1, 0, 0, 0}},
                    };
                    for (const auto& corners : CORNERS) {
                        RefQuad quad;
                        for (int k = 0; k < 4; ++k) {
                            const int* c = corners[k];
                            quad[static_cast<std::size_t>(k)] = {
                                Vec3(p + IVec3(c[0], c[1], c[2])),
                                Vec2(static_cast<float>(c[3]), static_cast<float>(c[4])),
                                kind.Side,
                                sun,
                                torch,
                                1.0f,
                                0.9f};
                        }
                        mesh.Cutout.push_back(quad);
                    }
                    continue;
                }
                if (kind.Shape != MeshShape::Cube && kind.Shape != MeshShape::Water)
                    continue;
                const bool water = kind.Shape == MeshShape::Water;
                // The surface drops only when nothing but its own level decides it: water above
                // fills the cell, and level 0 also counts as full. Level 9 of 15 gives 0.6.
                float height = 1.0f;
                if (water && !isWater(p + IVec3(0, 1, 0)) && v.WaterLevel() != 0)
                    height = static_cast<float>(v.WaterLevel()) / WATER_LEVEL_FULL;
                for (int f = 0; f < 6; ++f) {
                    const Frame& face = FRAMES[f];
                    const IVec3 front = p + face.Normal;
                    if (occludes(front))
                        continue;
                    // Holds even between different levels, so no step is drawn where a low cell
                    // meets a full one.
                    if (water && isWater(front))
                        continue;
                    const Voxel& next = voxel(front);
                    // Cut-out kinds hide a shared face only between voxels of one kind: glass
                    // beside glass loses it, glass beside leaves keeps both.
                    if (!water && kind.IsCutout && next.Kind == v.Kind &&
                        !(next.Flags & VOXEL_FLAG_HIDDEN))
                        continue;
                    const bool isSide = face.Normal.y == 0;
                    const int layer = face.Normal.y > 0   ? kind.Top
                                      : face.Normal.y < 0 ? kind.Bottom
                                                          : kind.Side;
                    RefQuad quad;
                    int ao[4];
                    static const int PARAMS[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                    for (int k = 0; k < 4; ++k) {
                        const int a = PARAMS[k][0];
                        const int b = PARAMS[k][1];
                        // Steps from the cell in front of the face towards corner k, so su, sv and
                        // their sum reach the three other cells that touch this corner in that
                        // layer. They may lie in the shell around the chunk.
                        const IVec3 su = face.U * (a ? 1 : -1);
                        const IVec3 sv = face.V * (b ? 1 : -1);
                        const bool side1 = occludes(front + su);
                        const bool side2 = occludes(front + sv);
                        const bool diagonal = occludes(front + su + sv);
                        // Two blocked sides give 0 whatever stands on the diagonal, as it cannot
                        // be seen past them. Otherwise each blocker takes one off: a side and the
                        // diagonal leave 1.
                        ao[k] = side1 && side2 ? 0 : 3 - (int(side1) + int(side2) + int(diagonal));
                        int sunSum = voxel(front).SunLight();
                        int torchSum = voxel(front).TorchLight();
                        // The front cell always counts, so the average has at least one sample;
                        // occluding cells are left out, as their light would darken the corner a
                        // second time.
                        int count = 1;
                        auto add = [&](const IVec3& q) {
                            sunSum += voxel(q).SunLight();
                            torchSum += voxel(q).TorchLight();
                            ++count;
                        };
                        if (!side1)
                            add(front + su);
                        if (!side2)
                            add(front + sv);
                        if (!(side1 && side2) && !diagonal)
                            add(front + su + sv);
                        const IVec3 corner = p + face.Origin + face.U * a + face.V * b;
                        // Only the upper corners move to the water's surface; the bottom ones keep
                        // their whole height.
                        Vec3 position(corner);
                        if (water && corner.y > y)
                            position.y = static_cast<float>(y) + height;
                        // On a side, v runs down from the top of the tile. Lowered water cuts the
                        // tile instead of squeezing it: at height 0.6 the upper corners get 0.4.
                        quad[static_cast<std::size_t>(k)] = {
                            position,
                            Vec2(static_cast<float>(a), isSide
                                                            ? 1.0f - static_cast<float>(b) * height
                                                            : static_cast<float>(b)),
                            layer,
                            static_cast<float>(sunSum) * scale / static_cast<float>(count),
                            static_cast<float>(torchSum) * scale / static_cast<float>(count),
                            LEVELS[ao[k]],
                            face.Shade};
                    }
                    // The split runs between the two corners whose occlusion adds up higher.
                    if (ao[0] + ao[2] < ao[1] + ao[3])
                        std::rotate(quad.begin(), quad.begin() + 1, quad.end());
                    (water           ? mesh.Water
                     : kind.IsCutout ? mesh.Cutout
                                     : mesh.Opaque)
                        .push_back(quad);
                }
            }
        }
    }
    return mesh;
}

// A quad in whole numbers, started at whichever end of its split diagonal sorts first (both
// triangles stay the same), so meshes compare as sorted lists.
using QuadKey = std::array<long, 40>;

inline std::vector<QuadKey> Keys(const std::vector<RefQuad>& quads) {
    // Averages of one to four samples of fifteenths have denominators 15, 30, 45 or 60, which
    // divide 3600, so equal light lands on the same whole number despite float rounding.
    auto q = [](float v) { return std::lround(v * 3600.0f); };
    std::vector<QuadKey> keys;
    for (const RefQuad& quad : quads) {
        QuadKey best{};
        // Starting two corners on gives the same two triangles. Starting one corner on would move
        // the split to the other diagonal, so a wrong split still counts as a difference.
        for (int start : {0, 2}) {
            QuadKey key{};
            std::size_t at = 0;
            for (int k = 0; k < 4; ++k) {
                const RefVertex& v = quad[static_cast<std::size_t>((start + k) % 4)];
                for (float value :
                     {v.Position.x, v.Position.y, v.Position.z, v.Uv.x, v.Uv.y,
                      static_cast<float>(v.Layer), v.Sun, v.Torch, v.Occlusion, v.Shade})
                    key[at++] = q(value);
            }
            if (start == 0 || key < best)
                best = key;
        }
        keys.push_back(best);
    }
    // Duplicates are kept, so a face emitted twice is caught as well.
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace hm::test
