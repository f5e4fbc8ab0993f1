// Name resolution and chunk decoding for a load.
#include "platform/voxel/world_file/world_file_decoder.h"

#include <algorithm>
#include <cmath>

#include "platform/voxel/world_file/detail/world_chunk_codec.h"

namespace hm {

namespace {

// Turns the parsed records of a world file into chunk data for the running world, replacing the
// file's name-list indexes with kinds and item definitions. MapWorldFileNames has to come first,
// since DecodeChunkRecord looks everything up in the tables it builds. Unknown names do not stop a
// load: they keep a placeholder in the table and are listed once for the caller.
void NoteOnce(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}

} // namespace

WorldFileNameMap MapWorldFileNames(const WorldFileData& data, const FindKindByName& findKind,
                                   const FindItemByName& findItem) {
    WorldFileNameMap map;
    map.KindOfFileIndex.reserve(data.VoxelNames.size());
    for (const std::string& name : data.VoxelNames) {
        const std::uint16_t kind = findKind(name);
        // Pushed for unknown names too, so table positions match the file's indexes: if the second
        // of three names is unknown, index 2 still finds the third.
        map.KindOfFileIndex.push_back(kind);
        if (kind == EMPTY_VOXEL_KIND)
            NoteOnce(map.UnknownVoxelNames, name);
    }
    map.ItemOfFileIndex.reserve(data.ItemNames.size());
    for (const std::string& name : data.ItemNames) {
        const ItemDefinition* item = findItem(name);
        map.ItemOfFileIndex.push_back(item);
        if (item == nullptr)
            NoteOnce(map.UnknownItemNames, name);
    }
    return map;
}

ChunkCoord ChunkCoordOfRecord(const ChunkRecord& record) {
    return ChunkOfPosition(DVec3(record.Position));
}

ChunkLoad DecodeChunkRecord(const ChunkRecord& record, const WorldFileNameMap& names) {
    ChunkLoad load;
    load.Coord = ChunkCoordOfRecord(record);
    load.IsAboveSurface = record.IsAboveSurface;
    load.IsPopulated = record.IsPopulated;
    load.Voxels = std::make_unique<ChunkVoxels>();
    DecodeChunkVoxels(record, names.KindOfFileIndex, *load.Voxels);

    // The no-item value is tested first because it is not a list position; any other index must
    // lie inside ItemOfFileIndex.
    const auto itemAt = [&](std::int16_t index) -> const ItemDefinition* {
        return index == WORLD_FILE_NO_ITEM ? nullptr
                                           : names.ItemOfFileIndex[static_cast<std::size_t>(index)];
    };
    // A light whose item is absent or unknown is kept with a null definition, unlike a dropped
    // item, which is left out.
    load.LightSources.reserve(record.LightSources.size());
    for (const LightSourceRecord& light : record.LightSources)
        load.LightSources.push_back({light.VoxelIndex, light.Level, itemAt(light.ItemIndex)});
    for (const DroppedItemRecord& item : record.DroppedItems) {
        const ItemDefinition* definition = itemAt(item.ItemIndex);
        // An item without a definition or a place in the world cannot be put back.
        if (definition != nullptr && std::isfinite(item.Position.x) &&
            std::isfinite(item.Position.y) && std::isfinite(item.Position.z))
            load.DroppedItems.push_back({definition, item.Position, item.Quantity});
    }
    load.Properties = record.Properties;
    return load;
}

} // namespace hm
