// The chunk mesher: faces, light, ambient occlusion.
#include <algorithm>
#include <utility>

#include "platform/render/asset_manifest.h"
#include "platform/render/chunk_mesh.h"
#include "platform/voxel/voxel_catalogue.h"
#include "platform/voxel/voxel_kind.h"
#include "platform/voxel/world_chunk.h"

namespace hm {

namespace {

// Each face: its normal, the corner it starts from, and the two edge directions u and v with
// u x v = -normal (right-handed arithmetic), which makes the quad counter-clockwise on screen
// when seen from outside in the world's left-handed frame. For side faces v points up.
struct FaceFrame {
    IVec3 Normal;
    IVec3 Origin;
    IVec3 U;
    IVec3 V;
    float Shade;
    bool IsTop;
    bool IsBottom;
};

constexpr float SHADE_X = 0.72f;
constexpr float SHADE_Z = 0.86f;

const FaceFrame FACES[6] = {
    {{-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, SHADE_X, false, false},
    {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, SHADE_X, false, false},
    {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}, 0.55f, false, true},
    {{0, 1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 1.0f, true, false},
    {{0, 0, -1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, SHADE_Z, false, false},
    {{0, 0, 1}, {1, 0, 1}, {-1, 0, 0}, {0, 1, 0}, SHADE_Z, false, false},
};

constexpr float AO_LEVELS[4] = {0.45f, 0.64f, 0.82f, 1.0f};
constexpr float LIGHT_SCALE = 1.0f / LIGHT_MAX;

struct CornerLight {
    float Sun;
    float Torch;
    int Ao; // 0 darkest .. 3 open
};

class Mesher {
public:
    Mesher(const ChunkMeshInput& input, const MeshKindTable& kinds) : _in(input), _kinds(kinds) {}

    ChunkMesh Build() {
        for (int y = 0; y < CHUNK_SIZE; ++y) {
            for (int z = 0; z < CHUNK_SIZE; ++z) {
                for (int x = 0; x < CHUNK_SIZE; ++x)
                    AddVoxel({x, y, z});
            }
        }
        return std::move(_mesh);
    }

private:
    const Voxel& At(const IVec3& p) const { return _in.At(p.x, p.y, p.z); }
    const MeshKind& KindAt(const IVec3& p) const {
        const Voxel& v = At(p);
        if (v.Flags & VOXEL_FLAG_HIDDEN)
            return _kinds.Of(EMPTY_VOXEL_KIND);
        return _kinds.Of(v.Kind);
    }
    bool IsOccluding(const IVec3& p) const { return KindAt(p).IsOccluding; }

    void AddVoxel(const IVec3& p) {
        const Voxel& voxel = At(p);
        if (voxel.IsEmpty() || (voxel.Flags & VOXEL_FLAG_HIDDEN))
            return;
        const MeshKind& kind = _kinds.Of(voxel.Kind);
        switch (kind.Shape) {
        case MeshShape::None:
            return;
        case MeshShape::Cross:
            Cross(p, voxel, kind);
            return;
        case MeshShape::Cube:
        case MeshShape::Water:
            break;
        }
        for (const FaceFrame& face : FACES) {
            const IVec3 front = p + face.Normal;
            const Voxel& neighbour = At(front);
            const MeshKind& other = KindAt(front);
            if (other.IsOccluding)
                continue;
            if (kind.Shape == MeshShape::Water) {
                if (other.Shape == MeshShape::Water)
                    continue;
            } else if (kind.IsCutout && neighbour.Kind == voxel.Kind &&
                       !(neighbour.Flags & VOXEL_FLAG_HIDDEN)) {
                continue;
            }
            Face(p, voxel, kind, face);
        }
    }

    CornerLight Corner(const IVec3& front, const IVec3& su, const IVec3& sv) const {
        const bool side1 = IsOccluding(front + su);
        const bool side2 = IsOccluding(front + sv);
        const bool corner = IsOccluding(front + su + sv);
        const int ao = side1 && side2 ? 0 : 3 - (int(side1) + int(side2) + int(corner));
        int sun = At(front).SunLight();
        int torch = At(front).TorchLight();
        int count = 1;
        auto add = [&](const IVec3& q, bool occluding) {
            if (occluding)
                return;
            sun += At(q).SunLight();
            torch += At(q).TorchLight();
            ++count;
        };
        add(front + su, side1);
        add(front + sv, side2);
        if (!(side1 && side2))
            add(front + su + sv, corner);
        return {static_cast<float>(sun) * LIGHT_SCALE / static_cast<float>(count),
                static_cast<float>(torch) * LIGHT_SCALE / static_cast<float>(count), ao};
    }

    float WaterHeight(const IVec3& p, const Voxel& voxel) const {
        if (KindAt(p + IVec3(0, 1, 0)).Shape == MeshShape::Water)
            return 1.0f;
        const int level = voxel.WaterLevel();
        // A water voxel without a level is full (generated seas).
        return level == 0 ? 1.0f : static_cast<float>(level) / WATER_LEVEL_FULL;
    }

    void Face(const IVec3& p, const Voxel& voxel, const MeshKind& kind, const FaceFrame& face) {
        MeshPart& part = kind.Shape == MeshShape::Water ? _mesh.Water
                         : kind.IsCutout                ? _mesh.Cutout
                                                        : _mesh.Opaque;
        const float layer = static_cast<float>(face.IsTop      ? kind.Top
                                               : face.IsBottom ? kind.Bottom
                                                               : kind.Side);
        const float height = kind.Shape == MeshShape::Water ? WaterHeight(p, voxel) : 1.0f;
        const IVec3 front = p + face.Normal;
        static constexpr int PARAMS[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const auto base = static_cast<std::uint32_t>(part.Vertices.size());
        int ao[4];
        for (int k = 0; k < 4; ++k) {
            const int a = PARAMS[k][0];
            const int b = PARAMS[k][1];
            Vec3 position = Vec3(p + face.Origin + face.U * a + face.V * b);
            if (position.y > static_cast<float>(p.y))
                position.y =
                    static_cast<float>(p.y) + (position.y - static_cast<float>(p.y)) * height;
            const IVec3 su = face.U * (a ? 1 : -1);
            const IVec3 sv = face.V * (b ? 1 : -1);
            const CornerLight light = Corner(front, su, sv);
            ao[k] = light.Ao;
            const bool isSide = !face.IsTop && !face.IsBottom;
            const float u = static_cast<float>(a);
            const float v = isSide ? 1.0f - static_cast<float>(b) * height : static_cast<float>(b);
            part.Vertices.push_back({position,
                                     {u, v, layer},
                                     {light.Sun, light.Torch, AO_LEVELS[light.Ao], face.Shade}});
        }
        // Split along the diagonal whose ends are alike, so a dark corner does not smear across.
        if (ao[0] + ao[2] >= ao[1] + ao[3]) {
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                part.Indices.push_back(base + i);
        } else {
            for (std::uint32_t i : {1u, 2u, 3u, 1u, 3u, 0u})
                part.Indices.push_back(base + i);
        }
    }

    void Cross(const IVec3& p, const Voxel& voxel, const MeshKind& kind) {
        const float sun = static_cast<float>(voxel.SunLight()) * LIGHT_SCALE;
        const float torch = static_cast<float>(voxel.TorchLight()) * LIGHT_SCALE;
        const Vec3 o(p);
        const Vec3 diagonals[2][2] = {{{0, 0, 0}, {1, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}};
        const float layer = static_cast<float>(kind.Side);
        for (const auto& d : diagonals) {
            // Both windings, so the plant shows from either side with back faces culled.
            for (int side = 0; side < 2; ++side) {
                const Vec3 a = side ? d[1] : d[0];
                const Vec3 b = side ? d[0] : d[1];
                const auto base = static_cast<std::uint32_t>(_mesh.Cutout.Vertices.size());
                const Vec3 corners[4] = {o + a, o + b, o + b + Vec3(0, 1, 0),
                                         o + a + Vec3(0, 1, 0)};
                const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
                for (int k = 0; k < 4; ++k)
                    _mesh.Cutout.Vertices.push_back(
                        {corners[k], {uvs[k].x, uvs[k].y, layer}, {sun, torch, 1.0f, 0.9f}});
                for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                    _mesh.Cutout.Indices.push_back(base + i);
            }
        }
    }

    const ChunkMeshInput& _in;
    const MeshKindTable& _kinds;
    ChunkMesh _mesh;
};

std::uint16_t Layer(const AssetManifest& manifest, const std::string& name,
                    std::vector<std::string>& missing) {
    if (name.empty())
        return 0;
    if (const std::optional<int> layer = manifest.FaceLayer(name))
        return static_cast<std::uint16_t>(*layer);
    if (std::find(missing.begin(), missing.end(), name) == missing.end())
        missing.push_back(name);
    return 0;
}

} // namespace

ChunkMeshInput ChunkMeshInput::FromChunk(const WorldChunk& chunk) {
    ChunkMeshInput input;
    Voxel open;
    open.SetSunLight(LIGHT_MAX);
    input.Voxels.fill(open);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                // Diagonal neighbours are reached through the face neighbours.
                const WorldChunk* source = &chunk;
                if (dx != 0 && source)
                    source = source->Neighbor(dx < 0 ? ChunkFace::NegX : ChunkFace::PosX);
                if (dz != 0 && source)
                    source = source->Neighbor(dz < 0 ? ChunkFace::NegZ : ChunkFace::PosZ);
                if (dy != 0 && source)
                    source = source->Neighbor(dy < 0 ? ChunkFace::NegY : ChunkFace::PosY);
                if (source == nullptr)
                    continue;
                auto range = [](int d) {
                    return d < 0   ? std::pair{-1, 0}
                           : d > 0 ? std::pair{CHUNK_SIZE, CHUNK_SIZE + 1}
                                   : std::pair{0, CHUNK_SIZE};
                };
                const auto [x0, x1] = range(dx);
                const auto [y0, y1] = range(dy);
                const auto [z0, z1] = range(dz);
                for (int y = y0; y < y1; ++y) {
                    for (int z = z0; z < z1; ++z) {
                        for (int x = x0; x < x1; ++x)
                            input.At(x, y, z) = source->At(
                                VoxelIndex(x & CHUNK_MASK, y & CHUNK_MASK, z & CHUNK_MASK));
                    }
                }
            }
        }
    }
    return input;
}

MeshKindTable MeshKindTable::FromKinds(const std::vector<const VoxelKind*>& kinds,
                                       const AssetManifest& manifest) {
    MeshKindTable table;
    table._kinds.resize(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const VoxelKind* kind = kinds[i];
        if (kind == nullptr || i == EMPTY_VOXEL_KIND)
            continue;
        MeshKind& look = table._kinds[i];
        switch (kind->RenderType) {
        case VoxelRenderType::Opaque:
            look.Shape = MeshShape::Cube;
            look.IsOccluding = true;
            break;
        case VoxelRenderType::Cutout:
            look.Shape = kind->IsSolid ? MeshShape::Cube : MeshShape::Cross;
            look.IsCutout = true;
            break;
        case VoxelRenderType::Water:
            look.Shape = MeshShape::Water;
            break;
        case VoxelRenderType::CustomModel:
            continue;
        }
        look.Top = Layer(manifest, kind->Textures.Top, table._missingFaces);
        look.Side = Layer(manifest, kind->Textures.Side, table._missingFaces);
        look.Bottom = Layer(manifest, kind->Textures.Bottom, table._missingFaces);
    }
    return table;
}

MeshKindTable MeshKindTable::FromCatalogue(const VoxelCatalogue& catalogue,
                                           const AssetManifest& manifest) {
    std::vector<const VoxelKind*> kinds;
    for (std::size_t i = 0; i < catalogue.KindCount(); ++i)
        kinds.push_back(&catalogue.Kind(static_cast<std::uint16_t>(i)));
    return FromKinds(kinds, manifest);
}

void MeshKindTable::Set(std::uint16_t kind, const MeshKind& look) {
    if (kind >= _kinds.size())
        _kinds.resize(static_cast<std::size_t>(kind) + 1);
    _kinds[kind] = look;
}

ChunkMesh BuildChunkMesh(const ChunkMeshInput& input, const MeshKindTable& kinds) {
    return Mesher(input, kinds).Build();
}

} // namespace hm
