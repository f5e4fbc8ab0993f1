// The data root: an ordered list of folders that together hold the game's resources, looked
// up by folder and name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/res/data_error.h"
#include "platform/res/resource_path.h"

namespace hm {

// One name in a folder listing, with its extension.
struct ResourceEntry {
    std::string Name;
    bool IsFolder = false;

    friend bool operator==(const ResourceEntry&, const ResourceEntry&) = default;
};

// One "*.json" file of a record folder.
struct TextRecord {
    std::string Name;               // the file name without ".json"
    std::string Path;               // the resource path, "Recipes/Build/Axe.json"
    std::filesystem::path FilePath; // where it was read from, for error messages
    std::string Text;
};

// Lookups go through the roots in order and the first root that has the name wins, so an
// earlier root overrides a later one file by file. A name may be given with or without its
// extension ("SoundManager/Sounds/tap" finds "tap.wav"): an exact file name is preferred,
// then the first file, in name order, whose name without extension matches.
// A path that breaks the rules of resource_path.h is logged and reads as missing; a missing
// resource is not logged, because the game treats missing assets as a silent no-op.
// Callers that know the kind of file should give the extension: without it, "Skins/Knight"
// may find "Knight.json" in an earlier root when "Knight.png" was meant.
class Resources {
public:
    static constexpr std::string_view RECORD_EXTENSION = ".json";

    Resources() = default;
    explicit Resources(std::vector<std::filesystem::path> roots);

    // The source tree's data folder, then the build's generated folder.
    static std::vector<std::filesystem::path> DefaultRoots();
    static Resources Default() { return Resources(DefaultRoots()); }

    const std::vector<std::filesystem::path>& Roots() const { return _roots; }

    // A file (with or without extension) or a folder of that name exists in some root.
    bool Exists(std::string_view path) const;
    // The file of that name in the first root that has one, else the folder.
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;
    // A file that exists but cannot be read is logged as an error and reads as missing.
    std::optional<std::string> ReadText(std::string_view path) const;
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path) const;

    // The union of the folder's entries over all roots, sorted by name (byte order), each
    // name once. Names starting with '.' are left out (editor and version-control files).
    // An empty path lists the top of the roots.
    std::vector<ResourceEntry> List(std::string_view folder) const;

    // Every "*.json" file of the folder in List order, with its text. A record file that
    // cannot be read throws DataError, because a half-loaded record set must not start.
    std::vector<TextRecord> ReadRecords(std::string_view folder) const;

private:
    std::optional<std::filesystem::path> FindFile(std::string_view path) const;

    std::vector<std::filesystem::path> _roots;
};

} // namespace hm
