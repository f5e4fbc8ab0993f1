// WorldCanvas: touched chunks over generated terrain, and their encoding.
#include "world_canvas.h"

#include <algorithm>
#include <stdexcept>

#include "platform/voxel/world_file/world_file_encoder.h"

namespace hm::worldgen {

// Lets builders edit a generated world voxel by voxel and packs the result for a world file. The
// first access to a chunk generates its terrain and keeps it; later reads and writes work on that
// copy. Finish encodes just the chunks touched so far, so edits, Spawn and Objects must be in
// place before it is called.
WorldCanvas::WorldCanvas(const WorldDefinition& definition, const VoxelCatalogue& catalogue)
    : _catalogue(catalogue), _terrain(definition, catalogue) {}

// Throws on an unknown name, so a misspelt block stops the build instead of leaving a hole.
std::uint16_t WorldCanvas::Kind(std::string_view name) const {
    const VoxelKind* kind = _catalogue.FindKind(name);
    if (kind == nullptr)
        throw std::runtime_error("no voxel kind '" + std::string(name) + "' in the catalogue");
    return kind->Index;
}

ChunkVoxels& WorldCanvas::ChunkOf(const IVec3& voxel) {
    const ChunkCoord c = ChunkOfVoxel(voxel);
    Touched& touched = _chunks[{c.x, c.y, c.z}];
    // A null Voxels marks a chunk not generated yet. Generate also fills Info, which Finish reads
    // later.
    if (!touched.Voxels)
        touched.Voxels = _terrain.Generate(c, touched.Info);
    return *touched.Voxels;
}

void WorldCanvas::Set(int x, int y, int z, std::string_view kind, std::uint8_t flags) {
    // Heights outside the world are ignored, so builders may run past its top or bottom.
    if (!IsVoxelYInWorld(y))
        return;
    Voxel& voxel = ChunkOf({x, y, z}).At(LocalIndexOfVoxel({x, y, z}));
    // Resets the voxel first, so nothing of the old one survives beside the new kind and flags.
    voxel = Voxel{};
    voxel.Kind = Kind(kind);
    voxel.Flags = flags;
}

void WorldCanvas::Clear(int x, int y, int z) {
    if (!IsVoxelYInWorld(y))
        return;
    ChunkOf({x, y, z}).At(LocalIndexOfVoxel({x, y, z})) = Voxel{};
}

// Reading counts as touching: it generates the chunk, which then goes into the file.
std::uint16_t WorldCanvas::KindAt(int x, int y, int z) {
    if (!IsVoxelYInWorld(y))
        return EMPTY_VOXEL_KIND;
    return ChunkOf({x, y, z}).At(LocalIndexOfVoxel({x, y, z})).Kind;
}

// The corners may come in any order and both are included.
void WorldCanvas::Box(IVec3 from, IVec3 to, std::string_view kind) {
    for (int x = std::min(from.x, to.x); x <= std::max(from.x, to.x); ++x)
        for (int y = std::min(from.y, to.y); y <= std::max(from.y, to.y); ++y)
            for (int z = std::min(from.z, to.z); z <= std::max(from.z, to.z); ++z)
                Set(x, y, z, kind);
}

void WorldCanvas::ClearBox(IVec3 from, IVec3 to) {
    for (int x = std::min(from.x, to.x); x <= std::max(from.x, to.x); ++x)
        for (int y = std::min(from.y, to.y); y <= std::max(from.y, to.y); ++y)
            for (int z = std::min(from.z, to.z); z <= std::max(from.z, to.z); ++z)
                Clear(x, y, z);
}

WorldFileData WorldCanvas::Finish() const {
    const std::vector<SavedKindInfo> kinds = SavedKindsOf(_catalogue);
    WorldFileEncoder encoder(kinds);
    for (const auto& [key, touched] : _chunks) {
        const ChunkCoord c{std::get<0>(key), std::get<1>(key), std::get<2>(key)};
        const IVec3 origin = ChunkOriginVoxel(c);
        ChunkSaveInput input;
        // A chunk is saved by its centre, not its origin.
        input.Position = Vec3(static_cast<float>(origin.x + CHUNK_SIZE / 2),
                              static_cast<float>(origin.y + CHUNK_SIZE / 2),
                              static_cast<float>(origin.z + CHUNK_SIZE / 2));
        input.IsAboveSurface = touched.Info.IsAboveSurface;
        // The game's own generation has already run over these chunks: trees and the like
        // are not planted into the buildings again.
        input.IsPopulated = true;
        // The canvas keeps ownership; the encoder is only lent the pointer.
        input.Voxels = touched.Voxels.get();
        encoder.AddChunk(input);
    }
    WorldFileData data = encoder.Finish();
    data.CharacterPosition = Spawn;
    data.SavedObjects = Objects;
    return data;
}

} // namespace hm::worldgen
