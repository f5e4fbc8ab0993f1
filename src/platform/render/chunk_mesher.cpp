// The chunk mesher: faces, light, ambient occlusion.
#include <algorithm>
#include <cstddef>
#include <cstring>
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

constexpr int SIZE = ChunkMeshInput::SIZE;
constexpr int ROW = SIZE;          // flat index step for +z
constexpr int LAYER = SIZE * SIZE; // flat index step for +y
constexpr int ROWS = SIZE * SIZE;  // rows of SIZE voxels along x
constexpr int CELLS = SIZE * SIZE * SIZE;
// Row bit b is x = b - 1; bits 1..16 are the chunk's own voxels.
constexpr std::uint32_t INTERIOR = ((1u << CHUNK_SIZE) - 1) << 1;

// Classify reads a voxel's kind and flags as the first four bytes of its record.
static_assert(offsetof(Voxel, Kind) == 0 && offsetof(Voxel, Flags) == 2);

int Offset(const IVec3& d) {
    return d.x + d.z * ROW + d.y * LAYER;
}

// The mean of up to four light levels, computed exactly as sum * scale / count would be.
struct LightMeans {
    float Of[4 * LIGHT_MAX + 1][5];
    LightMeans() : Of{} {
        for (int sum = 0; sum <= 4 * LIGHT_MAX; ++sum)
            for (int count = 1; count <= 4; ++count)
                Of[sum][count] = static_cast<float>(sum) * LIGHT_SCALE / static_cast<float>(count);
    }
};

// A face's corners with their flat offsets from the voxel in front of the face: the two side
// voxels and the diagonal one, which decide the corner's occlusion and light.
struct FaceCorners {
    IVec3 Position[4]; // relative to the voxel
    int Side1[4];
    int Side2[4];
    int Diagonal[4];
    int Front;
    float U[4];
    float B[4];
};

constexpr int PARAMS[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

struct FaceTables {
    FaceCorners Faces[6];
    LightMeans Light;
    FaceTables() : Faces{} {
        for (int f = 0; f < 6; ++f) {
            const FaceFrame& face = FACES[f];
            FaceCorners& c = Faces[f];
            c.Front = Offset(face.Normal);
            for (int k = 0; k < 4; ++k) {
                const int a = PARAMS[k][0];
                const int b = PARAMS[k][1];
                c.Position[k] = face.Origin + face.U * a + face.V * b;
                const IVec3 su = face.U * (a ? 1 : -1);
                const IVec3 sv = face.V * (b ? 1 : -1);
                c.Side1[k] = Offset(su);
                c.Side2[k] = Offset(sv);
                c.Diagonal[k] = Offset(su + sv);
                c.U[k] = static_cast<float>(a);
                c.B[k] = static_cast<float>(b);
            }
        }
    }
};

const FaceTables& Tables() {
    static const FaceTables tables;
    return tables;
}

// Works on one class byte per voxel of the padded input (hidden voxels read as empty) and, per
// row of 18 voxels along x, bit masks of what occludes and what draws, so whole rows of air or
// buried stone cost a few bit operations and a face's visibility is a mask test.
class Mesher {
public:
    Mesher(const ChunkMeshInput& input, const MeshKindTable& kinds)
        : _vox(input.Voxels.data()), _kinds(kinds), _t(Tables()) {
        std::memset(_cls + CELLS, 0, 8);
    }

    ChunkMesh Build() {
        Classify();
        Reserve();
        for (int y = 0; y < CHUNK_SIZE; ++y) {
            for (int z = 0; z < CHUNK_SIZE; ++z)
                MeshRow((z + 1) + (y + 1) * SIZE, y, z);
        }
        return std::move(_mesh);
    }

private:
    void Classify() {
        const std::vector<std::uint8_t>& bits = _kinds.ShapeBits();
        const std::uint8_t* table = bits.data();
        // The table ends with a zero byte that every kind beyond it reads.
        const unsigned last = static_cast<unsigned>(bits.size() - 1);
        for (int i = 0; i < CELLS; ++i) {
            // Kind, flags and light in one load; hidden voxels classify as empty ones.
            std::uint32_t head;
            std::memcpy(&head, &_vox[i], sizeof head);
            unsigned kind = head & 0xFFFFu;
            kind &= ((head >> 16) & VOXEL_FLAG_HIDDEN) ? 0u : 0xFFFFu;
            kind = kind < last ? kind : last;
            _cls[i] = table[kind];
        }
        for (int r = 0; r < ROWS; ++r) {
            const std::uint8_t* cls = _cls + r * SIZE;
            _occ[r] = RowBits(cls, MESH_BIT_OCCLUDING);
            const std::uint32_t drawn = RowBits(cls, MESH_BIT_DRAWN) & INTERIOR;
            if (drawn == 0) {
                _opaque[r] = _cutout[r] = _water[r] = _cross[r] = 0;
                continue;
            }
            const std::uint32_t cube = RowBits(cls, MESH_BIT_CUBE) & drawn;
            const std::uint32_t cut = RowBits(cls, MESH_BIT_CUTOUT);
            _opaque[r] = cube & ~cut;
            _cutout[r] = cube & cut;
            _water[r] = RowBits(cls, MESH_BIT_WATER) & drawn;
            _cross[r] = RowBits(cls, MESH_BIT_CROSS) & drawn;
        }
    }

    // One bit per voxel of a row of SIZE class bytes: whether the byte has `bit`.
    static std::uint32_t RowBits(const std::uint8_t* row, std::uint8_t bit) {
        const int shift = __builtin_ctz(bit);
        auto gather = [shift](const std::uint8_t* p) {
            std::uint64_t x;
            std::memcpy(&x, p, sizeof x);
            // Moves bit 0 of each of the eight bytes (little-endian) to bits 0..7 of the top byte.
            return static_cast<std::uint32_t>(
                (((x >> shift) & 0x0101010101010101ull) * 0x0102040810204080ull) >> 56);
        };
        const std::uint32_t tail = gather(row + 16) & 0x3u;
        return gather(row) | (gather(row + 8) << 8) | (tail << 16);
    }

    // Faces not hidden by an occluding neighbour, per direction, for a row's cube voxels.
    void FaceMasks(int r, std::uint32_t cubes, std::uint32_t out[6]) const {
        const std::uint32_t m = _occ[r];
        out[0] = cubes & ~(m << 1);
        out[1] = cubes & ~(m >> 1);
        out[2] = cubes & ~_occ[r - SIZE];
        out[3] = cubes & ~_occ[r + SIZE];
        out[4] = cubes & ~_occ[r - 1];
        out[5] = cubes & ~_occ[r + 1];
    }

    // Without a hardware popcount target the builtin is a library call; this is inline.
    static std::size_t BitCount(std::uint32_t x) {
        x = x - ((x >> 1) & 0x55555555u);
        x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
        x = (x + (x >> 4)) & 0x0F0F0F0Fu;
        return static_cast<std::size_t>((x * 0x01010101u) >> 24);
    }

    static std::size_t FaceCount(const std::uint32_t masks[6]) {
        std::size_t n = 0;
        for (int f = 0; f < 6; ++f)
            n += BitCount(masks[f]);
        return n;
    }

    // An upper bound of each part's quads (faces between like cut-out or water voxels are
    // counted but dropped later), so each vector grows once.
    void Reserve() {
        std::size_t opaque = 0, cutout = 0, water = 0;
        std::uint32_t masks[6];
        for (int y = 0; y < CHUNK_SIZE; ++y) {
            for (int z = 0; z < CHUNK_SIZE; ++z) {
                const int r = (z + 1) + (y + 1) * SIZE;
                if (_opaque[r]) {
                    FaceMasks(r, _opaque[r], masks);
                    opaque += FaceCount(masks);
                }
                if (_cutout[r]) {
                    FaceMasks(r, _cutout[r], masks);
                    cutout += FaceCount(masks);
                }
                if (_water[r]) {
                    FaceMasks(r, _water[r], masks);
                    water += FaceCount(masks);
                }
                cutout += 4 * BitCount(_cross[r]);
            }
        }
        auto reserve = [](MeshPart& part, std::size_t quads) {
            part.Vertices.reserve(quads * 4);
            part.Indices.reserve(quads * 6);
        };
        reserve(_mesh.Opaque, opaque);
        reserve(_mesh.Cutout, cutout);
        reserve(_mesh.Water, water);
    }

    void MeshRow(int r, int y, int z) {
        const std::uint32_t cubes = _opaque[r] | _cutout[r] | _water[r];
        const std::uint32_t cross = _cross[r];
        if ((cubes | cross) == 0)
            return;
        std::uint32_t masks[6];
        FaceMasks(r, cubes, masks);
        std::uint32_t todo =
            cross | masks[0] | masks[1] | masks[2] | masks[3] | masks[4] | masks[5];
        while (todo != 0) {
            const int b = __builtin_ctz(todo);
            todo &= todo - 1;
            const int i = r * SIZE + b;
            const IVec3 p(b - 1, y, z);
            const Voxel& voxel = _vox[i];
            const MeshKind& kind = _kinds.Of(voxel.Kind);
            if (cross & (1u << b)) {
                Cross(p, voxel, kind);
                continue;
            }
            const bool isWater = _cls[i] & MESH_BIT_WATER;
            const bool checkLike = isWater || kind.IsCutout;
            unsigned faces = 0;
            for (int f = 0; f < 6; ++f)
                faces |= ((masks[f] >> b) & 1u) << f;
            while (faces != 0) {
                const int f = __builtin_ctz(faces);
                faces &= faces - 1;
                if (checkLike) {
                    const int n = i + _t.Faces[f].Front;
                    if (isWater) {
                        if (_cls[n] & MESH_BIT_WATER)
                            continue;
                    } else if (_vox[n].Kind == voxel.Kind && !(_vox[n].Flags & VOXEL_FLAG_HIDDEN)) {
                        continue;
                    }
                }
                Face(p, i, voxel, kind, f, isWater);
            }
        }
    }

    bool IsOccluding(int i) const { return _cls[i] & MESH_BIT_OCCLUDING; }

    float WaterHeight(int i, const Voxel& voxel) const {
        if (_cls[i + LAYER] & MESH_BIT_WATER)
            return 1.0f;
        const int level = voxel.WaterLevel();
        // A water voxel without a level is full (generated seas).
        return level == 0 ? 1.0f : static_cast<float>(level) / WATER_LEVEL_FULL;
    }

    void Face(const IVec3& p, int i, const Voxel& voxel, const MeshKind& kind, int f,
              bool isWater) {
        const FaceFrame& face = FACES[f];
        const FaceCorners& corners = _t.Faces[f];
        MeshPart& part = isWater ? _mesh.Water : kind.IsCutout ? _mesh.Cutout : _mesh.Opaque;
        const float layer = static_cast<float>(face.IsTop      ? kind.Top
                                               : face.IsBottom ? kind.Bottom
                                                               : kind.Side);
        const float height = isWater ? WaterHeight(i, voxel) : 1.0f;
        const bool isSide = !face.IsTop && !face.IsBottom;
        const int front = i + corners.Front;
        const unsigned frontLight = _vox[front].Light;
        const std::size_t first = part.Vertices.size();
        const auto base = static_cast<std::uint32_t>(first);
        // Grown once per quad and written in place: one capacity check instead of ten.
        part.Vertices.resize(first + 4);
        ChunkVertex* out = part.Vertices.data() + first;
        int ao[4];
        for (int k = 0; k < 4; ++k) {
            const IVec3 corner = p + corners.Position[k];
            Vec3 position = Vec3(corner);
            if (isWater && corner.y > p.y)
                position.y =
                    static_cast<float>(p.y) + (position.y - static_cast<float>(p.y)) * height;
            const int i1 = front + corners.Side1[k];
            const int i2 = front + corners.Side2[k];
            const int i3 = front + corners.Diagonal[k];
            const bool side1 = IsOccluding(i1);
            const bool side2 = IsOccluding(i2);
            const bool diagonal = IsOccluding(i3);
            ao[k] = side1 && side2 ? 0 : 3 - (int(side1) + int(side2) + int(diagonal));
            // Occluding voxels add no light; masks rather than branches, as these are random.
            const unsigned l1 = _vox[i1].Light & (side1 ? 0u : 0xFFu);
            const unsigned l2 = _vox[i2].Light & (side2 ? 0u : 0xFFu);
            const bool useDiagonal = !(side1 && side2) && !diagonal;
            const unsigned l3 = _vox[i3].Light & (useDiagonal ? 0xFFu : 0u);
            const unsigned sun = (frontLight & 0x0Fu) + (l1 & 0x0Fu) + (l2 & 0x0Fu) + (l3 & 0x0Fu);
            const unsigned torch = (frontLight >> 4) + (l1 >> 4) + (l2 >> 4) + (l3 >> 4);
            const int count = 1 + int(!side1) + int(!side2) + int(useDiagonal);
            const float v = isSide ? 1.0f - corners.B[k] * height : corners.B[k];
            out[k] = {
                position,
                {corners.U[k], v, layer},
                {_t.Light.Of[sun][count], _t.Light.Of[torch][count], AO_LEVELS[ao[k]], face.Shade}};
        }
        // Split along the diagonal whose ends are alike, so a dark corner does not smear across.
        static constexpr std::uint32_t SPLIT[2][6] = {{0, 1, 2, 0, 2, 3}, {1, 2, 3, 1, 3, 0}};
        const std::uint32_t* order = SPLIT[ao[0] + ao[2] >= ao[1] + ao[3] ? 0 : 1];
        const std::size_t at = part.Indices.size();
        part.Indices.resize(at + 6);
        std::uint32_t* indices = part.Indices.data() + at;
        for (int n = 0; n < 6; ++n)
            indices[n] = base + order[n];
    }

    void Cross(const IVec3& p, const Voxel& voxel, const MeshKind& kind) {
        // Two diagonal quads, each in both windings so the plant shows from either side with
        // back faces culled. Corners are small integers, so adding them to the voxel is exact.
        static constexpr float CORNERS[16][5] = {
            {0, 0, 0, 0, 1}, {1, 0, 1, 1, 1}, {1, 1, 1, 1, 0}, {0, 1, 0, 0, 0},
            {1, 0, 1, 0, 1}, {0, 0, 0, 1, 1}, {0, 1, 0, 1, 0}, {1, 1, 1, 0, 0},
            {1, 0, 0, 0, 1}, {0, 0, 1, 1, 1}, {0, 1, 1, 1, 0}, {1, 1, 0, 0, 0},
            {0, 0, 1, 0, 1}, {1, 0, 0, 1, 1}, {1, 1, 0, 1, 0}, {0, 1, 1, 0, 0},
        };
        const float sun = static_cast<float>(voxel.SunLight()) * LIGHT_SCALE;
        const float torch = static_cast<float>(voxel.TorchLight()) * LIGHT_SCALE;
        const Vec3 o(p);
        const float layer = static_cast<float>(kind.Side);
        MeshPart& part = _mesh.Cutout;
        const auto base = static_cast<std::uint32_t>(part.Vertices.size());
        for (const auto& c : CORNERS)
            part.Vertices.push_back(
                {o + Vec3(c[0], c[1], c[2]), {c[3], c[4], layer}, {sun, torch, 1.0f, 0.9f}});
        for (std::uint32_t q = 0; q < 4; ++q) {
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                part.Indices.push_back(base + q * 4 + i);
        }
    }

    const Voxel* _vox;
    const MeshKindTable& _kinds;
    const FaceTables& _t;
    // Eight bytes of slack: a row's last voxels are read eight bytes at a time.
    std::uint8_t _cls[CELLS + 8];
    std::uint32_t _occ[ROWS];
    std::uint32_t _opaque[ROWS];
    std::uint32_t _cutout[ROWS];
    std::uint32_t _water[ROWS];
    std::uint32_t _cross[ROWS];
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
    table._bits.assign(table._kinds.size() + 1, 0);
    for (std::size_t i = 0; i < table._kinds.size(); ++i)
        table.UpdateBits(i);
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
    _bits.resize(_kinds.size() + 1, 0);
    UpdateBits(kind);
}

void MeshKindTable::UpdateBits(std::size_t kind) {
    const MeshKind& look = _kinds[kind];
    std::uint8_t bits = look.IsOccluding ? MESH_BIT_OCCLUDING : 0;
    if (kind != EMPTY_VOXEL_KIND)
        bits |= MESH_BIT_DRAWN;
    if (look.IsCutout)
        bits |= MESH_BIT_CUTOUT;
    switch (look.Shape) {
    case MeshShape::None:
        break;
    case MeshShape::Cube:
        bits |= MESH_BIT_CUBE;
        break;
    case MeshShape::Water:
        bits |= MESH_BIT_WATER;
        break;
    case MeshShape::Cross:
        bits |= MESH_BIT_CROSS;
        break;
    }
    _bits[kind] = bits;
}

ChunkMesh BuildChunkMesh(const ChunkMeshInput& input, const MeshKindTable& kinds) {
    return Mesher(input, kinds).Build();
}

} // namespace hm
