// Resolves a read world file against the running game's catalogue and turns its chunk records
// back into chunk contents.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/voxel/types/chunk_voxels.h"
#include "platform/voxel/types/light_source.h"
#include "platform/voxel/types/voxel_coords.h"
#include "platform/voxel/world_file/world_file_encoder.h"
#include "platform/voxel/world_file/world_file_records.h"

namespace hm {

struct ItemDefinition;

// The file's name lists resolved to kinds and items. A name the catalogue lacks maps to the
// empty kind or to no item and is listed once in the Unknown lists, so the caller can tell
// the player and keep a copy of the file before anything is lost by a later save.
struct WorldFileNameMap {
    std::vector<std::uint16_t> KindOfFileIndex;
    std::vector<const ItemDefinition*> ItemOfFileIndex;
    std::vector<std::string> UnknownVoxelNames;
    std::vector<std::string> UnknownItemNames;

    bool IsComplete() const { return UnknownVoxelNames.empty() && UnknownItemNames.empty(); }
};

// `findKind` answers a kind index, or EMPTY_VOXEL_KIND when there is no such kind.
using FindKindByName = std::function<std::uint16_t(std::string_view)>;
using FindItemByName = std::function<const ItemDefinition*(std::string_view)>;

WorldFileNameMap MapWorldFileNames(const WorldFileData& data, const FindKindByName& findKind,
                                   const FindItemByName& findItem);

struct ChunkLoad {
    ChunkCoord Coord;
    bool IsAboveSurface = false;
    bool IsPopulated = false;
    std::unique_ptr<ChunkVoxels> Voxels;
    std::vector<LightSource> LightSources;      // an unknown torch item keeps its light
    std::vector<DroppedItemState> DroppedItems; // unknown or unplaceable items are left out
    std::vector<VoxelPropertyRecord> Properties;
};

// The chunk containing the record's position: records carry the chunk's centre.
ChunkCoord ChunkCoordOfRecord(const ChunkRecord& record);

// `record` must come from ReadWorldFile (indexes checked) and `names` from the same file.
ChunkLoad DecodeChunkRecord(const ChunkRecord& record, const WorldFileNameMap& names);

} // namespace hm
