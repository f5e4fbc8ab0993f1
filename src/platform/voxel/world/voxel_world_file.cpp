// Saving a VoxelWorld to its world file and loading it back.
#include "platform/voxel/world/voxel_world_file.h"

#include <memory>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/world_chunk.h"
#include "platform/voxel/world_file/world_file_decoder.h"
#include "platform/voxel/world_file/world_file_writer.h"

namespace hm {

namespace {

// Each name is added with its quotes, so text is non-empty after the first one even if that name
// is empty, and the separator test holds.
std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty())
            text += ", ";
        text += "\"" + name + "\"";
    }
    return text;
}

// Describes what a load had to leave out, with parts split by semicolons, such as: unknown items
// "a", "b"; 3 chunks outside the world's height. An empty result means nothing was left out, and
// Load relies on that.
std::string UnknownContent(const WorldLoadOutcome& outcome) {
    std::string text;
    const auto add = [&](const std::string& part) {
        if (!text.empty())
            text += "; ";
        text += part;
    };
    if (!outcome.UnknownVoxelNames.empty())
        add("unknown voxel kinds " + JoinNames(outcome.UnknownVoxelNames));
    if (!outcome.UnknownItemNames.empty())
        add("unknown items " + JoinNames(outcome.UnknownItemNames));
    if (!outcome.Objects.UnknownTemplates.empty())
        add("unknown templates " + JoinNames(outcome.Objects.UnknownTemplates));
    if (outcome.ChunksOutsideWorld > 0)
        add(std::to_string(outcome.ChunksOutsideWorld) + " chunks outside the world's height");
    return text;
}

} // namespace

// Gathers the modified chunks, the scene's saved objects, the header and the custom data into one
// structure. It writes nothing to storage; Save does that.
WorldFileData VoxelWorldFile::Encode(const VoxelWorld& world, const Scene& scene,
                                     const WorldFileHeader& header,
                                     std::span<const CustomDataEntry> customData) const {
    const std::vector<SavedKindInfo> kinds = SavedKindsOf(world.Catalogue());
    WorldFileEncoder encoder(kinds);
    std::vector<DroppedItemState> dropped;
    std::vector<VoxelPropertyRecord> properties;
    // The encoder reads six-byte records and is done with them when AddChunk returns, so one
    // buffer serves every chunk.
    auto records = std::make_unique<ChunkVoxels>();
    for (const WorldChunk* chunk : world.Chunks()) {
        // Chunks nobody changed are left out of the file, which is why edits and loads have to
        // mark their chunks.
        if (!chunk->IsModified)
            continue;
        // Both lists are reused from chunk to chunk. Without clearing them, one chunk's items and
        // properties would be saved again with the next, also when a hook is not set.
        dropped.clear();
        properties.clear();
        if (_hooks.CollectDroppedItems)
            _hooks.CollectDroppedItems(*chunk, dropped);
        if (_hooks.CollectProperties)
            _hooks.CollectProperties(*chunk, properties);
        ChunkSaveInput input;
        input.Position = Vec3(chunk->Position());
        input.IsAboveSurface = chunk->IsAboveSurface;
        input.IsPopulated = chunk->IsPopulated;
        chunk->Storage().CopyTo(*records);
        input.Voxels = records.get();
        input.LightSources = chunk->LightSources;
        input.DroppedItems = dropped;
        input.Properties = properties;
        encoder.AddChunk(input);
    }
    // Finish supplies the chunk part of the data; the fields set below do not pass through the
    // encoder.
    WorldFileData data = encoder.Finish();
    data.CharacterPosition = header.CharacterPosition;
    data.CharacterRotation = header.CharacterRotation;
    data.CameraRotation = header.CameraRotation;
    data.SavedObjects = CollectSavedObjects(scene);
    data.CustomData.assign(customData.begin(), customData.end());
    return data;
}

// Has two ways to fail, encoding and storing, and both end up in outcome.File, so one check and
// one log line serve them.
WorldSaveOutcome VoxelWorldFile::Save(const VoxelWorld& world, const Scene& scene, GameMode mode,
                                      std::string_view worldName, const WorldFileHeader& header,
                                      std::span<const CustomDataEntry> customData) {
    WorldSaveOutcome outcome;
    const WorldFileData data = Encode(world, scene, header, customData);
    // Counted before writing, so the numbers are filled in even when the save fails; they do not
    // prove that anything reached storage.
    outcome.ChunkCount = data.Chunks.size();
    outcome.SavedObjectCount = data.SavedObjects.size();
    const WorldFileWriteResult written = WriteWorldFile(data);
    // When encoding fails, storage is not called, so no half-made bytes are handed to it.
    if (!written.IsOk()) {
        outcome.File.Problem = WorldFileProblem::Make(
            WORLD_FILE_SAVE_FAILED_KEY, WORLD_FILE_SAVE_FAILED_TEXT,
            "world \"" + std::string(worldName) + "\" cannot be encoded: " + written.Error);
    } else {
        outcome.File = _storage->Save(mode, worldName, written.Bytes);
    }
    if (!outcome.IsOk())
        Log::Error("world file: " + outcome.File.Problem.Detail);
    return outcome;
}

// Puts decoded data into a living world: names first, then chunks, then saved objects and custom
// data. What cannot be placed is noted in the outcome and the rest still loads, so Status stays
// Loaded.
WorldLoadOutcome VoxelWorldFile::Apply(VoxelWorld& world, Engine& engine, Scene& scene,
                                       WorldFileData data) const {
    WorldLoadOutcome outcome;
    outcome.Status = WorldFileLoadStatus::Loaded;
    outcome.Header = {data.CharacterPosition, data.CharacterRotation, data.CameraRotation};

    const VoxelCatalogue& catalogue = world.Catalogue();
    // The file refers to kinds and items by name, and this ties them to the current catalogue. A
    // voxel name it does not know becomes the empty kind, so such voxels load as air.
    const WorldFileNameMap names = MapWorldFileNames(
        data,
        [&](std::string_view name) -> std::uint16_t {
            const VoxelKind* kind = catalogue.FindKind(name);
            return kind != nullptr ? kind->Index : EMPTY_VOXEL_KIND;
        },
        [&](std::string_view name) { return catalogue.FindItem(name); });
    outcome.UnknownVoxelNames = names.UnknownVoxelNames;
    outcome.UnknownItemNames = names.UnknownItemNames;

    // Runs before any chunk is touched and gets the coordinates of all records, including those
    // the loop below rejects for their height.
    if (_hooks.BeforeApplyChunks) {
        std::vector<ChunkCoord> coords;
        coords.reserve(data.Chunks.size());
        for (const ChunkRecord& record : data.Chunks)
            coords.push_back(ChunkCoordOfRecord(record));
        _hooks.BeforeApplyChunks(coords);
    }
    for (const ChunkRecord& record : data.Chunks) {
        ChunkLoad load = DecodeChunkRecord(record, names);
        if (!IsChunkYInWorld(load.Coord.y)) {
            ++outcome.ChunksOutsideWorld;
            continue;
        }
        // Old torches go first, so the relight below takes their light out of the world.
        if (WorldChunk* existing = world.GetChunk(load.Coord))
            existing->LightSources.clear();
        // The voxels are moved out of load here; its lights, items and properties stay usable
        // below. A null result is counted with the chunks outside the world.
        WorldChunk* chunk = world.InsertLoadedChunk(load.Coord, std::move(load.Voxels));
        if (chunk == nullptr) {
            ++outcome.ChunksOutsideWorld;
            continue;
        }
        chunk->IsAboveSurface = load.IsAboveSurface;
        chunk->IsPopulated = load.IsPopulated;
        // Lights come after the voxels are in, because AddTorchLight works on the world itself.
        // Each one's index within the chunk is turned into a world cell first.
        for (const LightSource& light : load.LightSources)
            world.AddTorchLight(VoxelOfChunkIndex(load.Coord, light.VoxelIndex), light.Level,
                                light.Item);
        // It came from the file, so the next save must write it again.
        chunk->MarkModified();
        if (_hooks.PlaceDroppedItems)
            _hooks.PlaceDroppedItems(*chunk, load.DroppedItems);
        if (_hooks.ApplyProperties)
            _hooks.ApplyProperties(*chunk, load.Properties);
        // Counts the chunks that got in: of 10 records with 2 rejected, ChunkCount is 8 and
        // ChunksOutsideWorld is 2.
        ++outcome.ChunkCount;
    }

    outcome.Objects = RestoreSavedObjects(engine, scene, data.SavedObjects);
    outcome.CustomData = std::move(data.CustomData);
    return outcome;
}

// Reads the file through the storage and applies it. If it cannot be read, the function returns
// before the world or scene is touched.
WorldLoadOutcome VoxelWorldFile::Load(VoxelWorld& world, Engine& engine, Scene& scene,
                                      GameMode mode, std::string_view worldName,
                                      std::string_view definitionName) {
    WorldFileLoadResult file = _storage->Load(mode, worldName, definitionName);
    if (!file.IsLoaded()) {
        WorldLoadOutcome outcome;
        outcome.Status = file.Status;
        outcome.IsFromResource = file.IsFromResource;
        outcome.Problem = std::move(file.Problem);
        // A load may also end without a problem to report; then nothing is logged and the caller
        // has Status to go by.
        if (!outcome.Problem.IsEmpty())
            Log::Error("world file: " + outcome.Problem.Detail);
        return outcome;
    }
    // Only Data is moved out of file, so its path and IsFromResource can still be read below.
    WorldLoadOutcome outcome = Apply(world, engine, scene, std::move(file.Data));
    outcome.IsFromResource = file.IsFromResource;
    const std::string unknown = UnknownContent(outcome);
    if (!unknown.empty()) {
        std::string detail = "\"" + file.Path.string() + "\" has " + unknown;
        std::filesystem::path kept;
        if (!file.IsFromResource) {
            // The next save cannot write what this build does not know; keep the original.
            std::string error;
            if (std::optional<std::filesystem::path> copy = _storage->KeepCopy(file.Path, error)) {
                kept = *copy;
                detail += "; a copy was kept as \"" + kept.string() + "\"";
            } else {
                // Failing to keep a copy does not undo the load; the reason is added to the
                // message instead.
                detail += "; no copy could be kept: " + error;
            }
        }
        // Problem is filled in although the world did load, so a caller must not take a non-empty
        // Problem for a failed load. The kept path stays empty when no copy was made.
        outcome.Problem = WorldFileProblem::Make(WORLD_FILE_PARTLY_KNOWN_KEY,
                                                 WORLD_FILE_PARTLY_KNOWN_TEXT, detail, kept);
        Log::Warning("world file: " + detail);
    }
    return outcome;
}

} // namespace hm
