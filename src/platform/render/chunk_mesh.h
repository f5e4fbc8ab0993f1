// ChunkMesh: the triangles of one chunk, in three parts for the three passes, with the inputs
// the mesher reads (the chunk and a one-voxel rim of its neighbours; what each kind looks like).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/voxel/types/voxel.h"
#include "platform/voxel/types/voxel_coords.h"

namespace hm {

struct AssetManifest;
struct VoxelKind;
class VoxelCatalogue;
class WorldChunk;

// Which way a face looks; the chunk shader shades each direction by a fixed amount.
enum class MeshFace : std::uint8_t { NegX, PosX, NegY, PosY, NegZ, PosZ, Cross };

// Eight bytes, unpacked by the chunk shader; the accessors below read it the same way (tests
// and tools use them, the shader is the other reader and must keep in step).
//   Corner:  bits 0-4 x, 5-9 y, 10-14 z (0..16 within the chunk); 15 u; 16 v (the quad's far
//            end; a cube face's shader takes its tile from the position instead, so a quad
//            merged from several voxels repeats the tile); 17-19 MeshFace;
//            20-23 water drop (the corner sits drop / 15 below y); 24-25 occlusion level 0..3
//            (3 = open); 26-27 light samples - 1.
//   Surface: bits 0-15 face array layer; 16-23 sum of the sampled sunlight levels; 24-31 sum
//            of the sampled torch light levels. A corner's light is sum / 15 / samples.
struct ChunkVertex {
    static constexpr int U_BIT = 15;
    static constexpr int V_BIT = 16;
    static constexpr int FACE_SHIFT = 17;
    static constexpr int DROP_SHIFT = 20;
    static constexpr int OCCLUSION_SHIFT = 24;
    static constexpr int SAMPLES_SHIFT = 26;
    static constexpr int SUN_SHIFT = 16;
    static constexpr int TORCH_SHIFT = 24;

    std::uint32_t Corner;
    std::uint32_t Surface;

    // Left unset, so sizing a part's vertex storage costs nothing: the mesher writes them all.
    ChunkVertex() {}
    constexpr ChunkVertex(std::uint32_t corner, std::uint32_t surface)
        : Corner(corner), Surface(surface) {}

    MeshFace Face() const { return static_cast<MeshFace>((Corner >> FACE_SHIFT) & 7u); }
    int WaterDrop() const { return static_cast<int>((Corner >> DROP_SHIFT) & 15u); }
    int OcclusionLevel() const { return static_cast<int>((Corner >> OCCLUSION_SHIFT) & 3u); }
    int LightSamples() const { return static_cast<int>((Corner >> SAMPLES_SHIFT) & 3u) + 1; }
    int Layer() const { return static_cast<int>(Surface & 0xFFFFu); }

    Vec3 Position() const {
        Vec3 p(static_cast<float>(Corner & 31u), static_cast<float>((Corner >> 5) & 31u),
               static_cast<float>((Corner >> 10) & 31u));
        // Matches how the height of a partly filled water voxel is written: base + level / 15.
        if (const int drop = WaterDrop())
            p.y = (p.y - 1.0f) + static_cast<float>(WATER_LEVEL_FULL - drop) / WATER_LEVEL_FULL;
        return p;
    }
    // u, v as for one voxel's face, v down the tile; a lowered water side shows the top of its
    // tile cut away.
    Vec2 Uv() const {
        Vec2 uv(static_cast<float>((Corner >> U_BIT) & 1u),
                static_cast<float>((Corner >> V_BIT) & 1u));
        const MeshFace face = Face();
        if (const int drop = WaterDrop(); drop && face != MeshFace::NegY && face != MeshFace::PosY)
            uv.y = 1.0f - static_cast<float>(WATER_LEVEL_FULL - drop) / WATER_LEVEL_FULL;
        return uv;
    }
    float SunLight() const { return Mean((Surface >> SUN_SHIFT) & 0xFFu); }
    float TorchLight() const { return Mean(Surface >> TORCH_SHIFT); }
    float Occlusion() const {
        static constexpr float LEVELS[4] = {0.45f, 0.64f, 0.82f, 1.0f};
        return LEVELS[OcclusionLevel()];
    }
    float Shade() const {
        static constexpr float SHADES[8] = {0.72f, 0.72f, 0.55f, 1.0f, 0.86f, 0.86f, 0.9f, 1.0f};
        return SHADES[static_cast<int>(Face())];
    }

private:
    float Mean(std::uint32_t sum) const {
        return static_cast<float>(sum) * (1.0f / LIGHT_MAX) / static_cast<float>(LightSamples());
    }
};

static_assert(sizeof(ChunkVertex) == 8);

// Every quad is four vertices drawn as these two triangles; the renderer keeps one shared
// index buffer of this pattern. A quad split along its other diagonal starts at its second
// corner instead.
constexpr std::uint32_t QUAD_TRIANGLES[6] = {0, 1, 2, 0, 2, 3};

// The most quads one part can hold: every voxel a cube showing all six faces (two cut-out kinds
// in a checkerboard).
constexpr std::size_t MAX_PART_QUADS = 6 * CHUNK_VOLUME;

struct MeshPart {
    std::vector<ChunkVertex> Vertices; // four per quad

    bool IsEmpty() const { return Vertices.empty(); }
    std::size_t QuadCount() const { return Vertices.size() / 4; }
};

struct ChunkMesh {
    MeshPart Opaque;
    MeshPart Cutout; // alpha-tested: leaves, glass, plants
    MeshPart Water;  // blended, drawn last

    bool IsEmpty() const { return Opaque.IsEmpty() && Cutout.IsEmpty() && Water.IsEmpty(); }
};

// The voxels of a chunk and of the one-voxel shell around it, copied so a worker thread can
// mesh while the main thread goes on changing the world. Coordinates run -1..16 on each axis.
struct ChunkMeshInput {
    static constexpr int SIZE = CHUNK_SIZE + 2;

    // All empty.
    ChunkMeshInput() : Voxels{} {}

    // In a union so FromChunk, which writes every record, can skip clearing 35 KB first; every
    // other way of making an input clears it.
    union {
        std::array<Voxel, SIZE * SIZE * SIZE> Voxels;
    };

    Voxel& At(int x, int y, int z) { return Voxels[Index(x, y, z)]; }
    const Voxel& At(int x, int y, int z) const { return Voxels[Index(x, y, z)]; }

    // Shell voxels of neighbours that are not loaded (and above the world) read as empty and
    // fully sunlit, so a border face is drawn lit rather than black.
    static ChunkMeshInput FromChunk(const WorldChunk& chunk);

private:
    struct Unfilled {};
    explicit ChunkMeshInput(Unfilled) {}

    static std::size_t Index(int x, int y, int z) {
        return static_cast<std::size_t>((x + 1) + (z + 1) * SIZE + (y + 1) * SIZE * SIZE);
    }
};

enum class MeshShape : std::uint8_t {
    None, // empty, custom models (drawn by their model), unknown kinds
    Cube,
    Cross, // two crossed quads: plants
    Water,
};

struct MeshKind {
    MeshShape Shape = MeshShape::None;
    bool IsCutout = false;
    // A full opaque cube: hides the neighbouring faces and darkens corners next to it.
    bool IsOccluding = false;
    std::uint16_t Top = 0; // face array layers
    std::uint16_t Side = 0;
    std::uint16_t Bottom = 0;
};

// Bits of MeshKindTable::ShapeBits().
constexpr std::uint8_t MESH_BIT_OCCLUDING = 0x01;
constexpr std::uint8_t MESH_BIT_CUBE = 0x02;
constexpr std::uint8_t MESH_BIT_WATER = 0x04;
constexpr std::uint8_t MESH_BIT_CROSS = 0x08;
constexpr std::uint8_t MESH_BIT_CUTOUT = 0x10;
constexpr std::uint8_t MESH_BIT_DRAWN = 0x20; // every kind but the empty one

// What each voxel kind looks like to the mesher, indexed by Voxel::Kind. Read-only once made,
// so worker threads share it.
class MeshKindTable {
public:
    static MeshKindTable FromKinds(const std::vector<const VoxelKind*>& kinds,
                                   const AssetManifest& manifest);
    static MeshKindTable FromCatalogue(const VoxelCatalogue& catalogue,
                                       const AssetManifest& manifest);

    const MeshKind& Of(std::uint16_t kind) const {
        return kind < _kinds.size() ? _kinds[kind] : _none;
    }
    void Set(std::uint16_t kind, const MeshKind& look);
    // Indexed by kind, as far as the last kind with a look.
    const std::vector<MeshKind>& Looks() const { return _kinds; }

    // One byte (occluding, cube, water, cross, cut-out, drawn bits) for each of the 65536
    // possible kinds, zero for those without a look: the mesher classifies a voxel with one
    // load, without a MeshKind or a range check.
    const std::vector<std::uint8_t>& ShapeBits() const { return _bits; }

    // Texture names the kinds use that the manifest lacks (drawn with layer 0); the client
    // reports them once.
    const std::vector<std::string>& MissingFaces() const { return _missingFaces; }

private:
    void UpdateBits(std::size_t kind);

    std::vector<MeshKind> _kinds;
    std::vector<std::uint8_t> _bits = std::vector<std::uint8_t>(std::size_t{1} << 16, 0);
    MeshKind _none;
    std::vector<std::string> _missingFaces;
};

// Hidden faces culled (between opaque cubes, and between cut-out cubes of one kind), smooth
// light and ambient occlusion per vertex, quads split along the diagonal that keeps shading
// even, neighbours in one plane merged where the picture cannot tell (QuadMerge) as the faces
// are written. Each part's quads come in MeshFace order. Pure: safe on any thread (each thread
// keeps its own working buffers between calls).
ChunkMesh BuildChunkMesh(const ChunkMeshInput& input, const MeshKindTable& kinds);

} // namespace hm
