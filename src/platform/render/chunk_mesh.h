// ChunkMesh: the triangles of one chunk, in three parts for the three passes, with the inputs
// the mesher reads (the chunk and a one-voxel rim of its neighbours; what each kind looks like).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/voxel/voxel.h"
#include "platform/voxel/voxel_coords.h"

namespace hm {

struct AssetManifest;
struct VoxelKind;
class VoxelCatalogue;
class WorldChunk;

// 40 bytes; matches the chunk shader's inputs.
struct ChunkVertex {
    Vec3 Position; // within the chunk, 0..16
    Vec3 UvLayer;  // u, v (v down the tile), face array layer
    Vec4 Light;    // sunlight 0..1, torch light 0..1, ambient occlusion 0..1, face shade
};

struct MeshPart {
    std::vector<ChunkVertex> Vertices;
    std::vector<std::uint32_t> Indices;

    bool IsEmpty() const { return Indices.empty(); }
    std::size_t QuadCount() const { return Indices.size() / 6; }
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

    std::array<Voxel, SIZE * SIZE * SIZE> Voxels{};

    Voxel& At(int x, int y, int z) { return Voxels[Index(x, y, z)]; }
    const Voxel& At(int x, int y, int z) const { return Voxels[Index(x, y, z)]; }

    // Shell voxels of neighbours that are not loaded (and above the world) read as empty and
    // fully sunlit, so a border face is drawn lit rather than black.
    static ChunkMeshInput FromChunk(const WorldChunk& chunk);

private:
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

    // One byte per kind (occluding, cube, water, cross, cut-out, drawn bits), then a zero byte for
    // every kind beyond: the mesher classifies a voxel with one load, without a MeshKind.
    const std::vector<std::uint8_t>& ShapeBits() const { return _bits; }

    // Texture names the kinds use that the manifest lacks (drawn with layer 0); the client
    // reports them once.
    const std::vector<std::string>& MissingFaces() const { return _missingFaces; }

private:
    void UpdateBits(std::size_t kind);

    std::vector<MeshKind> _kinds;
    std::vector<std::uint8_t> _bits = std::vector<std::uint8_t>(1, 0);
    MeshKind _none;
    std::vector<std::string> _missingFaces;
};

// Hidden faces culled (between opaque cubes, and between cut-out cubes of one kind), smooth
// light and ambient occlusion per vertex, quads split along the diagonal that keeps shading
// even. Pure: safe on any thread.
ChunkMesh BuildChunkMesh(const ChunkMeshInput& input, const MeshKindTable& kinds);

} // namespace hm
