// The chunk mesher: visible faces with their light and ambient occlusion, packed into vertices.
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/chunk_mesh.h"
#include "platform/render/chunk_quad_merge.h"

namespace hm {

namespace {

constexpr int SIZE = ChunkMeshInput::SIZE;
constexpr int LAYER = SIZE * SIZE; // flat index step for +y; +z is SIZE
constexpr int ROWS = SIZE * SIZE;  // rows of SIZE voxels along x: row + 1 is +z, row + SIZE is +y
constexpr int CELLS = ROWS * SIZE;
constexpr std::uint32_t FULL_ROW = (1u << SIZE) - 1;
// Row bit b is x = b - 1; bits 1..16 are the chunk's own voxels.
constexpr std::uint32_t INTERIOR = ((1u << CHUNK_SIZE) - 1) << 1;
// Vertices are assembled as one 64-bit word each, corner word first.
static_assert(std::endian::native == std::endian::little);

// A voxel's kind, flags and light are read as the first four bytes of its record.
static_assert(offsetof(Voxel, Kind) == 0 && offsetof(Voxel, Flags) == 2 &&
              offsetof(Voxel, Light) == 3);

using Bytes16 = std::uint64_t __attribute__((vector_size(16)));
using Words16 = std::uint32_t __attribute__((vector_size(16)));
using Halves16 = std::uint16_t __attribute__((vector_size(16)));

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
    // Per face and plane: the four corner words as stored (a quad split the other way already
    // starts at its second corner), position, u, v, face, occlusion and light samples in place.
    alignas(16) std::uint32_t Corners[6][512][4];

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
            for (int f = 0; f < 6; ++f) {
                const FaceLayout& l = LAYOUTS[f];
                const int rotate = (e.Flip >> l.FlipBit) & 1;
                for (int p = 0; p < 4; ++p) {
                    const int k = (p + rotate) & 3;
                    Corners[f][n][p] = l.Corner[k] + e.Shading[l.Window[k]];
                }
            }
        }
    }
};

const PlaneTable& Planes() {
    static const PlaneTable table;
    return table;
}

// Two diagonal quads, one along each diagonal of the cell: position offset, u, v of each corner.
// The renderer draws them without back-face culling, so one winding shows from both sides.
constexpr int CROSS_CORNERS[8][5] = {
    {0, 0, 0, 0, 1}, {1, 0, 1, 1, 1}, {1, 1, 1, 1, 0}, {0, 1, 0, 0, 0},
    {1, 0, 0, 0, 1}, {0, 0, 1, 1, 1}, {0, 1, 1, 1, 0}, {1, 1, 0, 0, 0},
};
constexpr int CROSS_VERTICES = 8;

constexpr std::uint32_t CrossCorner(int c) {
    const int* p = CROSS_CORNERS[c];
    // Fully open and one light sample: the plant's own voxel.
    return static_cast<std::uint32_t>(p[0] | p[1] << 5 | p[2] << 10 | p[3] << ChunkVertex::U_BIT |
                                      p[4] << ChunkVertex::V_BIT |
                                      static_cast<int>(MeshFace::Cross) << ChunkVertex::FACE_SHIFT |
                                      3 << ChunkVertex::OCCLUSION_SHIFT);
}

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
    std::uint64_t Light[256]; // per light byte: four entries of it

    UniformRows() : Of{}, Light{} {
        for (unsigned c = 0; c < 256; ++c) {
            Light[c] = Spread(c) * 0x0001000100010001ull;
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

// One row's faces in one direction (or its plants): which voxels show it.
struct FaceRun {
    std::uint32_t Voxels;
    std::uint16_t Row;
    std::uint16_t RowPos; // the row's y and z, placed as in a corner word
};

// A quad's four corner words and four surface words, in corner order.
struct QuadWords {
    Words16 Corner, Surface;
};

constexpr std::uint32_t WATER_DROP_BITS = 15u << ChunkVertex::DROP_SHIFT;

// Per direction: the plane's lane and row axes as corner-word shifts.
constexpr int LANE_SHIFTS[6] = {10, 10, 0, 0, 0, 0};
constexpr int ROW_SHIFTS[6] = {5, 5, 10, 10, 5, 5};

constexpr int CROSS_RUNS = 6; // after the six directions: the cut-out part's plants
constexpr int RUN_LISTS = 7;

// The mesher's working state: light and bit masks of the padded chunk, and the runs of faces.
struct Scratch {
    // One entry per voxel (sunlight | torch light << 8), then slack for four-entry reads.
    std::uint16_t Light[CELLS + 4];
    // Per row of SIZE voxels along x, one bit per voxel (hidden voxels count as empty).
    std::uint32_t Occluding[ROWS];
    std::uint32_t Water[ROWS];
    // Drawn voxels of the chunk itself.
    RowParts Drawn[ROWS];
    std::uint16_t Mixed[ROWS]; // rows whose voxels differ
    // Per part and direction, in row order; one spare for the run written but not kept.
    FaceRun Runs[3][RUN_LISTS][CHUNK_AREA + 1];
    QuadMerge Merge;
    // Where each part is written before it is copied out at its merged size: room for the
    // largest part there can be, of which only the pages written take memory.
    std::vector<ChunkVertex> Out;
};

class Mesher {
public:
    Mesher(const ChunkMeshInput& input, const MeshKindTable& kinds, Scratch& scratch)
        : _vox(input.Voxels.data()), _kinds(kinds), _looks(kinds.Looks().data()), _planes(Planes()),
          _uniform(Uniform()), _s(scratch) {}

    ChunkMesh Build() {
        Classify();
        // First the faces of every row, then the quads, one direction at a time, each
        // direction's merged rectangles written after the faces that stay single. The parts come
        // out in MeshFace order, as the renderer's face groups want them.
        // One counter for both axes: with two the compiler ran out of registers for the row's
        // position and kept it in memory, on the path of every row.
        // Layers with nothing drawn (the sky over the ground) are passed over whole.
        const std::uint32_t live = ~(_blankLayers >> 1) & ((1u << CHUNK_SIZE) - 1);
        for (std::uint32_t layers = live; layers != 0; layers &= layers - 1) {
            const auto first = static_cast<unsigned>(__builtin_ctz(layers)) * CHUNK_SIZE;
            for (unsigned i = first; i < first + CHUNK_SIZE; ++i) {
                const unsigned y = i / CHUNK_SIZE, z = i % CHUNK_SIZE;
                CollectRow(static_cast<int>((z + 1) + (y + 1) * SIZE),
                           static_cast<std::uint16_t>(y << 5 | z << 10));
            }
        }
        // Meshes wait in queues for their upload, so each part is allocated once, at the size
        // it merged to.
        if (_s.Out.empty())
            _s.Out.resize(MAX_PART_QUADS * 4);
        ChunkVertex* out = _s.Out.data();
        ChunkMesh mesh;
        mesh.Opaque.Vertices.assign(out, EmitPart<0>(out));
        mesh.Cutout.Vertices.assign(out, Crosses(EmitPart<1>(out)));
        mesh.Water.Vertices.assign(out, EmitPart<2>(out));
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

    // Whether a row's records are all the same: its bytes compared with themselves one voxel
    // on, sixteen at a time (the vector type stays plain arithmetic where there is no vector
    // unit).
    static bool IsUniformRow(const Voxel* first) {
        const auto* p = reinterpret_cast<const unsigned char*>(first);
        constexpr int STRIDE = sizeof(Voxel);
        constexpr int SPAN = (SIZE - 1) * STRIDE;
        auto load = [p](int at) {
            Bytes16 v;
            std::memcpy(&v, p + at, sizeof v);
            return v;
        };
        Bytes16 diff = load(SPAN - 16) ^ load(SPAN - 16 + STRIDE);
        for (int o = 0; o + 16 <= SPAN; o += 16)
            diff |= load(o) ^ load(o + STRIDE);
        return (diff[0] | diff[1]) == 0;
    }

    // Whether a whole layer's records are all its first one: its bytes against the record repeated,
    // which repeats every three blocks. Most layers that differ do so within their first rows,
    // so the compare stops after the first period (or group of periods) with a difference.
    static bool IsLayerLike(const Voxel* layer) {
        // The layer's first record, read with the two bytes after it in one load: built from a
        // six-byte copy the word would wait for the copy's stores to land.
        constexpr std::uint64_t RECORD = (std::uint64_t{1} << (8 * sizeof(Voxel))) - 1;
        const std::uint64_t v = Load64(layer) & RECORD;
        const std::uint64_t w0 = v | v << 48, w1 = v >> 16 | v << 32, w2 = v >> 32 | v << 16;
        const Bytes16 pattern[3] = {{w0, w1}, {w2, w0}, {w1, w2}};
        const auto* p = reinterpret_cast<const unsigned char*>(layer);
        auto differs = [p, &pattern](int at, int k) {
            Bytes16 block;
            std::memcpy(&block, p + at, sizeof block);
            return block ^ pattern[k];
        };
        constexpr int BYTES = LAYER * sizeof(Voxel);
        constexpr int PERIOD = 3 * sizeof(Bytes16);
        static_assert(BYTES % PERIOD == 24);
        Bytes16 diff = differs(BYTES - 24, 0) | differs(BYTES - 16, 2);
        int at = 0;
        for (; at + PERIOD <= BYTES && at < 2 * PERIOD; at += PERIOD) {
            diff |= differs(at, 0) | differs(at + 16, 1) | differs(at + 32, 2);
            if ((diff[0] | diff[1]) != 0)
                return false;
        }
        // Past the first rows a layer is mostly alike all through: a test every fourth
        // period is enough, and spares the wait on each.
        for (; at + 4 * PERIOD <= BYTES; at += 4 * PERIOD) {
            for (int k = 0; k < 4 * PERIOD; k += PERIOD)
                diff |= differs(at + k, 0) | differs(at + k + 16, 1) | differs(at + k + 32, 2);
            if ((diff[0] | diff[1]) != 0)
                return false;
        }
        for (; at + PERIOD <= BYTES; at += PERIOD)
            diff |= differs(at, 0) | differs(at + 16, 1) | differs(at + 32, 2);
        return (diff[0] | diff[1]) == 0;
    }

    // Bits 1..16 of a row from the class bytes of its chunk voxels, eight to a word (the first
    // in the low byte): whether the byte has BIT.
    template <std::uint8_t BIT>
    static std::uint32_t InteriorBits(std::uint64_t lo, std::uint64_t hi) {
        constexpr int SHIFT = __builtin_ctz(BIT);
#if defined(__SSE2__)
        // The bit moved to the top of every byte, where the byte mask instruction reads it.
        using Words = std::uint16_t __attribute__((vector_size(16)));
        using Chars = char __attribute__((vector_size(16)));
        const Bytes16 both = {lo, hi};
        Words words;
        std::memcpy(&words, &both, sizeof words);
        const Words top = words << (7 - SHIFT);
        Chars chars;
        std::memcpy(&chars, &top, sizeof chars);
        return static_cast<std::uint32_t>(__builtin_ia32_pmovmskb128(chars)) << 1;
#else
        auto gather = [](std::uint64_t x) {
            // Moves bit 0 of each of the eight bytes to bits 0..7 of the top byte.
            return static_cast<std::uint32_t>(
                (((x >> SHIFT) & 0x0101010101010101ull) * 0x0102040810204080ull) >> 56);
        };
        return gather(lo) << 1 | gather(hi) << 9;
#endif
    }

    // Terrain is mostly layers of air and rows of stone: a uniform layer or row costs a
    // compare and a fill. In the other layers every row is first filled as if uniform and the
    // rest are listed without a branch (which rows are mixed is too irregular to predict),
    // then the listed ones are redone voxel by voxel. Rows are compared only in layers found
    // not to be uniform, so those layers' first rows are read twice, not the whole chunk.
    void Classify() {
        const std::uint8_t* table = _kinds.ShapeBits().data();
        std::memset(_s.Light + CELLS, 0, sizeof(_s.Light) - CELLS * sizeof(_s.Light[0]));
        int mixed = 0;
        for (int y = 0; y < SIZE; ++y) {
            const Voxel* layer = _vox + y * LAYER;
            if (IsLayerLike(layer)) {
                Fill(y * SIZE, SIZE, layer[0], table);
                const bool blank = (ClassOf(layer[0], table) & MESH_BIT_DRAWN) == 0;
                _blankLayers |= (blank ? 1u : 0u) << y;
                continue;
            }
            for (int r = y * SIZE; r < (y + 1) * SIZE; ++r) {
                const Voxel* row = _vox + r * SIZE;
                Fill(r, 1, row[0], table);
                _s.Mixed[mixed] = static_cast<std::uint16_t>(r);
                mixed += IsUniformRow(row) ? 0 : 1;
            }
        }
        for (int m = 0; m < mixed; ++m)
            ClassifyRow(_s.Mixed[m], table);
    }

    void ClassifyRow(int r, const std::uint8_t* table) {
        const Voxel* row = _vox + r * SIZE;
        const auto* bytes = reinterpret_cast<const unsigned char*>(row);
        // Two voxels' light from one load: the second light byte is six bytes on.
        std::uint16_t* light = _s.Light + r * SIZE;
        for (int k = 0; k < SIZE; k += 2) {
            const std::uint64_t two = Load64(bytes + k * sizeof(Voxel) + offsetof(Voxel, Light));
            const auto pair = static_cast<std::uint32_t>((two & 0xFFu) | ((two >> 32) & 0xFF0000u));
            const std::uint32_t spread = (pair & 0x000F000Fu) | ((pair & 0x00F000F0u) << 4);
            std::memcpy(light + k, &spread, sizeof spread);
        }
        // Class bytes gathered in registers: written to memory and read back eight at a time
        // they would wait for the narrow stores. Hidden voxels are rare enough to be looked
        // for once per row.
        std::uint32_t flags = 0;
        auto group = [&](int first, int count) {
            std::uint64_t cls = 0;
            for (int k = 0; k < count; ++k) {
                std::uint32_t head;
                std::memcpy(&head, &row[first + k], sizeof head);
                flags |= head;
                cls |= std::uint64_t{table[head & 0xFFFFu]} << (8 * k);
            }
            return cls;
        };
        // The two ends are shell voxels: only whether they occlude or hold water is read.
        std::uint64_t first = group(0, 1);
        std::uint64_t last = group(SIZE - 1, 1);
        std::uint64_t lo = group(1, 8);
        std::uint64_t hi = group(9, 8);
        if ((flags >> 16) & VOXEL_FLAG_HIDDEN) {
            for (int k = 0; k < SIZE; ++k) {
                if (!(row[k].Flags & VOXEL_FLAG_HIDDEN))
                    continue;
                if (k == 0 || k == SIZE - 1)
                    (k == 0 ? first : last) = 0;
                else
                    (k <= 8 ? lo : hi) &= ~(std::uint64_t{0xFF} << (8 * ((k - 1) & 7)));
            }
        }
        auto rim = [first, last](std::uint8_t bit) {
            return ((first & bit) ? 1u : 0u) | ((last & bit) ? 1u << (SIZE - 1) : 0u);
        };
        const std::uint32_t water = InteriorBits<MESH_BIT_WATER>(lo, hi) | rim(MESH_BIT_WATER);
        _s.Occluding[r] = InteriorBits<MESH_BIT_OCCLUDING>(lo, hi) | rim(MESH_BIT_OCCLUDING);
        _s.Water[r] = water;
        _s.Drawn[r] = PartsOf(
            water, InteriorBits<MESH_BIT_DRAWN>(lo, hi), InteriorBits<MESH_BIT_CUBE>(lo, hi),
            InteriorBits<MESH_BIT_CUTOUT>(lo, hi), InteriorBits<MESH_BIT_CROSS>(lo, hi));
    }

    // `count` rows from `first`, every voxel like `voxel`.
    void Fill(int first, int count, const Voxel& voxel, const std::uint8_t* table) {
        const std::uint64_t l = _uniform.Light[voxel.Light];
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

    void CollectRow(int r, std::uint16_t rowPos) {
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
            CollectFaces<0>(r, rowPos, opaque);
        if (cutout & open)
            CollectFaces<1>(r, rowPos, cutout);
        if (cross != 0)
            AddRun<1>(CROSS_RUNS, {cross, static_cast<std::uint16_t>(r), rowPos});
        if (water & open)
            CollectFaces<2>(r, rowPos, water);
    }

    template <int PART>
    void CollectFaces(int r, std::uint16_t rowPos, std::uint32_t voxels) {
        CollectFace<0, PART>(r, rowPos, voxels);
        CollectFace<1, PART>(r, rowPos, voxels);
        CollectFace<2, PART>(r, rowPos, voxels);
        CollectFace<3, PART>(r, rowPos, voxels);
        CollectFace<4, PART>(r, rowPos, voxels);
        CollectFace<5, PART>(r, rowPos, voxels);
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

    template <int F, int PART>
    void CollectFace(int r, std::uint16_t rowPos, std::uint32_t voxels) {
        std::uint32_t m = voxels & ~Neighbours<F>(_s.Occluding, r);
        if constexpr (PART == 2)
            m &= ~Neighbours<F>(_s.Water, r); // water meets water without a face
        if constexpr (PART == 1) {
            // Between two cut-out cubes of one kind (leaves in a canopy) nothing is drawn. Only
            // faces toward another cut-out cube are looked at; the shell voxels' kinds are not in
            // the masks, so the faces at the chunk's x ends always are.
            std::uint32_t beside;
            if constexpr (F == 0)
                beside = _s.Drawn[r].Cutout << 1 | 1u << 1;
            else if constexpr (F == 1)
                beside = _s.Drawn[r].Cutout >> 1 | 1u << CHUNK_SIZE;
            else
                beside = _s.Drawn[r + LAYOUTS[F].FrontRow].Cutout;
            for (std::uint32_t left = m & beside; left != 0; left &= left - 1) {
                const int b = __builtin_ctz(left);
                const Voxel& voxel = _vox[r * SIZE + b];
                const Voxel& next = _vox[r * SIZE + b + LAYOUTS[F].Front];
                const bool same = next.Kind == voxel.Kind && !(next.Flags & VOXEL_FLAG_HIDDEN);
                m ^= static_cast<std::uint32_t>(same) << b;
            }
        }
        AddRun<PART>(F, {m, static_cast<std::uint16_t>(r), rowPos});
    }

    // Written in any case and kept only when it has voxels: which runs are empty is too
    // irregular to predict.
    template <int PART>
    void AddRun(int list, const FaceRun& run) {
        std::size_t& count = _runCount[PART][list];
        _s.Runs[PART][list][count] = run;
        count += run.Voxels != 0 ? 1 : 0;
    }

    template <int PART>
    ChunkVertex* EmitPart(ChunkVertex* out) {
        out = EmitFace<0, PART>(out);
        out = EmitFace<1, PART>(out);
        out = EmitFace<2, PART>(out);
        out = EmitFace<3, PART>(out);
        out = EmitFace<4, PART>(out);
        return EmitFace<5, PART>(out);
    }

    // Kinds without a look have no faces, so any kind reaching here has one.
    template <int F>
    static std::uint16_t LayerOf(const MeshKind* looks, std::uint16_t kind) {
        const MeshKind& look = looks[kind];
        return F == 3 ? look.Top : F == 2 ? look.Bottom : look.Side;
    }

    // A face of voxel x, y, z is written to the merge when it can join its neighbours, else
    // where the faces that stay single go; returns where the next of those goes. Whether it
    // merges is read from the corners' keys: corners go round the quad, so when corners 0, 1
    // and 2, 3 match the shading is flat along edge 0-1's axis, and when 1, 2 and 3, 0 match
    // along the other one.
    template <int F, int PART>
    static ChunkVertex* Keep(QuadMerge& merge, QuadMerge::Batch& batch, ChunkVertex* out,
                             const QuadWords& q, int x, int y, int z) {
        constexpr int LANE = LANE_SHIFTS[F], ROW = ROW_SHIFTS[F];
        const Words16 keys = (q.Corner >> ChunkVertex::OCCLUSION_SHIFT & 15u) |
                             (q.Surface >> ChunkVertex::SUN_SHIFT) << 4;
        const auto same01 =
            reinterpret_cast<Words16>(keys == __builtin_shufflevector(keys, keys, 1, 0, 3, 2));
        const auto same12 =
            reinterpret_cast<Words16>(keys == __builtin_shufflevector(keys, keys, 3, 2, 1, 0));
        const bool pairs01 = (same01[0] & same01[1] & same01[2] & same01[3]) != 0;
        const bool pairs12 = (same12[0] & same12[1] & same12[2] & same12[3]) != 0;
        const std::uint32_t c0 = q.Corner[0], c2 = q.Corner[2];
        const bool edge01AlongLanes = ((c0 ^ q.Corner[1]) >> LANE & 31u) != 0;
        const bool laneFlat = edge01AlongLanes ? pairs01 : pairs12;
        const bool rowFlat = edge01AlongLanes ? pairs12 : pairs01;
        const bool far0 = ((c0 >> ROW) & 31u) > ((c2 >> ROW) & 31u); // where the ramp starts
        const std::uint32_t near = far0 ? keys[2] : keys[0];
        const std::uint32_t far = far0 ? keys[0] : keys[2];
        // A face flat along its rows only (the shade beside a wall that runs along the rows)
        // stays single: strips of those moved a pixel of the drawn test's terraces where they
        // met the faces beside them, and the picture is to stay the same.
        const unsigned ways = laneFlat ? QuadMerge::LANES | (rowFlat ? QuadMerge::ROWS : 0u) : 0u;
        bool take = ways != 0;
        if constexpr (PART == 2) {
            const Words16 drops = q.Corner & WATER_DROP_BITS;
            take = take && (drops[0] | drops[1] | drops[2] | drops[3]) == 0;
        }
        Store(take ? merge.Next(batch) : out, q);
        const int plane = F < 2 ? x : F < 4 ? y : z;
        const int lane = F < 2 ? z : x;
        const int row = F < 2 || F >= 4 ? y : z;
        merge.Add(batch, plane, lane, row, QuadMerge::Look(q.Surface[0] & 0xFFFFu, near, far, ways),
                  take);
        return take ? out : out + 4;
    }

    // Whether the plane's nine voxels (three entries of light in each of the three rows, the
    // front voxel in the middle one) all have one light.
    static bool IsEvenlyLit(std::uint64_t row0, std::uint64_t row1, std::uint64_t row2) {
        constexpr std::uint64_t THREE = 0xFFFFFFFFFFFFull;
        const std::uint64_t want = ((row1 >> 16) & 0xFFFFu) * 0x000100010001ull;
        return (((row0 ^ want) | (row1 ^ want) | (row2 ^ want)) & THREE) == 0;
    }

    // Whether a face's shading may be flat along its plane's lanes, so the merge should look
    // at it: occluders in whole rows of the plane (the foot of a wall, a trench) or none, with
    // each row's light even. Keep decides from the corners; this only spares it the many faces
    // (corners of steps, uneven light) that cannot merge.
    static bool MayRamp(unsigned index, std::uint64_t row0, std::uint64_t row1,
                        std::uint64_t row2) {
        auto isEven = [](std::uint64_t row) { return ((row ^ (row >> 16)) & 0xFFFFFFFFull) == 0; };
        const bool rowsWhole = index == 0 || index == 7 || index == 448 || index == 455;
        return rowsWhole && isEven(row0) && isEven(row1) && isEven(row2);
    }

    // The common face of open, evenly lit ground: nothing in front of it occludes and its nine
    // voxels share one light, so every corner is fully open with four equal samples. It goes to
    // the merge without the shading work, made from the open plane's corner words.
    static void Flat(QuadMerge& merge, QuadMerge::Batch& batch, const std::uint32_t* corners,
                     std::uint32_t pos, std::uint32_t layer, std::uint64_t row1, int x, int y,
                     int z, int f) {
        const auto light = static_cast<std::uint32_t>((row1 >> 16) & 0xFFFFu);
        const std::uint32_t surface = layer | (4 * light) << ChunkVertex::SUN_SHIFT;
        Words16 corner;
        std::memcpy(&corner, corners, sizeof corner);
        const QuadWords q{corner + pos, Words16{} + surface};
        Store(merge.Next(batch), q);
        const std::uint32_t key = QuadMerge::CornerKey(q.Corner[0], surface);
        const int plane = f < 2 ? x : f < 4 ? y : z;
        const int lane = f < 2 ? z : x;
        const int row = f < 2 || f >= 4 ? y : z;
        merge.Add(batch, plane, lane, row,
                  QuadMerge::Look(layer, key, key, QuadMerge::LANES | QuadMerge::ROWS), true);
    }

    static void Store(ChunkVertex* out, const QuadWords& q) {
        const Words16 first = __builtin_shufflevector(q.Corner, q.Surface, 0, 4, 1, 5);
        const Words16 second = __builtin_shufflevector(q.Corner, q.Surface, 2, 6, 3, 7);
        std::memcpy(static_cast<void*>(out), &first, sizeof first);
        std::memcpy(static_cast<void*>(out + 2), &second, sizeof second);
    }

    template <int F, int PART>
    ChunkVertex* EmitFace(ChunkVertex* out) {
        constexpr FaceLayout L = LAYOUTS[F];
        // Held in locals: the compiler cannot tell the vertex stores from these.
        const Voxel* vox = _vox;
        const MeshKind* looks = _looks;
        const PlaneShading* planes = _planes.Of;
        const std::uint32_t(*corners)[4] = _planes.Corners[F];
        const std::uint32_t* occ = _s.Occluding;
        const std::uint16_t* light = _s.Light;
        const FaceRun* runs = _s.Runs[PART][F];
        const std::size_t count = _runCount[PART][F];
        QuadMerge& merge = _s.Merge;
        QuadMerge::Batch batch;
        for (std::size_t n = 0; n < count; ++n) {
            const FaceRun& run = runs[n];
            const int r = run.Row;
            const int y = (run.RowPos >> 5) & 31;
            const int z = (run.RowPos >> 10) & 31;
            if constexpr (L.LanesAlongX) {
                // The plane's three rows of masks side by side, 21 bits apart, so a face's
                // nine bits come out with one shift.
                const int mid = r + L.FrontRow;
                const int lo = mid - L.RowStep;
                const int hi = mid + L.RowStep;
                const std::uint64_t plane =
                    occ[lo] | std::uint64_t{occ[mid]} << 21 | std::uint64_t{occ[hi]} << 42;
                const std::uint16_t* light0 = light + lo * SIZE - 1;
                const std::uint16_t* light1 = light + mid * SIZE - 1;
                const std::uint16_t* light2 = light + hi * SIZE - 1;
                for (std::uint32_t m = run.Voxels; m != 0; m &= m - 1) {
                    const int b = __builtin_ctz(m);
                    const std::uint64_t bits = (plane >> (b - 1)) & 0x1C0000E00007ull;
                    const auto index =
                        static_cast<unsigned>((bits | bits >> 18 | bits >> 36) & 511u);
                    const Voxel& voxel = vox[r * SIZE + b];
                    const std::uint32_t drop = PART == 2 ? WaterDrop(r, b, voxel) : 0u;
                    const std::uint64_t l0 = Load64(light0 + b), l1 = Load64(light1 + b),
                                        l2 = Load64(light2 + b);
                    const std::uint32_t pos = run.RowPos + static_cast<std::uint32_t>(b - 1);
                    const std::uint32_t layer = LayerOf<F>(looks, voxel.Kind);
                    if (index == 0 && drop == 0 && IsEvenlyLit(l0, l1, l2)) {
                        Flat(merge, batch, corners[0], pos, layer, l1, b - 1, y, z, F);
                        continue;
                    }
                    const QuadWords q =
                        Quad<F>(planes[index], corners[index], l0, l1, l2, pos, layer, drop);
                    if (MayRamp(index, l0, l1, l2)) {
                        out = Keep<F, PART>(merge, batch, out, q, b - 1, y, z);
                    } else {
                        Store(out, q);
                        out += 4;
                    }
                }
            } else {
                // Lanes along z are rows of masks and SIZE entries apart in the light. Each
                // plane row's three rows of masks are put side by side once per run, 21 bits
                // apart, so a face's three bits of it come out with one shift (and the vertex
                // stores do not make the compiler read the masks again for every face).
                auto sideBySide = [occ](int mid) {
                    return occ[mid - 1] | std::uint64_t{occ[mid]} << 21 |
                           std::uint64_t{occ[mid + 1]} << 42;
                };
                const std::uint64_t side0 = sideBySide(r - SIZE), side1 = sideBySide(r),
                                    side2 = sideBySide(r + SIZE);
                auto three = [](std::uint64_t side, int bit) {
                    const std::uint64_t bits = (side >> bit) & 0x40000200001ull;
                    return static_cast<unsigned>((bits | bits >> 20 | bits >> 40) & 7u);
                };
                for (std::uint32_t m = run.Voxels; m != 0; m &= m - 1) {
                    const int b = __builtin_ctz(m);
                    const int bit = b + L.FrontBit;
                    auto lights = [light](int at) {
                        return std::uint64_t{light[at - SIZE]} | std::uint64_t{light[at]} << 16 |
                               std::uint64_t{light[at + SIZE]} << 32;
                    };
                    const unsigned index =
                        three(side0, bit) | three(side1, bit) << 3 | three(side2, bit) << 6;
                    const int at = r * SIZE + bit;
                    const Voxel& voxel = vox[r * SIZE + b];
                    const std::uint32_t drop = PART == 2 ? WaterDrop(r, b, voxel) : 0u;
                    const std::uint64_t l0 = lights(at - LAYER), l1 = lights(at),
                                        l2 = lights(at + LAYER);
                    const std::uint32_t pos = run.RowPos + static_cast<std::uint32_t>(b - 1);
                    const std::uint32_t layer = LayerOf<F>(looks, voxel.Kind);
                    if (index == 0 && drop == 0 && IsEvenlyLit(l0, l1, l2)) {
                        Flat(merge, batch, corners[0], pos, layer, l1, b - 1, y, z, F);
                        continue;
                    }
                    const QuadWords q =
                        Quad<F>(planes[index], corners[index], l0, l1, l2, pos, layer, drop);
                    if (MayRamp(index, l0, l1, l2)) {
                        out = Keep<F, PART>(merge, batch, out, q, b - 1, y, z);
                    } else {
                        Store(out, q);
                        out += 4;
                    }
                }
            }
        }
        return merge.Flush(batch, LANE_SHIFTS[F], ROW_SHIFTS[F], out);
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

    // One quad from its plane's shading and the light of the plane's three rows (lane j of a
    // row in bits 16 j). The four vertices are built side by side, a corner and a surface word
    // each, in two vectors of four words.
    template <int F>
    static QuadWords Quad(const PlaneShading& e, const std::uint32_t* corners, std::uint64_t row0,
                          std::uint64_t row1, std::uint64_t row2, std::uint32_t pos,
                          std::uint32_t layer, std::uint32_t drop) {
        constexpr FaceLayout L = LAYOUTS[F];
        row0 &= e.Mask[0];
        row1 &= e.Mask[1];
        row2 &= e.Mask[2];
        // Lane j of a pair holds lanes j and j + 1 added; two rows of pairs make the windows,
        // windows 0 and 1 in the low lanes of `near`, 2 and 3 in those of `far`.
        const std::uint64_t pair0 = row0 + (row0 >> 16);
        const std::uint64_t pair1 = row1 + (row1 >> 16);
        const std::uint64_t pair2 = row2 + (row2 >> 16);
        const std::uint64_t near = (pair0 + pair1) & 0xFFFFFFFFu;
        const std::uint64_t far = (pair1 + pair2) & 0xFFFFFFFFu;
        auto swapped = [](std::uint64_t two) { return (two >> 16 | two << 16) & 0xFFFFFFFFu; };
        // The window sums in corner order, lane k for corner k: every face goes round its
        // windows in one of three ways.
        std::uint64_t sums;
        if constexpr (L.Window[0] == 0)
            sums = near | swapped(far) << 32; // 0 1 3 2
        else if constexpr (L.Window[0] == 1)
            sums = swapped(near) | far << 32; // 1 0 2 3
        else
            sums = far | swapped(near) << 32; // 2 3 1 0
        static_assert(L.Window[0] == 0 ? L.Window[1] == 1 && L.Window[2] == 3
                      : L.Window[0] == 1
                          ? L.Window[1] == 0 && L.Window[2] == 2
                          : L.Window[0] == 2 && L.Window[1] == 3 && L.Window[2] == 1);
        // Split the other way: the same corners from the second one on. Chosen without a
        // branch, which would be mispredicted along every shaded edge; the corner words come
        // from the table in that order already.
        const int rotate = (e.Flip >> L.FlipBit) & 1;
        sums = rotate ? (sums >> 16 | sums << 48) : sums;
        const Bytes16 wide = {sums, 0};
        Halves16 halves;
        std::memcpy(&halves, &wide, sizeof halves);
        // Each sum in the top half of a word, above the layer.
        const Halves16 high = __builtin_shufflevector(Halves16{}, halves, 0, 8, 1, 9, 2, 10, 3, 11);
        Words16 surface;
        std::memcpy(&surface, &high, sizeof surface);
        surface |= layer;
        Words16 corner;
        std::memcpy(&corner, corners, sizeof corner);
        corner += pos;
        // The corners a partly filled water voxel lowers, in stored order (drop is zero for
        // the other parts, so this folds away there).
        static constexpr Words16 RAISED[2] = {{L.IsRaised[0] ? ~0u : 0u, L.IsRaised[1] ? ~0u : 0u,
                                               L.IsRaised[2] ? ~0u : 0u, L.IsRaised[3] ? ~0u : 0u},
                                              {L.IsRaised[1] ? ~0u : 0u, L.IsRaised[2] ? ~0u : 0u,
                                               L.IsRaised[3] ? ~0u : 0u, L.IsRaised[0] ? ~0u : 0u}};
        corner += RAISED[rotate] & drop;
        return {corner, surface};
    }

    ChunkVertex* Crosses(ChunkVertex* out) const {
        // Four corners to a vector, interleaved with the surface word like a quad's.
        static constexpr Words16 CORNERS[2] = {
            {CrossCorner(0), CrossCorner(1), CrossCorner(2), CrossCorner(3)},
            {CrossCorner(4), CrossCorner(5), CrossCorner(6), CrossCorner(7)},
        };
        const FaceRun* runs = _s.Runs[1][CROSS_RUNS];
        for (std::size_t n = 0; n < _runCount[1][CROSS_RUNS]; ++n) {
            const FaceRun& run = runs[n];
            for (std::uint32_t mask = run.Voxels; mask != 0; mask &= mask - 1) {
                const int b = __builtin_ctz(mask);
                const int i = run.Row * SIZE + b;
                const std::uint32_t surface = _looks[_vox[i].Kind].Side |
                                              std::uint32_t{_s.Light[i]} << ChunkVertex::SUN_SHIFT;
                const std::uint32_t pos = run.RowPos + static_cast<std::uint32_t>(b - 1);
                const Words16 surfaces = Words16{} + surface;
                for (int q = 0; q < 2; ++q) {
                    const Words16 corners = CORNERS[q] + pos;
                    const Words16 first = __builtin_shufflevector(corners, surfaces, 0, 4, 1, 5);
                    const Words16 second = __builtin_shufflevector(corners, surfaces, 2, 6, 3, 7);
                    std::memcpy(static_cast<void*>(out + 4 * q), &first, sizeof first);
                    std::memcpy(static_cast<void*>(out + 4 * q + 2), &second, sizeof second);
                }
                out += CROSS_VERTICES;
            }
        }
        return out;
    }

    const Voxel* _vox;
    const MeshKindTable& _kinds;
    const MeshKind* _looks;
    const PlaneTable& _planes;
    const UniformRows& _uniform;
    Scratch& _s;
    std::size_t _runCount[3][RUN_LISTS] = {};
    std::uint32_t _blankLayers = 0; // a bit per padded layer whose voxels draw nothing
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
