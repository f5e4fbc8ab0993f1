// The chunk mesher: visible faces with their light and ambient occlusion, packed into vertices.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/chunk_mesh.h"

namespace hm {

namespace {

constexpr int SIZE = ChunkMeshInput::SIZE;
constexpr int LAYER = SIZE * SIZE; // flat index step for +y; +z is SIZE
constexpr int ROWS = SIZE * SIZE;  // rows of SIZE voxels along x: row + 1 is +z, row + SIZE is +y
constexpr int CELLS = ROWS * SIZE;
constexpr std::uint32_t FULL_ROW = (1u << SIZE) - 1;
// Row bit b is x = b - 1; bits 1..16 are the chunk's own voxels.
constexpr std::uint32_t INTERIOR = ((1u << CHUNK_SIZE) - 1) << 1;
// The most vertices one row of the chunk adds to one part: all six faces of 16 cubes (a plant
// adds 16).
constexpr std::size_t ROW_VERTICES = CHUNK_SIZE * 6 * 4;

// Vertices are assembled as one 64-bit word each, corner word first.
static_assert(std::endian::native == std::endian::little);

// A voxel's kind, flags and light are read as the first four bytes of its record.
static_assert(offsetof(Voxel, Kind) == 0 && offsetof(Voxel, Flags) == 2 &&
              offsetof(Voxel, Light) == 3);

using Bytes16 = std::uint64_t __attribute__((vector_size(16)));

std::uint64_t Load64(const void* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Sunlight in the low byte, torch light in the high one: four of them add up without the two
// running into each other.
std::uint16_t Spread(unsigned light) {
    return static_cast<std::uint16_t>((light & 0x0Fu) | ((light & 0xF0u) << 4));
}

struct Step {
    int X, Y, Z;
};

constexpr Step operator+(Step a, Step b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}
constexpr Step operator*(Step a, int k) {
    return {a.X * k, a.Y * k, a.Z * k};
}
constexpr int Dot(Step a, Step b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

// Each face in MeshFace order: its normal, the corner it starts from, and the two edge
// directions u and v with u x v = -normal (right-handed arithmetic), which makes the quad
// counter-clockwise on screen when seen from outside in the world's left-handed frame. For
// side faces v points up.
struct FaceFrame {
    Step Normal, Origin, U, V;
};

constexpr FaceFrame FRAMES[6] = {
    {{-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}}, {{0, 1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, -1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {1, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
};

// The 3x3 voxels in front of a face form its plane: lanes run along x (along z for the x
// faces), plane rows along the remaining axis, both from minus to plus. A corner's light and
// occlusion come from the 2x2 window of the plane that touches it; a window is named
// lane + 2 * row of its minus corner.
struct FaceLayout {
    bool LanesAlongX;
    int FrontRow;            // lanes along x: row offset of the plane's middle row
    int RowStep;             // lanes along x: row offset between plane rows
    int FrontBit;            // x faces: x offset of the plane
    int Front;               // flat offset of the voxel in front
    std::uint32_t Corner[4]; // position offset, u, v and face bits of each corner
    int Window[4];
    bool IsRaised[4]; // the corners a partly filled water voxel lowers
    int FlipBit;      // the PlaneShading::Flip bit that splits this face along its other diagonal
};

constexpr FaceLayout Layout(int f) {
    const FaceFrame& frame = FRAMES[f];
    const Step n = frame.Normal;
    FaceLayout l{};
    l.LanesAlongX = n.X == 0;
    const Step lane = l.LanesAlongX ? Step{1, 0, 0} : Step{0, 0, 1};
    const Step row = n.Y != 0 ? Step{0, 0, 1} : Step{0, 1, 0};
    l.FrontRow = n.Z + n.Y * SIZE;
    l.RowStep = row.Z + row.Y * SIZE;
    l.FrontBit = n.X;
    l.Front = n.X + n.Z * SIZE + n.Y * LAYER;
    const bool isSide = n.Y == 0;
    constexpr int PARAMS[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
        const int a = PARAMS[k][0];
        const int b = PARAMS[k][1];
        const Step c = frame.Origin + frame.U * a + frame.V * b;
        const Step toward = frame.U * (a ? 1 : -1) + frame.V * (b ? 1 : -1);
        l.Window[k] = (Dot(toward, lane) > 0 ? 1 : 0) + (Dot(toward, row) > 0 ? 2 : 0);
        const int v = isSide ? 1 - b : b;
        l.Corner[k] =
            static_cast<std::uint32_t>(c.X | c.Y << 5 | c.Z << 10 | a << ChunkVertex::U_BIT |
                                       v << ChunkVertex::V_BIT | f << ChunkVertex::FACE_SHIFT);
        l.IsRaised[k] = c.Y == 1;
    }
    l.FlipBit = l.Window[0] == 0 || l.Window[0] == 3 ? 0 : 1;
    return l;
}

constexpr FaceLayout LAYOUTS[6] = {Layout(0), Layout(1), Layout(2),
                                   Layout(3), Layout(4), Layout(5)};

// For each of the 512 ways the plane's voxels can occlude (bit lane + 3 * row): which
// voxels' light counts, and each window's occlusion level and light sample count.
struct PlaneShading {
    std::uint64_t Mask[3];    // per plane row, 16 bits per lane
    std::uint32_t Shading[4]; // per window: occlusion level and light samples, placed
    std::uint8_t Flip;        // bit 0: windows 0 and 3 darker than 1 and 2; bit 1: the reverse
};

struct PlaneTable {
    PlaneShading Of[512];

    PlaneTable() : Of{} {
        for (unsigned n = 0; n < 512; ++n) {
            auto occludes = [n](int lane, int row) { return ((n >> (lane + 3 * row)) & 1u) != 0; };
            PlaneShading& e = Of[n];
            for (int row = 0; row < 3; ++row) {
                for (int lane = 0; lane < 3; ++lane) {
                    bool counts;
                    if (lane == 1 && row == 1)
                        counts = true; // the voxel in front, never occluding
                    else if (lane == 1 || row == 1)
                        counts = !occludes(lane, row);
                    else // a diagonal one, seen only past at least one open side
                        counts = !occludes(lane, row) && !(occludes(lane, 1) && occludes(1, row));
                    if (counts)
                        e.Mask[row] |= 0xFFFFull << (16 * lane);
                }
            }
            int level[4];
            for (int w = 0; w < 4; ++w) {
                const int lane = (w & 1) ? 2 : 0;
                const int row = (w & 2) ? 2 : 0;
                const bool side1 = occludes(lane, 1);
                const bool side2 = occludes(1, row);
                const bool diagonal = occludes(lane, row);
                level[w] = side1 && side2 ? 0 : 3 - (int(side1) + int(side2) + int(diagonal));
                const int samples =
                    1 + int(!side1) + int(!side2) + int(!(side1 && side2) && !diagonal);
                e.Shading[w] =
                    static_cast<std::uint32_t>(level[w] << ChunkVertex::OCCLUSION_SHIFT |
                                               (samples - 1) << ChunkVertex::SAMPLES_SHIFT);
            }
            // A quad is split along the diagonal whose ends are alike, so a dark corner does not
            // smear across it.
            e.Flip = static_cast<std::uint8_t>((level[0] + level[3] < level[1] + level[2] ? 1 : 0) |
                                               (level[1] + level[2] < level[0] + level[3] ? 2 : 0));
        }
    }
};

const PlaneTable& Planes() {
    static const PlaneTable table;
    return table;
}

// Two diagonal quads, each in both windings so the plant shows from either side with back faces
// culled: position offset, u, v of each corner.
constexpr int CROSS_CORNERS[16][5] = {
    {0, 0, 0, 0, 1}, {1, 0, 1, 1, 1}, {1, 1, 1, 1, 0}, {0, 1, 0, 0, 0},
    {1, 0, 1, 0, 1}, {0, 0, 0, 1, 1}, {0, 1, 0, 1, 0}, {1, 1, 1, 0, 0},
    {1, 0, 0, 0, 1}, {0, 0, 1, 1, 1}, {0, 1, 1, 1, 0}, {1, 1, 0, 0, 0},
    {0, 0, 1, 0, 1}, {1, 0, 0, 1, 1}, {1, 1, 0, 1, 0}, {0, 1, 1, 0, 0},
};

constexpr std::uint32_t CrossCorner(int c) {
    const int* p = CROSS_CORNERS[c];
    // Fully open and one light sample: the plant's own voxel.
    return static_cast<std::uint32_t>(p[0] | p[1] << 5 | p[2] << 10 | p[3] << ChunkVertex::U_BIT |
                                      p[4] << ChunkVertex::V_BIT |
                                      static_cast<int>(MeshFace::Cross) << ChunkVertex::FACE_SHIFT |
                                      3 << ChunkVertex::OCCLUSION_SHIFT);
}

// Whole quads in 16-byte moves. Not the C library's copy: for a block this size it may use a
// string instruction that some processors run many times slower when the destination lies
// just above the source modulo 4 KiB, and where the heap puts the result is up to chance.
void CopyQuads(ChunkVertex* to, const ChunkVertex* from, std::size_t vertices) {
    static_assert(4 * sizeof(ChunkVertex) % sizeof(Bytes16) == 0);
    auto* out = reinterpret_cast<unsigned char*>(to);
    const auto* in = reinterpret_cast<const unsigned char*>(from);
    const std::size_t bytes = vertices * sizeof(ChunkVertex);
    for (std::size_t at = 0; at < bytes; at += sizeof(Bytes16)) {
        Bytes16 block;
        std::memcpy(&block, in + at, sizeof block);
        std::memcpy(out + at, &block, sizeof block);
    }
}

// Vertices of one part, grown as needed and kept for the thread's next chunk.
class VertexBuffer {
public:
    ChunkVertex* Begin() const { return _data.get(); }

    // Room for at least `count` more vertices after `end`; returns where `end` is now.
    ChunkVertex* Reserve(ChunkVertex* end, std::size_t count) {
        const auto used = static_cast<std::size_t>(end - _data.get());
        if (_capacity - used >= count)
            return end;
        const std::size_t capacity = std::max(_capacity * 2, used + count);
        // Plain new: the vertices are written before they are read, so nothing is zeroed.
        std::unique_ptr<ChunkVertex[]> data(new ChunkVertex[capacity]);
        CopyQuads(data.get(), _data.get(), used);
        _data = std::move(data);
        _capacity = capacity;
        return _data.get() + used;
    }

private:
    std::unique_ptr<ChunkVertex[]> _data;
    std::size_t _capacity = 0;
};

// Which voxels of a row each part draws.
struct RowParts {
    std::uint32_t Opaque, Cutout, WaterCubes, Cross;
};

RowParts PartsOf(std::uint32_t water, std::uint32_t drawn, std::uint32_t cube, std::uint32_t cut,
                 std::uint32_t cross) {
    // Only the chunk's own rows are meshed, so the shell rows' drawn masks go unread.
    drawn &= INTERIOR;
    return {cube & ~cut & drawn, cube & cut & drawn, water & drawn, cross & drawn};
}

// A row whose voxels are all of one class: its masks, ready to store.
struct UniformRow {
    std::uint32_t Occluding, Water;
    RowParts Drawn;
};

struct UniformRows {
    UniformRow Of[256];

    UniformRows() : Of{} {
        for (unsigned c = 0; c < 256; ++c) {
            auto all = [c](std::uint8_t bit) { return (c & bit) ? FULL_ROW : 0u; };
            Of[c] = {all(MESH_BIT_OCCLUDING), all(MESH_BIT_WATER),
                     PartsOf(all(MESH_BIT_WATER), all(MESH_BIT_DRAWN), all(MESH_BIT_CUBE),
                             all(MESH_BIT_CUTOUT), all(MESH_BIT_CROSS))};
        }
    }
};

const UniformRows& Uniform() {
    static const UniformRows rows;
    return rows;
}

// The mesher's working state: light and bit masks of the padded chunk, and the three parts.
struct Scratch {
    // One entry per voxel (sunlight | torch light << 8), then slack for four-entry reads.
    std::uint16_t Light[CELLS + 4];
    // Per row of SIZE voxels along x, one bit per voxel (hidden voxels count as empty).
    std::uint32_t Occluding[ROWS];
    std::uint32_t Water[ROWS];
    // Drawn voxels of the chunk itself.
    RowParts Drawn[ROWS];
    std::uint16_t Mixed[ROWS]; // rows whose voxels differ
    VertexBuffer Parts[3];
};

class Mesher {
public:
    Mesher(const ChunkMeshInput& input, const MeshKindTable& kinds, Scratch& scratch)
        : _vox(input.Voxels.data()), _kinds(kinds), _looks(kinds.Looks().data()), _planes(Planes()),
          _uniform(Uniform()), _s(scratch) {}

    ChunkMesh Build() {
        Classify();
        for (int p = 0; p < 3; ++p)
            _out[p] = _s.Parts[p].Begin();
        for (int y = 0; y < CHUNK_SIZE; ++y) {
            for (int z = 0; z < CHUNK_SIZE; ++z) {
                const auto rowPos = static_cast<std::uint32_t>(y << 5 | z << 10);
                MeshRow((z + 1) + (y + 1) * SIZE, rowPos);
            }
        }
        ChunkMesh mesh;
        MeshPart* parts[3] = {&mesh.Opaque, &mesh.Cutout, &mesh.Water};
        for (int p = 0; p < 3; ++p) {
            const auto count = static_cast<std::size_t>(_out[p] - _s.Parts[p].Begin());
            parts[p]->Vertices.resize(count);
            CopyQuads(parts[p]->Vertices.data(), _s.Parts[p].Begin(), count);
        }
        return mesh;
    }

private:
    // The table has a byte for every possible kind.
    static std::uint8_t ClassOf(const Voxel& voxel, const std::uint8_t* table) {
        std::uint32_t head;
        std::memcpy(&head, &voxel, sizeof head);
        const unsigned visible = ((head >> 16) & VOXEL_FLAG_HIDDEN) ? 0u : 0xFFu;
        return static_cast<std::uint8_t>(table[head & 0xFFFFu] & visible);
    }

    // Whether COUNT records are all the same: their bytes compared with themselves one voxel
    // on, sixteen at a time (the vector type stays plain arithmetic where there is no vector
    // unit). A long run stops at the first block that differs.
    template <int COUNT>
    static bool IsUniform(const Voxel* first) {
        const auto* p = reinterpret_cast<const unsigned char*>(first);
        constexpr int STRIDE = sizeof(Voxel);
        constexpr int SPAN = (COUNT - 1) * STRIDE;
        auto load = [p](int at) {
            Bytes16 v;
            std::memcpy(&v, p + at, sizeof v);
            return v;
        };
        Bytes16 diff = load(SPAN - 16) ^ load(SPAN - 16 + STRIDE);
        for (int o = 0; o + 16 <= SPAN; o += 16) {
            diff |= load(o) ^ load(o + STRIDE);
            if constexpr (COUNT > SIZE) {
                if ((o & 127) == 112 && (diff[0] | diff[1]) != 0)
                    return false;
            }
        }
        return (diff[0] | diff[1]) == 0;
    }

    // One bit per voxel of a row of SIZE class bytes (eight to a word, the first in the low
    // byte): whether the byte has `bit`.
    static std::uint32_t RowBits(const std::uint64_t* row, std::uint8_t bit) {
        const int shift = __builtin_ctz(bit);
        auto gather = [shift](std::uint64_t x) {
            // Moves bit 0 of each of the eight bytes to bits 0..7 of the top byte.
            return static_cast<std::uint32_t>(
                (((x >> shift) & 0x0101010101010101ull) * 0x0102040810204080ull) >> 56);
        };
        return gather(row[0]) | (gather(row[1]) << 8) | (gather(row[2]) << 16);
    }

    // Terrain is mostly layers of air and rows of stone: a uniform layer or row costs a
    // compare and a fill. In the other layers every row is first filled as if uniform and the
    // rest are listed without a branch (which rows are mixed is too irregular to predict),
    // then the listed ones are redone voxel by voxel.
    void Classify() {
        const std::uint8_t* table = _kinds.ShapeBits().data();
        std::memset(_s.Light + CELLS, 0, sizeof(_s.Light) - CELLS * sizeof(_s.Light[0]));
        int mixed = 0;
        for (int y = 0; y < SIZE; ++y) {
            const Voxel* layer = _vox + y * LAYER;
            if (IsUniform<LAYER>(layer)) {
                Fill(y * SIZE, SIZE, layer[0], table);
                continue;
            }
            for (int r = y * SIZE; r < (y + 1) * SIZE; ++r) {
                const Voxel* row = _vox + r * SIZE;
                Fill(r, 1, row[0], table);
                _s.Mixed[mixed] = static_cast<std::uint16_t>(r);
                mixed += IsUniform<SIZE>(row) ? 0 : 1;
            }
        }
        for (int m = 0; m < mixed; ++m) {
            const int r = _s.Mixed[m];
            const Voxel* row = _vox + r * SIZE;
            std::uint16_t* light = _s.Light + r * SIZE;
            // Class bytes gathered in registers: written to memory and read back eight at a
            // time they would wait for the narrow stores.
            auto group = [&](int first, int count) {
                std::uint64_t bytes = 0;
                for (int k = 0; k < count; ++k) {
                    const Voxel& voxel = row[first + k];
                    bytes |= std::uint64_t{ClassOf(voxel, table)} << (8 * k);
                    light[first + k] = Spread(voxel.Light);
                }
                return bytes;
            };
            const std::uint64_t cls[3] = {group(0, 8), group(8, 8), group(16, 2)};
            const std::uint32_t water = RowBits(cls, MESH_BIT_WATER);
            _s.Occluding[r] = RowBits(cls, MESH_BIT_OCCLUDING);
            _s.Water[r] = water;
            _s.Drawn[r] = PartsOf(water, RowBits(cls, MESH_BIT_DRAWN), RowBits(cls, MESH_BIT_CUBE),
                                  RowBits(cls, MESH_BIT_CUTOUT), RowBits(cls, MESH_BIT_CROSS));
        }
    }

    // `count` rows from `first`, every voxel like `voxel`.
    void Fill(int first, int count, const Voxel& voxel, const std::uint8_t* table) {
        const std::uint64_t l = Spread(voxel.Light) * 0x0001000100010001ull;
        const Bytes16 ls = {l, l};
        std::uint16_t* light = _s.Light + first * SIZE;
        // Whole blocks of eight entries, the last one ending with the last row.
        const int entries = count * SIZE;
        for (int e = 0; e + 8 < entries; e += 8)
            std::memcpy(light + e, &ls, sizeof ls);
        std::memcpy(light + entries - 8, &ls, sizeof ls);
        const UniformRow& row = _uniform.Of[ClassOf(voxel, table)];
        for (int r = first; r < first + count; ++r) {
            _s.Occluding[r] = row.Occluding;
            _s.Water[r] = row.Water;
            _s.Drawn[r] = row.Drawn;
        }
    }

    void MeshRow(int r, std::uint32_t rowPos) {
        const RowParts& drawn = _s.Drawn[r];
        const std::uint32_t opaque = drawn.Opaque;
        const std::uint32_t cutout = drawn.Cutout;
        const std::uint32_t water = drawn.WaterCubes;
        const std::uint32_t cross = drawn.Cross;
        if ((opaque | cutout | water | cross) == 0)
            return;
        const std::uint32_t* occ = _s.Occluding;
        // Buried voxels, every neighbour occluding, show nothing: most rows under the ground.
        const std::uint32_t open = ~((occ[r] << 1) & (occ[r] >> 1) & occ[r - SIZE] & occ[r + SIZE] &
                                     occ[r - 1] & occ[r + 1]);
        if (opaque & open)
            PartFaces<0>(r, rowPos, opaque);
        if ((cutout & open) | cross) {
            PartFaces<1>(r, rowPos, cutout);
            if (cross != 0)
                Crosses(r, rowPos, cross);
        }
        if (water & open)
            PartFaces<2>(r, rowPos, water);
    }

    // The faces of one part's voxels in a row, in every direction.
    template <int PART>
    void PartFaces(int r, std::uint32_t rowPos, std::uint32_t voxels) {
        ChunkVertex* out = _s.Parts[PART].Reserve(_out[PART], ROW_VERTICES);
        out = Faces<0, PART>(out, r, rowPos, voxels);
        out = Faces<1, PART>(out, r, rowPos, voxels);
        out = Faces<2, PART>(out, r, rowPos, voxels);
        out = Faces<3, PART>(out, r, rowPos, voxels);
        out = Faces<4, PART>(out, r, rowPos, voxels);
        out = Faces<5, PART>(out, r, rowPos, voxels);
        _out[PART] = out;
    }

    // Voxels of the row whose neighbour in direction F has `masks`' bit.
    template <int F>
    std::uint32_t Neighbours(const std::uint32_t* masks, int r) const {
        if constexpr (F == 0)
            return masks[r] << 1;
        else if constexpr (F == 1)
            return masks[r] >> 1;
        else
            return masks[r + LAYOUTS[F].FrontRow];
    }

    // Kinds without a look have no faces, so any kind reaching here has one.
    template <int F>
    std::uint16_t LayerOf(std::uint16_t kind) const {
        const MeshKind& look = _looks[kind];
        return F == 3 ? look.Top : F == 2 ? look.Bottom : look.Side;
    }

    template <int F, int PART>
    ChunkVertex* Faces(ChunkVertex* out, int r, std::uint32_t rowPos, std::uint32_t voxels) const {
        constexpr FaceLayout L = LAYOUTS[F];
        std::uint32_t m = voxels & ~Neighbours<F>(_s.Occluding, r);
        if constexpr (PART == 2)
            m &= ~Neighbours<F>(_s.Water, r); // water meets water without a face
        for (; m != 0; m &= m - 1) {
            const int b = __builtin_ctz(m);
            const int i = r * SIZE + b;
            const Voxel& voxel = _vox[i];
            if constexpr (PART == 1) {
                // Between two cut-out cubes of one kind (leaves in a canopy) nothing is drawn.
                const Voxel& next = _vox[i + L.Front];
                if (next.Kind == voxel.Kind && !(next.Flags & VOXEL_FLAG_HIDDEN))
                    continue;
            }
            const std::uint32_t drop = PART == 2 ? WaterDrop(r, b, voxel) : 0u;
            out = Quad<F>(out, r, b, rowPos + static_cast<std::uint32_t>(b - 1),
                          LayerOf<F>(voxel.Kind), drop);
        }
        return out;
    }

    // How far below the voxel's top its water stands, in fifteenths, placed for the vertex.
    std::uint32_t WaterDrop(int r, int b, const Voxel& voxel) const {
        if ((_s.Water[r + SIZE] >> b) & 1u)
            return 0; // full under more water
        const int level = voxel.WaterLevel();
        // A water voxel without a level is full (generated seas).
        const int drop = level == 0 ? 0 : WATER_LEVEL_FULL - level;
        return static_cast<std::uint32_t>(drop) << ChunkVertex::DROP_SHIFT;
    }

    template <int F>
    ChunkVertex* Quad(ChunkVertex* out, int r, int b, std::uint32_t pos, std::uint32_t layer,
                      std::uint32_t drop) const {
        constexpr FaceLayout L = LAYOUTS[F];
        const std::uint32_t* occ = _s.Occluding;
        const std::uint16_t* light = _s.Light;
        unsigned n;
        std::uint64_t row0, row1, row2;
        if constexpr (L.LanesAlongX) {
            const int mid = r + L.FrontRow;
            const int lo = mid - L.RowStep;
            const int hi = mid + L.RowStep;
            const int shift = b - 1;
            n = ((occ[lo] >> shift) & 7u) | ((occ[mid] >> shift) & 7u) << 3 |
                ((occ[hi] >> shift) & 7u) << 6;
            row0 = Load64(light + lo * SIZE + shift);
            row1 = Load64(light + mid * SIZE + shift);
            row2 = Load64(light + hi * SIZE + shift);
        } else {
            // Lanes along z are rows of masks and SIZE entries apart in the light.
            const int bit = b + L.FrontBit;
            auto lanes = [occ, bit](int mid) {
                return ((occ[mid - 1] >> bit) & 1u) | ((occ[mid] >> bit) & 1u) << 1 |
                       ((occ[mid + 1] >> bit) & 1u) << 2;
            };
            auto lights = [light](int at) {
                return std::uint64_t{light[at - SIZE]} | std::uint64_t{light[at]} << 16 |
                       std::uint64_t{light[at + SIZE]} << 32;
            };
            n = lanes(r - SIZE) | lanes(r) << 3 | lanes(r + SIZE) << 6;
            const int at = r * SIZE + bit;
            row0 = lights(at - LAYER);
            row1 = lights(at);
            row2 = lights(at + LAYER);
        }
        const PlaneShading& e = _planes.Of[n];
        row0 &= e.Mask[0];
        row1 &= e.Mask[1];
        row2 &= e.Mask[2];
        // Lane j of a pair holds lanes j and j + 1 added; two rows of pairs make the windows.
        const std::uint64_t pair0 = row0 + (row0 >> 16);
        const std::uint64_t pair1 = row1 + (row1 >> 16);
        const std::uint64_t pair2 = row2 + (row2 >> 16);
        const std::uint64_t windows[2] = {pair0 + pair1, pair1 + pair2};
        std::uint64_t v[4];
        for (int k = 0; k < 4; ++k) {
            const int w = L.Window[k];
            const std::uint64_t sums = windows[w >> 1];
            const std::uint32_t lit = (w & 1) ? static_cast<std::uint32_t>(sums) & 0xFFFF0000u
                                              : static_cast<std::uint32_t>(sums << 16);
            const std::uint32_t corner =
                pos + L.Corner[k] + e.Shading[w] + (L.IsRaised[k] ? drop : 0u);
            v[k] = corner | std::uint64_t{layer | lit} << 32;
        }
        // Split the other way: the same corners from the second one on.
        const bool rotate = (e.Flip >> L.FlipBit) & 1u;
        for (int k = 0; k < 4; ++k) {
            const std::uint64_t word = rotate ? v[(k + 1) & 3] : v[k];
            std::memcpy(static_cast<void*>(out + k), &word, sizeof word);
        }
        return out + 4;
    }

    void Crosses(int r, std::uint32_t rowPos, std::uint32_t mask) {
        static constexpr std::uint32_t CORNERS[16] = {
            CrossCorner(0),  CrossCorner(1),  CrossCorner(2),  CrossCorner(3),
            CrossCorner(4),  CrossCorner(5),  CrossCorner(6),  CrossCorner(7),
            CrossCorner(8),  CrossCorner(9),  CrossCorner(10), CrossCorner(11),
            CrossCorner(12), CrossCorner(13), CrossCorner(14), CrossCorner(15),
        };
        ChunkVertex* out = _out[1];
        for (; mask != 0; mask &= mask - 1) {
            const int b = __builtin_ctz(mask);
            const int i = r * SIZE + b;
            const std::uint32_t surface = _looks[_vox[i].Kind].Side | std::uint32_t{_s.Light[i]}
                                                                          << ChunkVertex::SUN_SHIFT;
            const std::uint32_t pos = rowPos + static_cast<std::uint32_t>(b - 1);
            for (int c = 0; c < 16; ++c)
                out[c] = {pos + CORNERS[c], surface};
            out += 16;
        }
        _out[1] = out;
    }

    const Voxel* _vox;
    const MeshKindTable& _kinds;
    const MeshKind* _looks;
    const PlaneTable& _planes;
    const UniformRows& _uniform;
    Scratch& _s;
    ChunkVertex* _out[3] = {};
};

} // namespace

ChunkMesh BuildChunkMesh(const ChunkMeshInput& input, const MeshKindTable& kinds) {
    // Per thread, so worker threads mesh side by side; kept so the next chunk allocates only
    // its result.
    thread_local std::unique_ptr<Scratch> scratch;
    if (!scratch)
        scratch = std::make_unique<Scratch>();
    return Mesher(input, kinds, *scratch).Build();
}

} // namespace hm
