// The mesher's inputs: the padded copy of a chunk and its rim, and what each voxel kind looks
// like.
#include "platform/render/chunk_mesh.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/asset_manifest.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/catalogue/voxel_kind.h"
#include "platform/voxel/world/world_chunk.h"

namespace hm {

namespace {

// Prepares what the mesher reads, so that it needs neither live chunks nor the catalogue.
// ChunkMeshInput::FromChunk copies a chunk with a one-voxel rim taken from its neighbours.
// MeshKindTable turns voxel kinds into shapes and texture layers, using Layer to look up names and
// gather the unknown ones, then packs each look into a byte of flags. That byte must follow every
// change of a look, which is why FromKinds and Set both end in UpdateBits.
std::uint16_t Layer(const AssetManifest& manifest, const std::string& name,
                    std::vector<std::string>& missing) {
    if (name.empty())
        return 0;
    if (const std::optional<int> layer = manifest.FaceLayer(name))
        return static_cast<std::uint16_t>(*layer);
    // Kinds often share a texture, so a name is listed once however many ask for it. The face
    // itself falls back to layer 0.
    if (std::find(missing.begin(), missing.end(), name) == missing.end())
        missing.push_back(name);
    return 0;
}

} // namespace

ChunkMeshInput ChunkMeshInput::FromChunk(const WorldChunk& chunk) {
    // The nine (dy, dz) passes below have to write every cell, corners of the rim included:
    // together they cover y and z from -1 to CHUNK_SIZE, and each row carries both of its x ends.
    ChunkMeshInput input{Unfilled{}};
    // Stands in wherever no neighbour chunk is linked: a default voxel at full sunlight.
    Voxel open;
    open.SetSunLight(LIGHT_MAX);
    // Half-open range of padded coordinates for one offset: -1 gives just -1, 0 the chunk's own
    // span, 1 just CHUNK_SIZE.
    auto range = [](int d) {
        return d < 0   ? std::pair{-1, 0}
               : d > 0 ? std::pair{CHUNK_SIZE, CHUNK_SIZE + 1}
                       : std::pair{0, CHUNK_SIZE};
    };
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dz = -1; dz <= 1; ++dz) {
            // Diagonal neighbours are reached through the face neighbours.
            const WorldChunk* middle = &chunk;
            if (dz != 0)
                middle = middle->Neighbor(dz < 0 ? ChunkFace::NegZ : ChunkFace::PosZ);
            // The step along z may already have led to no chunk, so the pointer is tested again
            // before going on.
            if (dy != 0 && middle)
                middle = middle->Neighbor(dy < 0 ? ChunkFace::NegY : ChunkFace::PosY);
            const WorldChunk* sides[2] = {nullptr, nullptr};
            for (int s = 0; s < 2; ++s) {
                // These go along x first, then z, then y. If a chunk on that route is absent, the
                // cells read as open even when the diagonal chunk itself exists.
                const WorldChunk* side = chunk.Neighbor(s == 0 ? ChunkFace::NegX : ChunkFace::PosX);
                if (dz != 0 && side)
                    side = side->Neighbor(dz < 0 ? ChunkFace::NegZ : ChunkFace::PosZ);
                if (dy != 0 && side)
                    side = side->Neighbor(dy < 0 ? ChunkFace::NegY : ChunkFace::PosY);
                sides[s] = side;
            }
            const auto [y0, y1] = range(dy);
            const auto [z0, z1] = range(dz);
            // A whole padded row at a time, its middle and both ends, so the reads of the three
            // chunks it comes from overlap instead of running one after the other.
            for (int y = y0; y < y1; ++y) {
                for (int z = z0; z < z1; ++z) {
                    Voxel* to = &input.At(-1, y, z);
                    // The mask wraps rim coordinates into the neighbour's own: -1 becomes its last
                    // row and CHUNK_SIZE its row 0. The same index therefore serves all three
                    // chunks of the row.
                    const int from = VoxelIndex(0, y & CHUNK_MASK, z & CHUNK_MASK);
                    // The rim at x = -1 is the last voxel of the NegX neighbour's row, hence the
                    // added CHUNK_MASK; the other end takes the first voxel of the PosX
                    // neighbour's row.
                    if (sides[0])
                        sides[0]->ReadVoxel(from + CHUNK_MASK, to);
                    else
                        to[0] = open;
                    if (sides[1])
                        sides[1]->ReadVoxel(from, to + SIZE - 1);
                    else
                        to[SIZE - 1] = open;
                    // A run along x lies in one piece of every plane of the chunk, so a row
                    // is joined into records sixteen at a time.
                    if (middle)
                        middle->ReadVoxels(from, CHUNK_SIZE, to + 1);
                    else
                        std::fill(to + 1, to + 1 + CHUNK_SIZE, open);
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
        // Skipped entries keep their place with a default look, since a kind's number is its index
        // in the table.
        if (kind == nullptr || i == EMPTY_VOXEL_KIND)
            continue;
        MeshKind& look = table._kinds[i];
        switch (kind->RenderType) {
        case VoxelRenderType::Opaque:
            look.Shape = MeshShape::Cube;
            look.IsOccluding = true;
            break;
        case VoxelRenderType::Cutout:
            // Solid cutout kinds are full cubes and the others crossed quads. Neither is marked as
            // occluding, because the view passes through their transparent texels.
            look.Shape = kind->IsSolid ? MeshShape::Cube : MeshShape::Cross;
            look.IsCutout = true;
            break;
        case VoxelRenderType::Water:
            look.Shape = MeshShape::Water;
            break;
        case VoxelRenderType::CustomModel:
            // Leaves the loop body before the texture lookups, so such a kind keeps its default
            // shape and its texture names are never reported as missing.
            continue;
        }
        look.Top = Layer(manifest, kind->Textures.Top, table._missingFaces);
        look.Side = Layer(manifest, kind->Textures.Side, table._missingFaces);
        look.Bottom = Layer(manifest, kind->Textures.Bottom, table._missingFaces);
    }
    for (std::size_t i = 0; i < table._kinds.size(); ++i)
        table.UpdateBits(i);
    return table;
}

MeshKindTable MeshKindTable::FromCatalogue(const VoxelCatalogue& catalogue,
                                           const AssetManifest& manifest) {
    std::vector<const VoxelKind*> kinds;
    // Kinds are gathered in index order, so that position i in the list is kind i. The pointers
    // are used only during the call to FromKinds.
    for (std::size_t i = 0; i < catalogue.KindCount(); ++i)
        kinds.push_back(&catalogue.Kind(static_cast<std::uint16_t>(i)));
    return FromKinds(kinds, manifest);
}

void MeshKindTable::Set(std::uint16_t kind, const MeshKind& look) {
    // Setting kind 10 in a table of 4 grows it to 11 entries; the ones in between get default
    // looks.
    if (kind >= _kinds.size())
        _kinds.resize(static_cast<std::size_t>(kind) + 1);
    _kinds[kind] = look;
    UpdateBits(kind);
}

// Rebuilds the flag byte from nothing, so no flag of an earlier look survives. An opaque cube ends
// up with the occluding, drawn and cube bits. ChunkFaceLinks::Of tests the occluding one to decide
// what blocks the view.
void MeshKindTable::UpdateBits(std::size_t kind) {
    const MeshKind& look = _kinds[kind];
    std::uint8_t bits = look.IsOccluding ? MESH_BIT_OCCLUDING : 0;
    // Depends on the index alone: every kind but the empty one is flagged as drawn, even when its
    // shape is None.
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

} // namespace hm
