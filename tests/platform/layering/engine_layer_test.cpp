// The engine under src/platform never includes the game: every quoted include there names a
// header of src/platform itself (or a file beside the includer), never one of the game's
// folders. The game's folders are read from src/, so a new one is covered without a list.
// Within the voxel engine, each library includes only the ones it stands on.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace hm {
namespace {

namespace fs = std::filesystem;

// The first folder of a quoted include path, or empty for a bare file name.
std::string TopFolder(const std::string& includePath) {
    const std::size_t slash = includePath.find('/');
    return slash == std::string::npos ? std::string() : includePath.substr(0, slash);
}

std::set<std::string> GameFolders(const fs::path& sourceRoot) {
    std::set<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(sourceRoot))
        if (entry.is_directory() && entry.path().filename() != "platform")
            folders.insert(entry.path().filename().string());
    return folders;
}

// "file:line: #include ..." for every quoted include under `folder` that `isWrong` refuses.
template <class IsWrong>
std::vector<std::string> IncludesUnder(const fs::path& sourceRoot, const fs::path& folder,
                                       IsWrong&& isWrong) {
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (std::regex_search(line, match, include) && isWrong(match[1].str()))
                found.push_back(fs::relative(entry.path(), sourceRoot).string() + ":" +
                                std::to_string(number) + ": " + line);
        }
    }
    return found;
}

std::vector<std::string> GameIncludesInEngine(const fs::path& sourceRoot) {
    const std::set<std::string> game = GameFolders(sourceRoot);
    return IncludesUnder(sourceRoot, sourceRoot / "platform", [&game](const std::string& path) {
        return game.count(TopFolder(path)) != 0;
    });
}

std::string Report(const std::vector<std::string>& found) {
    std::string report;
    for (const std::string& line : found)
        report += "\n  " + line;
    return report;
}

TEST(EngineLayerTest, TheEngineIncludesNoGameFolder) {
    const fs::path root = HM_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(root / "platform")) << root;
    ASSERT_FALSE(GameFolders(root).empty()) << "no game folders found beside src/platform";
    const std::vector<std::string> found = GameIncludesInEngine(root);
    EXPECT_TRUE(found.empty()) << "src/platform includes the game:" << Report(found);
}

// The voxel libraries from the bottom up; terrain and the world file stand side by side.
TEST(EngineLayerTest, EachVoxelLibraryIncludesOnlyTheOnesBelowIt) {
    const std::vector<std::vector<std::string>> levels = {
        {"types"},  {"items"}, {"catalogue"},  {"terrain", "world_file"},
        {"avatar"}, {"world"}, {"controllers"}};
    const fs::path root = HM_SOURCE_DIR;
    const std::string prefix = "platform/voxel/";
    auto levelOf = [&levels](const std::string& library) {
        for (std::size_t i = 0; i < levels.size(); ++i)
            for (const std::string& name : levels[i])
                if (name == library)
                    return static_cast<int>(i);
        return -1;
    };
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "platform" / "voxel")) {
        if (!entry.is_directory())
            continue;
        const std::string library = entry.path().filename().string();
        const int level = levelOf(library);
        ASSERT_GE(level, 0) << "voxel library '" << library << "' has no place in the stack";
        const std::vector<std::string> found =
            IncludesUnder(root, entry.path(), [&](const std::string& path) {
                if (path.rfind(prefix, 0) != 0)
                    return false;
                const std::string other = TopFolder(path.substr(prefix.size()));
                return other != library && levelOf(other) >= level;
            });
        EXPECT_TRUE(found.empty())
            << library << " includes a library beside or above it:" << Report(found);
    }
}

TEST(EngineLayerTest, TheCheckSeesAGameIncludeInAnEngineFile) {
    // A tree of one engine file that includes the game proves the scan reads what it should.
    const fs::path root = fs::temp_directory_path() / ("hm_layer_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "platform" / "voxel" / "world");
    fs::create_directories(root / "worlds");
    std::ofstream(root / "platform" / "voxel" / "world" / "voxel_world.cpp")
        << "#include \"platform/voxel/world/voxel_world.h\"\n"
        << "  #  include \"worlds/world_settings.h\"\n"
        << "#include \"local_helper.h\"\n";
    const std::vector<std::string> found = GameIncludesInEngine(root);
    fs::remove_all(root);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("voxel_world.cpp:2:"), std::string::npos) << found[0];
}

} // namespace
} // namespace hm
