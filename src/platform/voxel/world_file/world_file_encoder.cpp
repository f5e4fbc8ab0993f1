// Chunk records and name lists for a save.
#include "platform/voxel/world_file/world_file_encoder.h"

#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/items/item_definition.h"

namespace hm {

// Gathers one world's modified chunks into the records and name lists of a save. SavedKindsOf
// condenses the catalogue into the table that the encoder's voxel name list is built over.
// AddChunk then appends a record per chunk, and the two name lists grow across calls, so an index
// written for one chunk stays valid for later ones. Finish comes last, because the voxel names
// stay outside the data until then.
std::vector<SavedKindInfo> SavedKindsOf(const VoxelCatalogue& catalogue) {
    std::vector<SavedKindInfo> kinds(catalogue.KindCount());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const VoxelKind& kind = catalogue.Kind(static_cast<std::uint16_t>(i));
        kinds[i].Name = kind.name;
        kinds[i].IsSaved = i != EMPTY_VOXEL_KIND && !kind.IsDynamic && !kind.IsNotSaved;
        kinds[i].EndsRun = kind.IsCustomModel();
    }
    return kinds;
}

// The index is the list's length before the insertion, so the first item gets 0, the next new one
// 1, and a repeat of the first gets 0 again without a second name.
std::int16_t WorldFileEncoder::ItemIndex(const ItemDefinition* item) {
    if (item == nullptr)
        return WORLD_FILE_NO_ITEM;
    auto [it, isNew] =
        _itemIndex.try_emplace(item, static_cast<std::int16_t>(_data.ItemNames.size()));
    if (isNew)
        _data.ItemNames.push_back(item->name);
    return it->second;
}

void WorldFileEncoder::AddChunk(const ChunkSaveInput& chunk) {
    // The reference stays valid to the end of the call, since ItemIndex grows the item name list
    // and not the chunk list.
    ChunkRecord& record = _data.Chunks.emplace_back();
    record.Position = chunk.Position;
    record.IsAboveSurface = chunk.IsAboveSurface;
    record.IsPopulated = chunk.IsPopulated;
    // Without voxels both run lists stay empty, and the rest of the record is still written.
    if (chunk.Voxels != nullptr)
        EncodeChunkVoxels(*chunk.Voxels, _voxelNames, record.Runs, record.VoxelStates);
    record.LightSources.reserve(chunk.LightSources.size());
    for (const LightSource& light : chunk.LightSources) {
        // Skipping comes before ItemIndex, so a light outside the chunk does not add its item to
        // the name list.
        if (light.VoxelIndex < 0 || light.VoxelIndex >= CHUNK_VOLUME)
            continue;
        record.LightSources.push_back(
            {static_cast<std::int16_t>(light.VoxelIndex), ItemIndex(light.Item), light.Level});
    }
    record.DroppedItems.reserve(chunk.DroppedItems.size());
    for (const DroppedItemState& item : chunk.DroppedItems)
        record.DroppedItems.push_back({ItemIndex(item.Item), item.Position, item.Quantity});
    record.Properties.assign(chunk.Properties.begin(), chunk.Properties.end());
}

WorldFileData WorldFileEncoder::Finish() {
    _data.VoxelNames = _voxelNames.TakeNames();
    return std::move(_data);
}

} // namespace hm
