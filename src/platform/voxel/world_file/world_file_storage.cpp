// Saving, loading, moving aside and the preset fallback of world files.
#include "platform/voxel/world_file/world_file_storage.h"

#include <utility>

#include "platform/res/resources.h"
#include "platform/voxel/world_file/detail/safe_file.h"
#include "platform/voxel/world_file/world_file_reader.h"

namespace hm {

namespace fs = std::filesystem;

namespace {

// Maps a mode and world name to a path and reads or writes the file there, while one set of
// blocked paths decides whether a save may replace it. A load tries the file first and turns to
// the preset resource only when the file is missing, so a damaged or unreadable save is reported
// and not hidden behind a preset. The blocked set lives in memory and is changed only by loading,
// so a world has to be loaded before its save for the protection to apply.
constexpr std::string_view DAMAGED_LABEL = "damaged";
constexpr std::string_view KEPT_LABEL = "kept";

} // namespace

WorldFileStorage::WorldFileStorage(WorldFolders folders, const Resources* resources, NowSource now)
    : _folders(std::move(folders)), _resources(resources), _now(std::move(now)) {
    // Calling an empty std::function throws, and the default argument is empty. The member is
    // tested because the parameter has already been moved from.
    if (!_now)
        _now = [] { return Clock().UtcNow(); };
}

WorldFileSaveResult WorldFileStorage::Save(GameMode mode, std::string_view worldName,
                                           std::span<const std::uint8_t> bytes) {
    WorldFileSaveResult result;
    const std::optional<fs::path> path = _folders.WorldFilePath(mode, worldName);
    if (!path) {
        result.Problem = WorldFileProblem::Make(WORLD_FILE_BAD_NAME_KEY, WORLD_FILE_BAD_NAME_TEXT,
                                                "world name \"" + std::string(worldName) +
                                                    "\" has no file name (empty or too long)");
        return result;
    }
    // Set before the remaining checks, so a blocked or failed save still tells the caller which
    // file it concerned; only a bad name leaves Path empty.
    result.Path = *path;
    if (IsSaveBlocked(*path)) {
        result.Problem = WorldFileProblem::Make(
            WORLD_FILE_SAVE_BLOCKED_KEY, WORLD_FILE_SAVE_BLOCKED_TEXT,
            "not saved over \"" + path->string() + "\", which failed to read and is still there");
        return result;
    }
    std::string error;
    if (!WriteFileDurably(*path, bytes, error))
        result.Problem =
            WorldFileProblem::Make(WORLD_FILE_SAVE_FAILED_KEY, WORLD_FILE_SAVE_FAILED_TEXT, error);
    return result;
}

WorldFileLoadResult WorldFileStorage::Load(GameMode mode, std::string_view worldName,
                                           std::string_view definitionName) {
    const std::optional<fs::path> path = _folders.WorldFilePath(mode, worldName);
    // A name without a file name gives Missing with no Problem, where Save reports one. The preset
    // is not tried, as its path needs the same file name.
    if (!path)
        return {};
    WorldFileLoadResult result = LoadFile(*path);
    if (result.Status == WorldFileLoadStatus::Missing)
        return LoadResource(worldName, definitionName);
    return result;
}

// Every exit settles the path's place in _blocked: cleared when the file is missing, reads well or
// was moved away, set when a bad file stays where it is.
WorldFileLoadResult WorldFileStorage::LoadFile(const fs::path& path) {
    WorldFileLoadResult result;
    result.Path = path;
    std::vector<std::uint8_t> bytes;
    std::string error;
    switch (ReadWholeFile(path, bytes, error)) {
    case ReadFileStatus::Missing:
        _blocked.erase(path);
        return result;
    case ReadFileStatus::Failed:
        // The content was never seen and may be intact, so the path is blocked until a later load
        // finds it readable, moved or gone.
        _blocked.insert(path);
        result.Status = WorldFileLoadStatus::Unreadable;
        result.Problem =
            WorldFileProblem::Make(WORLD_FILE_UNREADABLE_KEY, WORLD_FILE_UNREADABLE_TEXT, error);
        return result;
    case ReadFileStatus::Ok:
        break;
    }
    WorldFileReadResult read = ReadWorldFile(bytes);
    if (read.IsOk()) {
        _blocked.erase(path);
        result.Status = WorldFileLoadStatus::Loaded;
        result.Data = std::move(read.Data);
        return result;
    }
    result.Status = WorldFileLoadStatus::Damaged;
    const std::string detail = "\"" + path.string() + "\" " + read.Error;
    std::string moveError;
    // A successful move frees the original path, so the next save can write there while the
    // damaged bytes remain under the new name.
    if (std::optional<fs::path> kept = MoveAside(path, DAMAGED_LABEL, _now(), moveError)) {
        _blocked.erase(path);
        result.Problem =
            WorldFileProblem::Make(WORLD_FILE_DAMAGED_KEY, WORLD_FILE_DAMAGED_TEXT,
                                   detail + "; kept as \"" + kept->string() + "\"", *kept);
    } else {
        // It could not be moved, so it stays where it is and no save may replace it.
        _blocked.insert(path);
        result.Problem =
            WorldFileProblem::Make(WORLD_FILE_DAMAGED_KEY, WORLD_FILE_DAMAGED_TEXT,
                                   detail + "; " + moveError + "; saves will not replace it", path);
    }
    return result;
}

WorldFileLoadResult WorldFileStorage::LoadResource(std::string_view worldName,
                                                   std::string_view definitionName) {
    WorldFileLoadResult result;
    const std::optional<std::string> resource =
        WorldFolders::PresetResourcePath(definitionName, worldName);
    if (!resource || _resources == nullptr)
        return result;
    result.Path = *resource;
    result.IsFromResource = true;
    std::optional<std::vector<std::uint8_t>> bytes = _resources->ReadBytes(*resource);
    // Missing here still carries the resource path and IsFromResource, unlike the return above,
    // which leaves both at their defaults.
    if (!bytes)
        return result;
    WorldFileReadResult read = ReadWorldFile(*bytes);
    if (read.IsOk()) {
        result.Status = WorldFileLoadStatus::Loaded;
        result.Data = std::move(read.Data);
        return result;
    }
    // A resource ships with the game and is never written, so there is nothing to move.
    result.Status = WorldFileLoadStatus::Damaged;
    result.Problem = WorldFileProblem::Make(WORLD_FILE_DAMAGED_KEY, WORLD_FILE_DAMAGED_TEXT,
                                            "resource \"" + *resource + "\" " + read.Error);
    return result;
}

std::optional<fs::path> WorldFileStorage::KeepCopy(const fs::path& file, std::string& error) {
    // Copies instead of moving, so the world file stays loadable in its place; _blocked is not
    // touched.
    return CopyAside(file, KEPT_LABEL, _now(), error);
}

} // namespace hm
