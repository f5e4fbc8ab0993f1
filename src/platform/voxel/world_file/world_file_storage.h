// WorldFileStorage: saves and loads world files by mode and world name without ever losing a
// save: durable replacement on save; a file that fails to read is moved aside (or, when that
// fails, protected from the next save) and reported; a missing file falls back to the preset
// world resource of the current world definition.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/voxel/types/game_mode.h"
#include "platform/voxel/world_file/world_file_problem.h"
#include "platform/voxel/world_file/world_file_records.h"
#include "platform/voxel/world_file/world_folders.h"

namespace hm {

class Resources;

enum class WorldFileLoadStatus {
    Loaded,     // Data holds the file
    Missing,    // neither a file nor a preset resource: the world stays as generated
    Damaged,    // the bytes are not a world file; the file was moved aside (Problem.KeptAs)
    Unreadable, // the file exists but could not be read; it stays and saves will not replace it
};

struct WorldFileLoadResult {
    WorldFileLoadStatus Status = WorldFileLoadStatus::Missing;
    WorldFileData Data;
    bool IsFromResource = false;
    std::filesystem::path Path; // the file or resource that was read, or would have been
    WorldFileProblem Problem;   // empty unless Damaged or Unreadable

    bool IsLoaded() const { return Status == WorldFileLoadStatus::Loaded; }
};

struct WorldFileSaveResult {
    std::filesystem::path Path;
    WorldFileProblem Problem; // empty on success

    bool IsOk() const { return Problem.IsEmpty(); }
};

class WorldFileStorage {
public:
    using NowSource = std::function<DateTime()>;

    // `resources` (optional) serves the preset fallback and must outlive the storage; `now`
    // stamps the names of files moved aside (the system's UTC time by default).
    explicit WorldFileStorage(WorldFolders folders, const Resources* resources = nullptr,
                              NowSource now = {});

    const WorldFolders& Folders() const { return _folders; }

    WorldFileSaveResult Save(GameMode mode, std::string_view worldName,
                             std::span<const std::uint8_t> bytes);
    WorldFileLoadResult Load(GameMode mode, std::string_view worldName,
                             std::string_view definitionName);

    // A copy of the world file beside it ("….bytes.kept-YYYYMMDD-HHMMSS"), for a load that had
    // to leave something out; the next save may then replace the file without loss.
    std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& file,
                                                  std::string& error);

    // A file that could not be read and could not be moved aside stays protected until it
    // reads well again.
    bool IsSaveBlocked(const std::filesystem::path& file) const {
        return _blocked.count(file) != 0;
    }

private:
    WorldFileLoadResult LoadFile(const std::filesystem::path& path);
    WorldFileLoadResult LoadResource(std::string_view worldName, std::string_view definitionName);

    WorldFolders _folders;
    const Resources* _resources;
    NowSource _now;
    std::set<std::filesystem::path> _blocked;
};

} // namespace hm
