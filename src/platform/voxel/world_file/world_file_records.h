// The world file as plain records: every field of the format-14 layout, in file order, with
// names and catalogues not yet resolved. docs/world-file.md gives the byte layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/save_dictionary.h"
#include "platform/math/math.h"

namespace hm {

constexpr std::uint8_t WORLD_FILE_VERSION = 14;
constexpr std::uint8_t WORLD_FILE_CHUNK_SIZE = 16;
constexpr int WORLD_FILE_CHUNK_VOLUME = 16 * 16 * 16;
// Short counts and indexes are signed 16-bit in the file.
constexpr int WORLD_FILE_MAX_SHORT_COUNT = 32767;
// A light source or dropped item whose item has no entry in the item name list.
constexpr std::int16_t WORLD_FILE_NO_ITEM = -1;
// The tint every run carries; the game never tints voxels.
constexpr std::uint8_t WORLD_FILE_DEFAULT_TINT = 255;

// Consecutive voxel slots holding the same kind with the same flag byte.
struct VoxelRun {
    std::int16_t KindIndex = 0; // into WorldFileData::VoxelNames
    std::uint8_t Red = WORLD_FILE_DEFAULT_TINT;
    std::uint8_t Green = WORLD_FILE_DEFAULT_TINT;
    std::uint8_t Blue = WORLD_FILE_DEFAULT_TINT;
    std::int16_t Start = 0;  // first slot, 0..4095
    std::int16_t Length = 0; // 1..4096 - Start
    std::uint8_t Flags = 0;

    friend bool operator==(const VoxelRun&, const VoxelRun&) = default;
};

// Further chunk data, section 1: a torch light at one slot.
struct LightSourceRecord {
    std::int16_t VoxelIndex = 0;
    std::int16_t ItemIndex = WORLD_FILE_NO_ITEM; // into WorldFileData::ItemNames
    std::uint8_t Level = 0;                      // light level 0..15

    friend bool operator==(const LightSourceRecord&, const LightSourceRecord&) = default;
};

// Further chunk data, section 2: an item lying in the world inside this chunk.
struct DroppedItemRecord {
    std::int16_t ItemIndex = WORLD_FILE_NO_ITEM;
    Vec3 Position{0.0f}; // world position
    float Quantity = 0.0f;

    friend bool operator==(const DroppedItemRecord&, const DroppedItemRecord&) = default;
};

// Further chunk data, section 3: consecutive slots sharing one non-zero water byte and
// damage byte (per-voxel extra data). Slots no run covers read back as 0 and 0.
struct VoxelStateRun {
    std::int16_t Start = 0;
    std::int16_t Length = 0;
    std::uint8_t Water = 0;
    std::uint8_t Damage = 0;

    friend bool operator==(const VoxelStateRun&, const VoxelStateRun&) = default;
};

// Further chunk data, section 4: a named text value attached to one slot.
struct VoxelPropertyRecord {
    std::int16_t VoxelIndex = 0;
    std::string Name;
    std::string Value;

    friend bool operator==(const VoxelPropertyRecord&, const VoxelPropertyRecord&) = default;
};

struct ChunkRecord {
    Vec3 Position{0.0f}; // the chunk's centre in world coordinates
    bool IsAboveSurface = false;
    bool IsPopulated = false;
    std::vector<VoxelRun> Runs;
    std::vector<LightSourceRecord> LightSources;
    std::vector<DroppedItemRecord> DroppedItems;
    std::vector<VoxelStateRun> VoxelStates;
    std::vector<VoxelPropertyRecord> Properties;

    friend bool operator==(const ChunkRecord&, const ChunkRecord&) = default;
};

struct SavedObjectRecord {
    std::string ResourcePath; // template to re-create from; empty when none was set
    std::string Name;
    Vec3 Position{0.0f}; // scene position
    Vec3 Rotation{0.0f}; // Euler angles in degrees
    Vec3 Scale{1.0f};    // local scale
    SaveDictionary Dictionary;

    friend bool operator==(const SavedObjectRecord&, const SavedObjectRecord&) = default;
};

// A named block of the custom data block, held inflated; the file stores it deflated.
struct CustomDataEntry {
    std::string Name;
    std::vector<std::uint8_t> Data;

    friend bool operator==(const CustomDataEntry&, const CustomDataEntry&) = default;
};

struct WorldFileData {
    Vec3 CharacterPosition{0.0f};
    Vec3 CharacterRotation{0.0f};
    Vec3 CameraRotation{0.0f};
    std::vector<std::string> VoxelNames;
    std::vector<std::string> ItemNames;
    std::vector<ChunkRecord> Chunks;
    std::vector<SavedObjectRecord> SavedObjects;
    std::vector<CustomDataEntry> CustomData;

    friend bool operator==(const WorldFileData&, const WorldFileData&) = default;
};

} // namespace hm
