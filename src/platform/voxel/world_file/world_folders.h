// WorldFolders: where world files lie: {user data}/worlds/Survival/ and .../Creative/, named
// through the safe mapping of world_file_names.h; and the resource path of a preset world.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/voxel/types/game_mode.h"

namespace hm {

// The voxel engine's folder inside the user's data folder.
constexpr std::string_view WORLD_FILES_FOLDER = "worlds";
constexpr std::string_view SURVIVAL_MODE_PATH = "Survival/";
constexpr std::string_view CREATIVE_MODE_PATH = "Creative/";

struct WorldFileEntry {
    std::string Name; // the decoded world name
    std::filesystem::path Path;
    std::uintmax_t Size = 0;

    friend bool operator==(const WorldFileEntry&, const WorldFileEntry&) = default;
};

class WorldFolders {
public:
    explicit WorldFolders(std::filesystem::path userDataFolder)
        : _engineFolder(std::move(userDataFolder) / WORLD_FILES_FOLDER) {}

    const std::filesystem::path& EngineFolder() const { return _engineFolder; }
    static std::string_view ModePath(GameMode mode) {
        return mode == GameMode::CreativeMode ? CREATIVE_MODE_PATH : SURVIVAL_MODE_PATH;
    }
    std::filesystem::path ModeFolder(GameMode mode) const;
    // Empty when the name has no file name (empty or too long).
    std::optional<std::filesystem::path> WorldFilePath(GameMode mode,
                                                       std::string_view worldName) const;

    // The world files of a mode folder in the order the file system lists them, with their
    // decoded names; files that are not world files (damaged copies, temporaries) are left
    // out. A missing folder lists nothing.
    std::vector<WorldFileEntry> List(GameMode mode) const;

    // "Worlds/{definition}/SavedGames/{file name}": the application resource a load falls
    // back to. Empty when the definition name is not one path component or the world name
    // has no file name.
    static std::optional<std::string> PresetResourcePath(std::string_view definitionName,
                                                         std::string_view worldName);

private:
    std::filesystem::path _engineFolder;
};

} // namespace hm
