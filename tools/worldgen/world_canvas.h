// WorldCanvas: a preset world being built — the generated terrain of every chunk it touches,
// with the voxels placed over it, ready to be written as a world file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/terrain_generator.h"
#include "platform/voxel/types/chunk_voxels.h"
#include "platform/voxel/types/voxel_coords.h"
#include "platform/voxel/world_file/world_file_records.h"

namespace hm::worldgen {

class WorldCanvas {
public:
    // The same definition and seed the game builds the world with: a chunk the file carries
    // replaces the generated one whole, so it must start from the very same terrain.
    WorldCanvas(const WorldDefinition& definition, const VoxelCatalogue& catalogue);

    // Kind by name; an unknown name stops the tool, since the preset would be wrong.
    std::uint16_t Kind(std::string_view name) const;
    void Set(int x, int y, int z, std::string_view kind, std::uint8_t flags = 0);
    void Clear(int x, int y, int z);
    std::uint16_t KindAt(int x, int y, int z);
    // The top face of the ground as generated.
    int GroundHeight(int x, int z) const { return _terrain.TerrainHeight(x, z); }
    int WaterLevel() const { return _terrain.WaterLevel(); }
    void Box(IVec3 from, IVec3 to, std::string_view kind);
    void ClearBox(IVec3 from, IVec3 to);

    Vec3 Spawn{0.0f};
    std::vector<SavedObjectRecord> Objects;

    // Every touched chunk as a record, in coordinate order.
    WorldFileData Finish() const;

private:
    ChunkVoxels& ChunkOf(const IVec3& voxel);

    struct Touched {
        std::unique_ptr<ChunkVoxels> Voxels;
        ChunkGenerationInfo Info;
    };
    const VoxelCatalogue& _catalogue;
    TerrainGenerator _terrain;
    std::map<std::tuple<int, int, int>, Touched> _chunks;
};

} // namespace hm::worldgen
