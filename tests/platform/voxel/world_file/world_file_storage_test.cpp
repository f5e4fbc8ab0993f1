// Saving and loading world files on disk: durable replacement, damaged files moved aside and
// never overwritten, protection of files that cannot be read, and the preset fallback.
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/res/resources.h"
#include "platform/voxel/world_file/detail/safe_file.h"
#include "platform/voxel/world_file/world_file_storage.h"
#include "platform/voxel/world_file/world_file_writer.h"
#include "world_file_test_support.h"

namespace hm {
namespace {

using test::ReadFileBytes;
using test::WorldTempFolder;
using test::WriteFileBytes;

// Runs WorldFileStorage against real files in temporary folders, through saves, loads and the ways
// each can fail. The worlds differ only in the character's x position, so the number read back
// tells which write or which source a load came from. The fixture supplies a folder for the
// player's files, a second one behind Resources for presets, and a fixed clock that makes the
// names of set-aside copies predictable. Tests compare both the returned result and the folder's
// contents, since a correct status could still hide a lost or leftover file.
std::vector<std::uint8_t> WorldBytes(float x) {
    WorldFileData data;
    data.CharacterPosition = {x, 64.0f, 0.0f};
    return WriteWorldFile(data).Bytes;
}

// GoogleTest builds a new fixture for each test, so every test starts with empty folders and a
// storage that remembers nothing. Member order matters: _storage is initialised from _user and
// _resources, so it is declared after them and destroyed before them.
class WorldFileStorageTest : public ::testing::Test {
protected:
    // The clock lambda reads _now at each call, so a test that changes _now changes the time the
    // storage sees.
    WorldFileStorageTest()
        : _storage(WorldFolders(_user.Path()), &_resources, [this] { return _now; }) {}

    // Spelled out here instead of asking WorldFolders, so a change to the folder layout makes
    // these tests fail.
    std::filesystem::path Survival() const { return _user.Path() / "worlds" / "Survival"; }

    WorldTempFolder _user;
    WorldTempFolder _data;
    Resources _resources{{_data.Path()}};
    // Appears in the names of copies as 20250102-030405.
    DateTime _now = DateTime::FromParts(2025, 1, 2, 3, 4, 5);
    WorldFileStorage _storage;
};

TEST_F(WorldFileStorageTest, SaveReplacesTheFileAndLeavesNoTemporary) {
    ASSERT_TRUE(_storage.Save(GameMode::SurvivalMode, "A", WorldBytes(1.0f)).IsOk());
    const WorldFileSaveResult second = _storage.Save(GameMode::SurvivalMode, "A", WorldBytes(2.0f));
    ASSERT_TRUE(second.IsOk()) << second.Problem.Detail;
    EXPECT_EQ(second.Path, Survival() / "A.bytes");
    EXPECT_EQ(ReadFileBytes(second.Path), WorldBytes(2.0f));
    // Names returns every entry in the folder, so a forgotten temporary file would show up here.
    EXPECT_EQ(WorldTempFolder::Names(Survival()), std::vector<std::string>{"A.bytes"});

    const WorldFileLoadResult load = _storage.Load(GameMode::SurvivalMode, "A", "Standart");
    ASSERT_TRUE(load.IsLoaded());
    EXPECT_FALSE(load.IsFromResource);
    EXPECT_EQ(load.Data.CharacterPosition.x, 2.0f);
}

// A full disk or a read-only mount fails the save and leaves the last good file as it was.
TEST_F(WorldFileStorageTest, AFailingDiskLeavesThePreviousFileIntact) {
    ASSERT_TRUE(_storage.Save(GameMode::SurvivalMode, "A", WorldBytes(1.0f)).IsOk());
    for (const int fault : {ENOSPC, EROFS, EIO}) {
        SetWriteFaultForTests(fault);
        const WorldFileSaveResult failed =
            _storage.Save(GameMode::SurvivalMode, "A", WorldBytes(2.0f));
        // Cleared before the checks, so the fault covers this one save and not the writes that
        // follow.
        SetWriteFaultForTests(0);
        EXPECT_FALSE(failed.IsOk()) << fault;
        EXPECT_EQ(failed.Problem.MessageKey, WORLD_FILE_SAVE_FAILED_KEY);
        // The system's own error text has to reach the detail, so that a full disk can be told
        // from a read-only one.
        EXPECT_NE(failed.Problem.Detail.find(std::strerror(fault)), std::string::npos)
            << failed.Problem.Detail;
        EXPECT_EQ(ReadFileBytes(Survival() / "A.bytes"), WorldBytes(1.0f)) << fault;
        EXPECT_EQ(WorldTempFolder::Names(Survival()), std::vector<std::string>{"A.bytes"});
    }
    // A failed write does not block the path: once the disk works again, the same storage saves to
    // it.
    EXPECT_TRUE(_storage.Save(GameMode::SurvivalMode, "A", WorldBytes(3.0f)).IsOk());
}

TEST_F(WorldFileStorageTest, ModesKeepSeparateFiles) {
    ASSERT_TRUE(_storage.Save(GameMode::SurvivalMode, "A", WorldBytes(1.0f)).IsOk());
    ASSERT_TRUE(_storage.Save(GameMode::CreativeMode, "A", WorldBytes(2.0f)).IsOk());
    EXPECT_EQ(_storage.Load(GameMode::SurvivalMode, "A", "").Data.CharacterPosition.x, 1.0f);
    EXPECT_EQ(_storage.Load(GameMode::CreativeMode, "A", "").Data.CharacterPosition.x, 2.0f);
    EXPECT_EQ(_storage.Load(GameMode::CreativeMode, "B", "").Status, WorldFileLoadStatus::Missing);
}

TEST_F(WorldFileStorageTest, DamagedFileIsMovedAsideAndNeverOverwritten) {
    const std::filesystem::path file = Survival() / "A.bytes";
    struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } damage[] = {
        {"bad version", {13, 16}},
        {"truncated", WorldBytes(1.0f)},
    };
    // Dropping the last three bytes keeps the start of the file valid, so the reader fails at the
    // end of the data and not on the version as in the first case.
    damage[1].bytes.resize(damage[1].bytes.size() - 3);
    // Written directly, since Save is not the source of the damage; the helper also creates the
    // mode folder, which does not exist yet.
    WriteFileBytes(file, damage[0].bytes);
    const WorldFileLoadResult first = _storage.Load(GameMode::SurvivalMode, "A", "");
    EXPECT_EQ(first.Status, WorldFileLoadStatus::Damaged);
    EXPECT_EQ(first.Problem.MessageKey, WORLD_FILE_DAMAGED_KEY);
    EXPECT_EQ(first.Problem.Message, WORLD_FILE_DAMAGED_TEXT);
    EXPECT_NE(first.Problem.Detail.find("format version 13"), std::string::npos)
        << first.Problem.Detail;
    EXPECT_EQ(first.Problem.KeptAs, Survival() / "A.bytes.damaged-20250102-030405");

    // Play goes on with a generated world; its autosave writes a new file beside the copy.
    ASSERT_TRUE(_storage.Save(GameMode::SurvivalMode, "A", WorldBytes(5.0f)).IsOk());
    // The save went to "A.bytes", which the move had left free, so the damaged bytes are still
    // there to recover.
    EXPECT_EQ(ReadFileBytes(first.Problem.KeptAs), damage[0].bytes);

    // Damaged again within the same second: a second copy, the first one untouched.
    WriteFileBytes(file, damage[1].bytes);
    const WorldFileLoadResult second = _storage.Load(GameMode::SurvivalMode, "A", "");
    EXPECT_EQ(second.Status, WorldFileLoadStatus::Damaged) << damage[1].name;
    // The clock has not advanced, so the time alone would give the first copy's name again; the
    // "-2" keeps them apart.
    EXPECT_EQ(second.Problem.KeptAs, Survival() / "A.bytes.damaged-20250102-030405-2");
    EXPECT_EQ(ReadFileBytes(second.Problem.KeptAs), damage[1].bytes);
    EXPECT_EQ(ReadFileBytes(first.Problem.KeptAs), damage[0].bytes);
    // "A.bytes" is absent because a damaged file is moved, not copied. The autosaved world is gone
    // only because the test itself wrote the truncated bytes over it.
    EXPECT_EQ(WorldTempFolder::Names(Survival()),
              (std::vector<std::string>{"A.bytes.damaged-20250102-030405",
                                        "A.bytes.damaged-20250102-030405-2"}));
}

TEST_F(WorldFileStorageTest, FileThatCannotBeReadIsProtectedFromSaves) {
    // A folder where the file should be: it cannot be read, and nothing may replace it.
    std::filesystem::create_directories(Survival() / "A.bytes");
    const WorldFileLoadResult load = _storage.Load(GameMode::SurvivalMode, "A", "");
    EXPECT_EQ(load.Status, WorldFileLoadStatus::Unreadable);
    EXPECT_EQ(load.Problem.MessageKey, WORLD_FILE_UNREADABLE_KEY);
    // The failed load is what sets the block: the storage remembers the path, and the save below
    // is refused because of it.
    EXPECT_TRUE(_storage.IsSaveBlocked(Survival() / "A.bytes"));

    const WorldFileSaveResult save = _storage.Save(GameMode::SurvivalMode, "A", WorldBytes(1.0f));
    EXPECT_FALSE(save.IsOk());
    EXPECT_EQ(save.Problem.MessageKey, WORLD_FILE_SAVE_BLOCKED_KEY);
    EXPECT_TRUE(std::filesystem::is_directory(Survival() / "A.bytes"));
    // The block belongs to one path, so other worlds in the same folder can still be saved.
    EXPECT_TRUE(_storage.Save(GameMode::SurvivalMode, "B", WorldBytes(1.0f)).IsOk());
}

TEST_F(WorldFileStorageTest, MissingFileFallsBackToThePresetResource) {
    WriteFileBytes(_data.Path() / "Worlds/Standart/SavedGames/Village.bytes", WorldBytes(7.0f));
    // Begins with the version and chunk size of a valid file (14, 16) but ends right after, so it
    // is found and then fails to parse.
    WriteFileBytes(_data.Path() / "Worlds/Standart/SavedGames/Broken.bytes", {14, 16, 0});

    // No Creative file named "Village" exists yet, so the load goes on to the resource under the
    // "Standart" definition.
    const WorldFileLoadResult preset = _storage.Load(GameMode::CreativeMode, "Village", "Standart");
    ASSERT_TRUE(preset.IsLoaded());
    EXPECT_TRUE(preset.IsFromResource);
    EXPECT_EQ(preset.Data.CharacterPosition.x, 7.0f);
    EXPECT_EQ(_storage.Load(GameMode::CreativeMode, "Village", "Island").Status,
              WorldFileLoadStatus::Missing)
        << "the resource belongs to the current world definition";

    const WorldFileLoadResult broken = _storage.Load(GameMode::CreativeMode, "Broken", "Standart");
    EXPECT_EQ(broken.Status, WorldFileLoadStatus::Damaged);
    EXPECT_TRUE(broken.Problem.KeptAs.empty()) << "a shipped resource is never moved";
    EXPECT_TRUE(std::filesystem::exists(_data.Path() / "Worlds/Standart/SavedGames/Broken.bytes"));

    // Once saved, the player's own file wins over the resource.
    ASSERT_TRUE(_storage.Save(GameMode::CreativeMode, "Village", WorldBytes(8.0f)).IsOk());
    // Same arguments as the first load; only the saved file makes the result change from 7 to 8.
    const WorldFileLoadResult own = _storage.Load(GameMode::CreativeMode, "Village", "Standart");
    EXPECT_FALSE(own.IsFromResource);
    EXPECT_EQ(own.Data.CharacterPosition.x, 8.0f);
}

TEST_F(WorldFileStorageTest, NamesWithoutAFileNameAreNotSaved) {
    const WorldFileSaveResult save = _storage.Save(GameMode::SurvivalMode, "", WorldBytes(1.0f));
    EXPECT_FALSE(save.IsOk());
    EXPECT_EQ(save.Problem.MessageKey, WORLD_FILE_BAD_NAME_KEY);
    // Not even the mode folder was created, so the name is refused before anything is written.
    EXPECT_FALSE(std::filesystem::exists(Survival()));
    ASSERT_TRUE(_storage.Save(GameMode::SurvivalMode, "../x", WorldBytes(1.0f)).IsOk());
    EXPECT_EQ(WorldTempFolder::Names(Survival()), std::vector<std::string>{"%2E.%2Fx.bytes"});
    // Load encodes the name the same way as Save, so callers use the plain world name throughout.
    EXPECT_TRUE(_storage.Load(GameMode::SurvivalMode, "../x", "").IsLoaded());
}

TEST_F(WorldFileStorageTest, KeepCopyLeavesTheOriginalInPlace) {
    ASSERT_TRUE(_storage.Save(GameMode::SurvivalMode, "A", WorldBytes(1.0f)).IsOk());
    std::string error;
    const auto kept = _storage.KeepCopy(Survival() / "A.bytes", error);
    ASSERT_TRUE(kept) << error;
    // Same time suffix as a damaged copy but tagged "kept", so the two kinds can be told apart by
    // name.
    EXPECT_EQ(*kept, Survival() / "A.bytes.kept-20250102-030405");
    EXPECT_EQ(ReadFileBytes(*kept), WorldBytes(1.0f));
    EXPECT_EQ(ReadFileBytes(Survival() / "A.bytes"), WorldBytes(1.0f));
}

} // namespace
} // namespace hm
