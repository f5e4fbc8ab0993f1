// Mode folders, world file paths and listings.
#include "platform/voxel/world_file/world_folders.h"

#include <system_error>

#include "platform/voxel/world_file/world_file_names.h"

namespace hm {

namespace fs = std::filesystem;

// Builds the folder, file and resource paths of worlds and lists the worlds found in a folder.
// File and preset paths both take their last part from WorldFileName, so a world has the same file
// name in either place, while listing goes the other way through WorldNameOfFile.
fs::path WorldFolders::ModeFolder(GameMode mode) const {
    std::string_view path = ModePath(mode);
    // Drops the trailing slash, "Survival/" becoming "Survival"; a mode path must therefore end in
    // one.
    path.remove_suffix(1);
    return _engineFolder / fs::path(std::string(path));
}

std::optional<fs::path> WorldFolders::WorldFilePath(GameMode mode,
                                                    std::string_view worldName) const {
    const std::optional<std::string> fileName = WorldFileName(worldName);
    if (!fileName)
        return std::nullopt;
    return ModeFolder(mode) / fs::path(*fileName);
}

std::vector<WorldFileEntry> WorldFolders::List(GameMode mode) const {
    std::vector<WorldFileEntry> entries;
    std::error_code ec;
    fs::directory_iterator it(ModeFolder(mode), ec);
    // A missing folder sets ec, so the loop never runs; an error while advancing ends it with the
    // entries gathered so far.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError))
            continue;
        std::optional<std::string> name = WorldNameOfFile(it->path().filename().string());
        if (!name)
            continue;
        const std::uintmax_t size = it->file_size(fileError);
        // A file whose size cannot be read is still listed, with size 0.
        entries.push_back({std::move(*name), it->path(), fileError ? 0 : size});
    }
    return entries;
}

std::optional<std::string> WorldFolders::PresetResourcePath(std::string_view definitionName,
                                                            std::string_view worldName) {
    if (definitionName.empty() || definitionName == "." || definitionName == ".." ||
        definitionName.find_first_of("/\\") != std::string_view::npos)
        return std::nullopt;
    const std::optional<std::string> fileName = WorldFileName(worldName);
    if (!fileName)
        return std::nullopt;
    return "Worlds/" + std::string(definitionName) + "/SavedGames/" + *fileName;
}

} // namespace hm
