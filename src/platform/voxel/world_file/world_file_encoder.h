// WorldFileEncoder: turns the modified chunks of a world into WorldFileData, listing voxel
// kinds and items in the order the chunks first use them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/math.h"
#include "platform/voxel/types/chunk_voxels.h"
#include "platform/voxel/types/light_source.h"
#include "platform/voxel/world_file/detail/world_chunk_codec.h"
#include "platform/voxel/world_file/world_file_records.h"

namespace hm {

struct ItemDefinition;
class VoxelCatalogue;

// An item lying in the world, as the file stores it.
struct DroppedItemState {
    const ItemDefinition* Item = nullptr;
    Vec3 Position{0.0f}; // world position
    float Quantity = 0.0f;
};

// One modified chunk as the encoder reads it; the spans only need to live for the call.
struct ChunkSaveInput {
    Vec3 Position{0.0f}; // the chunk's centre in world coordinates
    bool IsAboveSurface = false;
    bool IsPopulated = false;
    const ChunkVoxels* Voxels = nullptr;
    std::span<const LightSource> LightSources;
    std::span<const DroppedItemState> DroppedItems;
    std::span<const VoxelPropertyRecord> Properties;
};

// The encoder's view of every kind of a catalogue, by kind index.
std::vector<SavedKindInfo> SavedKindsOf(const VoxelCatalogue& catalogue);

class WorldFileEncoder {
public:
    // `kinds` must outlive the encoder.
    explicit WorldFileEncoder(std::span<const SavedKindInfo> kinds) : _voxelNames(kinds) {}

    // Appends the chunk's record. Items are listed light sources first, then dropped items,
    // each as it first appears; entries without an item are kept with no item index.
    void AddChunk(const ChunkSaveInput& chunk);

    // The header fields, saved objects and custom data are the caller's to fill.
    WorldFileData& Data() { return _data; }
    // Moves the name lists in and hands the data over; the encoder is spent afterwards.
    WorldFileData Finish();

private:
    std::int16_t ItemIndex(const ItemDefinition* item);

    VoxelNameList _voxelNames;
    std::unordered_map<const ItemDefinition*, std::int16_t> _itemIndex;
    WorldFileData _data;
};

} // namespace hm
