// Lookups across data roots: override order, names without extension, listings, path rules.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/res/resources.h"
#include "platform/res/temp_tree.h"

namespace hm {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Small file trees are built under two roots and queried through Resources, to fix which root
// wins, how names resolve, and which paths are refused. The fixture redirects the log into a
// vector, so the tests can also assert on warnings or their absence. A test writes its files first
// and calls TwoRoots afterwards, because constructing Resources over a root that does not exist
// logs a warning.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetSink hands back the sink it replaces. The new one captures this fixture, so TearDown
        // must put the old one back before the fixture is destroyed. Any level other than Error is
        // recorded with the "warning: " prefix.
        _previousSink = Log::SetSink([this](LogLevel level, std::string_view message) {
            _log.push_back((level == LogLevel::Error ? "error: " : "warning: ") +
                           std::string(message));
        });
    }
    void TearDown() override { Log::SetSink(std::move(_previousSink)); }

    // Two roots: "first" overrides "second".
    Resources TwoRoots() const {
        return Resources({_tree.Root() / "first", _tree.Root() / "second"});
    }

    test::TempTree _tree;
    std::vector<std::string> _log;
    Log::Sink _previousSink;
};

TEST_F(ResourcesTest, FirstRootThatHasTheNameWins) {
    _tree.Write("first/Recipes/Build/Planks.json", "first");
    _tree.Write("second/Recipes/Build/Planks.json", "second");
    _tree.Write("second/Recipes/Build/Door.json", "door");
    const Resources resources = TwoRoots();

    EXPECT_EQ(resources.ReadText("Recipes/Build/Planks.json"), "first");
    EXPECT_EQ(resources.ReadText("Recipes/Build/Door.json"), "door");
    EXPECT_EQ(resources.Resolve("Recipes/Build/Door.json"),
              _tree.Root() / "second/Recipes/Build/Door.json");
    // Both roots have this folder, so the first one wins, and the trailing slash is not part of
    // the result.
    EXPECT_EQ(resources.Resolve("Recipes/Build/"), _tree.Root() / "first/Recipes/Build");
    EXPECT_TRUE(resources.Exists("Recipes"));
    EXPECT_TRUE(_log.empty());
}

TEST_F(ResourcesTest, NameWithoutExtensionFindsTheFile) {
    _tree.Write("second/SoundManager/Sounds/tap.wav", "wave");
    _tree.Write("first/PresetWorlds/Medieval Village by Tarnwick.bytes", "village");
    // The ".2" must not be taken for an extension: the name "v1.2" has to find "v1.2.bytes".
    _tree.Write("first/Worlds/Flat/SavedGames/v1.2.bytes", "dotted");
    // A file with exactly the requested name comes before one that matches without its extension,
    // so "theme" wins over "theme.ogg".
    _tree.Write("first/Music/theme", "exact");
    _tree.Write("first/Music/theme.ogg", "by stem");
    _tree.Write("first/Music/battle.wav", "wav");
    _tree.Write("first/Music/battle.ogg", "ogg");
    const Resources resources = TwoRoots();

    EXPECT_EQ(resources.ReadText("SoundManager/Sounds/tap"), "wave");
    EXPECT_EQ(resources.ReadText("PresetWorlds/Medieval Village by Tarnwick"), "village");
    EXPECT_EQ(resources.ReadText("Worlds/Flat/SavedGames/v1.2"), "dotted");
    EXPECT_EQ(resources.ReadText("Music/theme"), "exact");
    // Two candidates: the first by name, so the choice does not depend on the file system.
    EXPECT_EQ(resources.ReadText("Music/battle"), "ogg");
    // The whole stem has to match; "bat" is merely a prefix of "battle".
    EXPECT_FALSE(resources.Exists("Music/bat"));
}

TEST_F(ResourcesTest, ListingMergesRootsSortedByName) {
    _tree.Write("second/Skins/zombie.json", "");
    _tree.Write("first/Skins/Knight.json", "");
    _tree.Write("second/Skins/Knight.json", "");
    _tree.Write("first/Skins/alex.png", "");
    _tree.Write("first/Skins/.alex.png.swp", "");
    _tree.Folder("second/Skins/Packs");
    const Resources resources = TwoRoots();

    // Knight.json is in both roots but is listed once, and the hidden swap file is left out. The
    // order is by character code, so capitals come before small letters: "Packs" precedes
    // "alex.png".
    const std::vector<ResourceEntry> expected{
        {"Knight.json", false}, {"Packs", true}, {"alex.png", false}, {"zombie.json", false}};
    EXPECT_EQ(resources.List("Skins"), expected);
    EXPECT_EQ(resources.List("Skins/"), expected);
    // The empty path lists the roots themselves, where the two Skins folders merge into one entry.
    EXPECT_THAT(resources.List(""), ElementsAre(ResourceEntry{"Skins", true}));
    EXPECT_TRUE(resources.List("Shop/Scins").empty());
}

TEST_F(ResourcesTest, MissingResourceIsEmptyAndQuiet) {
    _tree.Folder("first/Sounds");
    // Both roots must exist here, or their absence would add warnings and break the check for an
    // empty log.
    _tree.Folder("second");
    const Resources resources = TwoRoots();

    EXPECT_FALSE(resources.Exists("Sounds/none.wav"));
    EXPECT_EQ(resources.Resolve("Sounds/none"), std::nullopt);
    EXPECT_EQ(resources.ReadText("Sounds/none.wav"), std::nullopt);
    EXPECT_EQ(resources.ReadBytes("Sounds/none.wav"), std::nullopt);
    EXPECT_EQ(resources.ReadText("Sounds"), std::nullopt) << "a folder is not a text";
    EXPECT_TRUE(resources.ReadRecords("Nowhere").empty());
    EXPECT_TRUE(_log.empty());

    // A root that is missing altogether is worth one warning: the build may not have run.
    Resources({_tree.Root() / "generated"});
    // The object above is a temporary on which nothing is called, so the warning comes from its
    // construction.
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_THAT(_log[0], HasSubstr((_tree.Root() / "generated").string()));
}

TEST_F(ResourcesTest, BytesAreReadUnchanged) {
    // The length is explicit because the content holds a zero byte, where a plain C string would
    // end. The carriage return and the 0xFF byte would reveal any newline or text conversion.
    const std::string content("a\0b\r\nc\xff", 7);
    _tree.Write("first/Worlds/w.bytes", content);
    const auto bytes = TwoRoots().ReadBytes("Worlds/w.bytes");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
}

// Each path would reach "outside.txt", which sits next to the roots, if it were not refused.
TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootsAreRefused) {
    _tree.Write("outside.txt", "secret");
    _tree.Write("first/inside/inside.txt", "fine");
    const Resources resources = TwoRoots();
    const std::string absolute = (_tree.Root() / "outside.txt").string();

    // Two of these, "./inside/inside.txt" and "inside//inside.txt", point at a file that exists,
    // so their failure comes from the form of the path and not from a missing file. "../outside"
    // tries the lookup without an extension.
    for (const std::string& path :
         {std::string("../outside.txt"), std::string("inside/../../outside.txt"), absolute,
          std::string("../outside"), std::string("inside\\..\\..\\outside.txt"),
          std::string("./inside/inside.txt"), std::string("inside//inside.txt"),
          std::string("C:outside.txt"), std::string("inside/\n.txt"), std::string()}) {
        SCOPED_TRACE(path);
        // The second root is never created in this test, so its warning is already in the log
        // before the first pass. Clearing here leaves exactly one line for each of the three calls
        // below.
        _log.clear();
        EXPECT_EQ(resources.ReadText(path), std::nullopt);
        EXPECT_EQ(resources.ReadBytes(path), std::nullopt);
        EXPECT_FALSE(resources.Exists(path));
        ASSERT_EQ(_log.size(), 3u);
        EXPECT_THAT(_log[0], HasSubstr("warning: resources: rejected path"));
    }
    EXPECT_TRUE(resources.List("..").empty());
    EXPECT_TRUE(resources.ReadRecords("inside/..").empty());
}

TEST(ResourcePathTest, OrdinaryNamesAreAccepted) {
    // Two dots inside a longer name, or three dots alone, are ordinary. What is refused is a
    // component that is exactly "..".
    for (const char* path : {"Skins/", "Recipes/TreatedResources", "a..b/c.d", "...",
                             "PresetWorlds/Medieval Village by Tarnwick", "Worlds/Ünïcode"}) {
        EXPECT_TRUE(IsSafeResourcePath(path)) << path;
    }
    // An empty result means no problem. With true the empty path is accepted, although ReadText
    // refuses it.
    EXPECT_EQ(ResourcePathProblem("", true), "");
    EXPECT_EQ(ResourcePathProblem("a/../b", false), "the path has a \"..\" component");
}

// The backup, the text file and the folder named like a record must all be skipped, and Stone must
// come from the first root alone.
TEST_F(ResourcesTest, RecordsAreTheJsonFilesOfAFolder) {
    _tree.Write("first/Recipes/Voxel/Stone.json", "stone");
    _tree.Write("second/Recipes/Voxel/Stone.json", "stone from second");
    _tree.Write("second/Recipes/Voxel/Brick.json", "brick");
    _tree.Write("second/Recipes/Voxel/notes.txt", "not a record");
    _tree.Write("first/Recipes/Voxel/Brick.json.bak", "backup");
    _tree.Folder("first/Recipes/Voxel/Nested.json");
    const auto records = TwoRoots().ReadRecords("Recipes/Voxel");

    ASSERT_EQ(records.size(), 2u);
    // Name drops the extension, Path keeps it and stays relative to the roots, and FilePath is the
    // actual location on disk.
    EXPECT_EQ(records[0].Name, "Brick");
    EXPECT_EQ(records[0].Path, "Recipes/Voxel/Brick.json");
    EXPECT_EQ(records[0].Text, "brick");
    EXPECT_EQ(records[1].Name, "Stone");
    EXPECT_EQ(records[1].Text, "stone");
    EXPECT_EQ(records[1].FilePath, _tree.Root() / "first/Recipes/Voxel/Stone.json");
}

} // namespace
} // namespace hm
