// VoxelWorldFile: saves a VoxelWorld and its scene's persistent objects into the world file of
// a (mode, world name) pair, and loads one back into them.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"
#include "platform/voxel/types/game_mode.h"
#include "platform/voxel/types/voxel_coords.h"
#include "platform/voxel/world_file/persistent_objects.h"
#include "platform/voxel/world_file/world_file_encoder.h"
#include "platform/voxel/world_file/world_file_problem.h"
#include "platform/voxel/world_file/world_file_records.h"
#include "platform/voxel/world_file/world_file_storage.h"

namespace hm {

class Engine;
class Scene;
class VoxelWorld;
class WorldChunk;

// The file header's view of the player: zero vectors when there is no character or camera.
struct WorldFileHeader {
    Vec3 CharacterPosition{0.0f};
    Vec3 CharacterRotation{0.0f}; // Euler angles in degrees
    Vec3 CameraRotation{0.0f};    // the main camera's local Euler angles
};

// The parts of a chunk's further data that live outside WorldChunk (items lying in the world,
// per-voxel properties). Unset hooks save nothing and drop what a file holds.
struct WorldFileChunkHooks {
    std::function<void(const WorldChunk&, std::vector<DroppedItemState>&)> CollectDroppedItems;
    std::function<void(WorldChunk&, std::span<const DroppedItemState>)> PlaceDroppedItems;
    std::function<void(const WorldChunk&, std::vector<VoxelPropertyRecord>&)> CollectProperties;
    std::function<void(WorldChunk&, std::span<const VoxelPropertyRecord>)> ApplyProperties;
    // Once before the chunk records are applied, with their chunks in file order (the
    // streaming runtime drops the generated chunks they replace, so loaded chunks keep the
    // file's order and a load followed by a save writes the same bytes).
    std::function<void(std::span<const ChunkCoord>)> BeforeApplyChunks;
};

struct WorldSaveOutcome {
    WorldFileSaveResult File;
    std::size_t ChunkCount = 0;
    std::size_t SavedObjectCount = 0;

    bool IsOk() const { return File.IsOk(); }
};

struct WorldLoadOutcome {
    WorldFileLoadStatus Status = WorldFileLoadStatus::Missing;
    bool IsFromResource = false;
    WorldFileHeader Header;
    std::vector<CustomDataEntry> CustomData; // inflated, for the custom-load listeners
    std::size_t ChunkCount = 0;
    SavedObjectsRestore Objects;
    std::vector<std::string> UnknownVoxelNames;
    std::vector<std::string> UnknownItemNames;
    std::size_t ChunksOutsideWorld = 0;
    // Damaged or unreadable files, or content this build does not know (a copy was kept).
    WorldFileProblem Problem;

    bool IsLoaded() const { return Status == WorldFileLoadStatus::Loaded; }
};

class VoxelWorldFile {
public:
    // `storage` must outlive this object.
    explicit VoxelWorldFile(WorldFileStorage& storage) : _storage(&storage) {}

    WorldFileChunkHooks& Hooks() { return _hooks; }

    // Every modified chunk of the world (in the world's chunk order), the marked objects of
    // `scene` with their dictionaries, and the custom data, written durably.
    WorldSaveOutcome Save(const VoxelWorld& world, const Scene& scene, GameMode mode,
                          std::string_view worldName, const WorldFileHeader& header,
                          std::span<const CustomDataEntry> customData = {});

    // Reads the world file of the mode (or the preset resource of `definitionName`) and, when
    // it reads, applies it: chunk contents, then persistent objects, then the custom data is
    // handed back. A file that does not read leaves the world as generated.
    WorldLoadOutcome Load(VoxelWorld& world, Engine& engine, Scene& scene, GameMode mode,
                          std::string_view worldName, std::string_view definitionName);

    // The two halves without files, for tools and tests.
    WorldFileData Encode(const VoxelWorld& world, const Scene& scene, const WorldFileHeader& header,
                         std::span<const CustomDataEntry> customData = {}) const;
    WorldLoadOutcome Apply(VoxelWorld& world, Engine& engine, Scene& scene,
                           WorldFileData data) const;

private:
    WorldFileStorage* _storage;
    WorldFileChunkHooks _hooks;
};

} // namespace hm
