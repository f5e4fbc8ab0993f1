// Resource lookup across the data roots.
#include "platform/res/resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

#include "platform/engine/log.h"

// The build passes the real folders; other compilations (syntax checks for the web build)
// fall back to folders next to the program.
#ifndef HM_DATA_DIR
#define HM_DATA_DIR "data"
#endif
#ifndef HM_GENERATED_DIR
#define HM_GENERATED_DIR "generated"
#endif

namespace hm {

namespace fs = std::filesystem;

namespace {

// Turns resource paths into files by searching the root folders in order. The public lookups check
// the path first; FindFile then tries one root for the exact name and for a stem match before it
// moves to the next, and ReadFile loads the content. List merges the roots into one sorted set of
// names, and ReadRecords builds on List but finds each file by its exact name. Nothing is cached,
// so every lookup goes to the disk again.
bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool CheckPath(std::string_view path, bool allowEmpty) {
    const std::string problem = ResourcePathProblem(path, allowEmpty);
    if (problem.empty())
        return true;
    Log::Warning("resources: rejected path \"" + std::string(path) + "\": " + problem);
    return false;
}

std::string_view WithoutTrailingSlash(std::string_view path) {
    if (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

// Calls `visit(name, isFolder)` for each entry of `folder`; a folder that cannot be read is
// treated as empty, since roots may legitimately lack any given folder.
template <class Visit>
void ForEachEntry(const fs::path& folder, Visit&& visit) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            return;
        std::error_code typeEc;
        // An entry whose type cannot be read answers false to both questions and is skipped, like
        // anything else that is neither a folder nor a regular file.
        const bool isFolder = it->is_directory(typeEc);
        if (!isFolder && !it->is_regular_file(typeEc))
            continue;
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.')
            continue;
        visit(std::move(name), isFolder);
    }
}

// A file in `folder` whose name without its last extension is `stem`, the first by name.
std::optional<fs::path> FindByStem(const fs::path& folder, std::string_view stem) {
    std::optional<std::string> best;
    ForEachEntry(folder, [&](std::string name, bool isFolder) {
        if (isFolder)
            return;
        // Only the last extension is cut off, so "tap.old.wav" has the stem "tap.old" and does not
        // answer to "tap".
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos || dot == 0 || std::string_view(name).substr(0, dot) != stem)
            return;
        // Directory iteration has no fixed order. Keeping the smallest name makes the choice
        // repeatable: with "tap.wav" and "tap.ogg" present, "tap.ogg" is found.
        if (!best || name < *best)
            best = std::move(name);
    });
    if (!best)
        return std::nullopt;
    return folder / *best;
}

// Text mode lets the platform translate line endings, so bytes that must stay exact need `binary`.
// An empty file gives an empty string; only a failure gives nullopt.
std::optional<std::string> ReadFile(const fs::path& path, bool binary) {
    std::ifstream in(path, binary ? std::ios::binary : std::ios::in);
    if (!in)
        return std::nullopt;
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return content;
}

} // namespace

// A missing root is reported but stays in the list, so it is searched like the others if the
// folder appears later.
Resources::Resources(std::vector<fs::path> roots) : _roots(std::move(roots)) {
    for (const fs::path& root : _roots) {
        if (!IsFolder(root))
            Log::Warning("resources: root folder \"" + root.string() + "\" does not exist");
    }
}

std::vector<fs::path> Resources::DefaultRoots() {
    return {fs::path(HM_DATA_DIR), fs::path(HM_GENERATED_DIR)};
}

// Expects a path that has passed CheckPath. A trailing slash asks for a folder, so no file can
// match it.
std::optional<fs::path> Resources::FindFile(std::string_view path) const {
    if (!path.empty() && path.back() == '/')
        return std::nullopt;
    const fs::path relative(path);
    for (const fs::path& root : _roots) {
        const fs::path exact = root / relative;
        if (IsRegularFile(exact))
            return exact;
        // The stem search also runs for names that carry an extension: if this root lacks
        // "tap.wav" but holds "tap.wav.bak", that file is returned before the next root is tried.
        if (auto byStem = FindByStem(exact.parent_path(), relative.filename().string()))
            return byStem;
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path) const {
    return Resolve(path).has_value();
}

std::optional<fs::path> Resources::Resolve(std::string_view path) const {
    if (!CheckPath(path, false))
        return std::nullopt;
    if (auto file = FindFile(path))
        return file;
    // Folders are looked at only after every root has failed to give a file, so a file in a later
    // root wins over a folder of the same name in an earlier one.
    const fs::path relative(WithoutTrailingSlash(path));
    for (const fs::path& root : _roots) {
        if (IsFolder(root / relative))
            return root / relative;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadText(std::string_view path) const {
    if (!CheckPath(path, false))
        return std::nullopt;
    const auto file = FindFile(path);
    if (!file)
        return std::nullopt;
    auto text = ReadFile(*file, false);
    if (!text)
        Log::Error("resources: cannot read \"" + file->string() + "\"");
    return text;
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view path) const {
    if (!CheckPath(path, false))
        return std::nullopt;
    const auto file = FindFile(path);
    if (!file)
        return std::nullopt;
    const auto content = ReadFile(*file, true);
    if (!content) {
        Log::Error("resources: cannot read \"" + file->string() + "\"");
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(content->begin(), content->end());
}

std::vector<ResourceEntry> Resources::List(std::string_view folder) const {
    if (!CheckPath(folder, true))
        return {};
    // An empty path stays empty here, and joining it to a root gives the root folder itself.
    const fs::path relative(WithoutTrailingSlash(folder));
    // A map keeps the listing sorted and lets the first root's kind of entry win.
    std::map<std::string, bool> entries;
    for (const fs::path& root : _roots) {
        ForEachEntry(root / relative, [&](std::string name, bool isFolder) {
            entries.emplace(std::move(name), isFolder);
        });
    }
    std::vector<ResourceEntry> result;
    result.reserve(entries.size());
    for (auto& [name, isFolder] : entries)
        result.push_back({name, isFolder});
    return result;
}

// A rejected or missing folder gives no records and no DataError, because List returns nothing for
// it. The throws below concern files that were listed a moment earlier.
std::vector<TextRecord> Resources::ReadRecords(std::string_view folder) const {
    std::vector<TextRecord> records;
    const std::string prefix(WithoutTrailingSlash(folder));
    for (const ResourceEntry& entry : List(folder)) {
        const std::string_view name = entry.Name;
        // The length test must come before the subtraction, which would wrap round for a name
        // shorter than the extension and make substr throw. "Axe.json" has 8 characters, so the
        // comparison starts at 8 - 5 = 3.
        if (entry.IsFolder || name.size() <= RECORD_EXTENSION.size() ||
            name.substr(name.size() - RECORD_EXTENSION.size()) != RECORD_EXTENSION)
            continue;
        // With an empty prefix no slash is added: a leading slash would make the path absolute,
        // and joining it below would discard the root.
        const std::string path = prefix.empty() ? entry.Name : prefix + "/" + entry.Name;
        // Exact names only: "Axe.json.bak" in an earlier root must not stand in for "Axe.json".
        std::optional<fs::path> file;
        for (const fs::path& root : _roots) {
            if (IsRegularFile(root / path)) {
                file = root / path;
                break;
            }
        }
        if (!file)
            throw DataError(path, "the record file vanished while loading");
        auto text = ReadFile(*file, false);
        if (!text)
            throw DataError(file->string(), "the file cannot be read");
        records.push_back({std::string(name.substr(0, name.size() - RECORD_EXTENSION.size())), path,
                           *file, std::move(*text)});
    }
    return records;
}

} // namespace hm
