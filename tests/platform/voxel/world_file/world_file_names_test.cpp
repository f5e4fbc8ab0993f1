// World names to file names and back: ordinary names unchanged, path characters encoded,
// every name listed again exactly as it was given.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/voxel/world_file/world_file_names.h"
#include "platform/voxel/world_file/world_folders.h"
#include "world_file_test_support.h"

namespace hm {
namespace {

// Checks the mapping between world names and file names at two levels. The string tests treat
// WorldFileName and WorldNameOfFile as inverses, with the first refusing names it cannot store and
// the second refusing files it would not have written. The WorldFolders tests then check that the
// encoded name lands directly in the folder of its game mode, and that List turns files on disk
// back into the names given to WorldFilePath.
TEST(WorldFileNamesTest, NamesMapToSafeFileNamesAndBack) {
    // An encoded byte becomes '%' and two uppercase hex digits. Dots are encoded only at the ends,
    // so "../x" gives "%2E", a plain '.', then "%2F" for the slash. '%' is encoded too, which
    // keeps the name "%2F" ("%252F") apart from the name "/".
    const struct {
        // A std::string, not a char pointer, so the name with a zero byte keeps all five of its
        // bytes.
        std::string name;
        std::string file;
    } cases[] = {
        {"New world", "New world.bytes"},
        {"Survival world by Tarnwick", "Survival world by Tarnwick.bytes"},
        {"v1.2 (copy)", "v1.2 (copy).bytes"},
        {"Pl\xC3\xA4tze \xE2\x9C\x93", "Pl\xC3\xA4tze \xE2\x9C\x93.bytes"},
        {"../x", "%2E.%2Fx.bytes"},
        {"a/b", "a%2Fb.bytes"},
        {"a\\b", "a%5Cb.bytes"},
        {".", "%2E.bytes"},
        {"..", "%2E%2E.bytes"},
        {".hidden", "%2Ehidden.bytes"},
        {"50%", "50%25.bytes"},
        {"%2F", "%252F.bytes"},
        {"tab\there", "tab%09here.bytes"},
        {std::string("nul\0x", 5), "nul%00x.bytes"},
        {"bell\x7F", "bell%7F.bytes"},
        {"what?*:<>|\"", "what%3F%2A%3A%3C%3E%7C%22.bytes"},
        {"trailing ", "trailing%20.bytes"},
        {"trailing.", "trailing%2E.bytes"},
        {" leading", " leading.bytes"},
        {"A.bytes", "A.bytes.bytes"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> file = WorldFileName(c.name);
        ASSERT_TRUE(file.has_value()) << c.name;
        EXPECT_EQ(*file, c.file);
        EXPECT_EQ(file->find('/'), std::string::npos);
        EXPECT_EQ(WorldNameOfFile(*file), c.name) << *file;
    }
}

TEST(WorldFileNamesTest, NamesWithoutAFileName) {
    EXPECT_FALSE(WorldFileName(""));
    // ".bytes" takes six characters, so this name fills the limit exactly and the next one is a
    // character over.
    EXPECT_TRUE(WorldFileName(std::string(WORLD_FILE_NAME_LIMIT - 6, 'a')));
    EXPECT_FALSE(WorldFileName(std::string(WORLD_FILE_NAME_LIMIT - 5, 'a')));
    // Each slash grows to three characters: 100 * 3 + 6 = 306.
    EXPECT_FALSE(WorldFileName(std::string(100, '/'))) << "encoding counts towards the limit";
}

TEST(WorldFileNamesTest, FilesThatAreNotWorldFilesAreNotNamed) {
    // Some of these could be decoded but are not the spelling WorldFileName produces: "%2f" is
    // lowercase, and "%41" is an 'A' that needs no encoding. Accepting them would let two files
    // claim one world name.
    for (const char* file : {"A.bytes.tmp", "A.bytes.damaged-20250101-120000", "A.json", ".bytes",
                             "bytes", "A%2.bytes", "A%zz.bytes", "A%2f.bytes", "A%41.bytes",
                             ".hidden.bytes", "x/y.bytes", "trailing .bytes"})
        EXPECT_FALSE(WorldNameOfFile(file)) << file;
}

TEST(WorldFoldersTest, NamesStayInsideTheirModeFolder) {
    const WorldFolders folders("/data");
    EXPECT_EQ(folders.ModeFolder(GameMode::SurvivalMode), "/data/worlds/Survival");
    EXPECT_EQ(folders.ModeFolder(GameMode::CreativeMode), "/data/worlds/Creative");
    for (const char* name : {"../x", "a/b", "../../etc/passwd", "..", "/abs"}) {
        const auto path = folders.WorldFilePath(GameMode::CreativeMode, name);
        ASSERT_TRUE(path) << name;
        EXPECT_EQ(path->parent_path(), "/data/worlds/Creative") << name;
        // An unchanged normal form means no "." or ".." component is left in the path.
        EXPECT_EQ(path->lexically_normal(), *path) << name;
    }
    EXPECT_EQ(WorldFolders::PresetResourcePath("Standart", "Medieval Village by Tarnwick"),
              "Worlds/Standart/SavedGames/Medieval Village by Tarnwick.bytes");
    EXPECT_EQ(WorldFolders::PresetResourcePath("Standart", "a/b"),
              "Worlds/Standart/SavedGames/a%2Fb.bytes");
    // The world definition is refused when it is not a plain folder name, whereas a world name
    // such as "a/b" is encoded.
    EXPECT_FALSE(WorldFolders::PresetResourcePath("..", "A"));
    EXPECT_FALSE(WorldFolders::PresetResourcePath("x/y", "A"));
}

TEST(WorldFoldersTest, ListingDecodesNamesAndSkipsOtherFiles) {
    test::WorldTempFolder temp;
    const WorldFolders folders(temp.Path());
    EXPECT_TRUE(folders.List(GameMode::SurvivalMode).empty()) << "a missing folder lists nothing";
    const std::vector<std::string> names = {"a/b", "../x", "Plain", "50%"};
    for (const std::string& name : names)
        test::WriteFileBytes(*folders.WorldFilePath(GameMode::SurvivalMode, name), {1, 2, 3});
    const auto survival = folders.ModeFolder(GameMode::SurvivalMode);
    // The decoys hold one byte and the real worlds three, so a decoy that slips in fails the size
    // check as well as the name check.
    test::WriteFileBytes(survival / "Plain.bytes.damaged-20250101-000000", {1});
    test::WriteFileBytes(survival / "Plain.bytes.tmp", {1});
    test::WriteFileBytes(survival / "notes.txt", {1});
    // The name alone would pass as a world called "Folder"; only the entry's type rules it out.
    std::filesystem::create_directories(survival / "Folder.bytes");
    test::WriteFileBytes(*folders.WorldFilePath(GameMode::CreativeMode, "Plain"), {1});

    std::vector<std::string> listed;
    for (const WorldFileEntry& entry : folders.List(GameMode::SurvivalMode)) {
        listed.push_back(entry.Name);
        EXPECT_EQ(entry.Size, 3u);
    }
    // Directory order is unspecified, so both sides are sorted before comparing.
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    ASSERT_EQ(folders.List(GameMode::CreativeMode).size(), 1u);
}

} // namespace
} // namespace hm
