// The world start through the real scenes (settings from the menu, the initialised
// notification, mode, load or first save) and every trigger that saves the world.
#include <gtest/gtest.h>

#include "items/game_tool.h"
#include "platform/voxel/world_file/world_file_problem.h"
#include "world_harness.h"
#include "worlds/auto_saver.h"
#include "worlds/world_exit.h"
#include "worlds/world_initializator.h"

namespace hm {
namespace {

using test::EnterWorld;
using test::FileBytes;
using test::GameHarness;
using test::WorldChoice;
using test::WorldFilePath;

// Starts worlds as the menu would and follows when their files are read and written. EnterWorld
// fills the WorldSettings and loads the World scene, which initialises in that frame; a tenth of a
// second later the world either loads its file or makes its first save. Tests step 0.12 s to get
// just past that moment, or act before it to check the gap. The later tests change a voxel, fire a
// save trigger and compare the file's bytes before and after.
TEST(WorldSettingsTest, TheFirstInstanceLivesOnAndALaterOneRemovesItself) {
    GameHarness game;
    game.LoadScene("MainMenu");
    WorldSettings* first = WorldSettings::Instance();
    ASSERT_NE(first, nullptr);
    first->WorldName = "Kept";
    first->LastPlayedWorldName = "Before";
    game.LoadScene("World");
    game.LoadScene("MainMenu");
    game.Step();
    EXPECT_EQ(WorldSettings::Instance(), first);
    EXPECT_EQ(first->LastPlayedWorldName, "Before");
    // Both the persistent and the active scene are searched, so a second instance would be found
    // in either. The step above gives it a frame to remove itself.
    std::vector<WorldSettings*> all;
    game.GetEngine().PersistentScene().FindAllComponents(all);
    game.ActiveScene().FindAllComponents(all);
    EXPECT_EQ(all.size(), 1u);
}

TEST(WorldStartTest, AWorldStartedWithoutTheMenuNeitherAppliesAModeNorSaves) {
    GameHarness game;
    // The menu scene is never loaded, so no WorldSettings exist to supply a name or a mode.
    game.LoadScene("World");
    game.StepSeconds(0.5);
    ASSERT_NE(VoxelWorld::Of(game.GetEngine().ActiveScene()), nullptr);
    EXPECT_TRUE(test::World(game).IsInitialised()) << "the voxel world itself still starts";
    EXPECT_TRUE(test::World(game).SaveFileName.empty());
    EXPECT_FALSE(std::filesystem::exists(game.DataDir() / "worlds"));
}

// Mode and Type go into the settings; IsCreative is the answer expected for both build mode and
// flying.
struct NewWorldCase {
    GameMode Mode;
    WorldGeneratorType Type;
    bool IsCreative;
};

class NewWorldTest : public ::testing::TestWithParam<NewWorldCase> {};

TEST_P(NewWorldTest, GetsItsGeneratorSeedAndModeAndItsFirstSaveAfterATenthOfASecond) {
    GameHarness game;
    WorldChoice choice;
    choice.Mode = GetParam().Mode;
    choice.Type = GetParam().Type;
    EnterWorld(game, choice);
    VoxelWorld& world = test::World(game);
    ASSERT_TRUE(world.IsInitialised());
    EXPECT_EQ(world.Generator()->Type(), choice.Type);
    EXPECT_EQ(world.GetWorldDefinition().Seed, choice.Seed);
    EXPECT_EQ(world.SaveFileName, choice.Name);
    EXPECT_EQ(world.IsBuildMode, GetParam().IsCreative);
    // This flag is static and may still hold the value of an earlier case in the same process, so
    // the survival case also shows that a start resets it.
    EXPECT_EQ(WorldInitializator::IsCanFly, GetParam().IsCreative);
    // Nothing may be written in the first frame; the file appears once the 0.12 s below have
    // passed the 0.1 s mark.
    EXPECT_FALSE(std::filesystem::exists(WorldFilePath(game, choice)));
    game.StepSeconds(0.12);
    EXPECT_TRUE(std::filesystem::exists(WorldFilePath(game, choice)));
    EXPECT_FALSE(world.IsSavedFileLoaded()) << "a new world raises no game-loaded notification";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, NewWorldTest,
    ::testing::Values(NewWorldCase{GameMode::CreativeMode, WorldGeneratorType::Island, true},
                      NewWorldCase{GameMode::SurvivalMode, WorldGeneratorType::Mountains, false}));

TEST(WorldStartTest, AnEmptyNameIsPlayedButNeverSaved) {
    GameHarness game;
    WorldChoice choice;
    choice.Name = "";
    EnterWorld(game, choice);
    game.StepSeconds(0.2);
    // The first-save moment has already gone by, and losing focus adds a second trigger, so both
    // routes are shown to skip a world without a name.
    game.GetEngine().SetApplicationFocus(false);
    game.Step();
    EXPECT_FALSE(std::filesystem::exists(game.DataDir() / "worlds" / "Survival"));
}

TEST(WorldStartTest, AListedWorldComesBackAndAVanishedOneStartsFreshWithoutASave) {
    GameHarness game;
    WorldChoice choice;
    EnterWorld(game, choice);
    game.StepSeconds(0.2);
    // The broken voxel tells the two states apart: empty means the file was loaded, filled means
    // the world is as generated.
    const IVec3 broken = test::BreakNearSpawn(game);
    ASSERT_TRUE(test::World(game).SaveGame());

    choice.IsNeedLoadGame = true;
    EnterWorld(game, choice);
    int loaded = 0;
    // Subscribing after EnterWorld is early enough, because the load waits a tenth of a second.
    test::World(game).OnGameLoaded.Subscribe([&] { ++loaded; });
    EXPECT_FALSE(test::World(game).GetVoxelAt(broken).IsEmpty()) << "as generated until the load";
    game.StepSeconds(0.12);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(test::World(game).IsSavedFileLoaded());
    EXPECT_TRUE(test::World(game).GetVoxelAt(broken).IsEmpty());

    std::filesystem::remove(WorldFilePath(game, choice));
    EnterWorld(game, choice);
    // Far beyond the moment of a new world's first save, so the missing file isn't a matter of
    // timing.
    game.StepSeconds(0.5);
    EXPECT_FALSE(test::World(game).IsSavedFileLoaded());
    EXPECT_FALSE(test::World(game).GetVoxelAt(broken).IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(WorldFilePath(game, choice)))
        << "the first save waits for the next trigger";
    // The pause saves within the call; no frame is stepped before the check.
    game.GetEngine().SetApplicationPause(true);
    EXPECT_TRUE(std::filesystem::exists(WorldFilePath(game, choice)));
}

TEST(WorldStartTest, ADamagedSaveIsKeptAsideThePlayerIsToldAndAutosavesGoBesideIt) {
    GameHarness game;
    WorldChoice choice;
    choice.IsNeedLoadGame = true;
    std::filesystem::create_directories(WorldFilePath(game, choice).parent_path());
    {
        // Opened in binary so that the bytes on disk are exactly those compared with the kept copy
        // at the end.
        std::ofstream out(WorldFilePath(game, choice), std::ios::binary);
        out << "\x0e\x10 cut short";
    }
    EnterWorld(game, choice);
    std::vector<std::string> told;
    // Has to be in place before the 0.12 s step, in which the file is read and the problem is
    // raised. Comparing the whole list also proves that the player is told just once.
    test::World(game).OnWorldFileProblem.Subscribe(
        [&](const WorldFileProblem& problem) { told.push_back(problem.MessageKey); });
    game.StepSeconds(0.12);
    EXPECT_EQ(told, (std::vector<std::string>{std::string(WORLD_FILE_DAMAGED_KEY)}));
    const std::filesystem::path kept = test::World(game).Runtime()->LastLoad().Problem.KeptAs;
    ASSERT_TRUE(std::filesystem::exists(kept));

    // Play goes on in the generated world, and the next autosave does not touch the copy.
    test::BreakNearSpawn(game);
    game.Step(10);
    // The autosave recreates the file under the world's own name, while the damaged bytes stay
    // under the KeptAs path.
    game.GetEngine().SetApplicationFocus(false);
    EXPECT_TRUE(std::filesystem::exists(WorldFilePath(game, choice)));
    const std::vector<char> copy = FileBytes(kept);
    EXPECT_EQ(std::string(copy.begin(), copy.end()), "\x0e\x10 cut short");
}

TEST(WorldStartTest, ALossOfFocusBeforeTheLoadDoesNotSaveTheGeneratedWorldOverTheFile) {
    GameHarness game;
    WorldChoice choice;
    EnterWorld(game, choice);
    game.StepSeconds(0.2);
    // Makes the saved world differ from the generated one; without the change, a wrong save over
    // the file could go unnoticed.
    const IVec3 broken = test::BreakNearSpawn(game);
    ASSERT_TRUE(test::World(game).SaveGame());
    const std::vector<char> saved = FileBytes(WorldFilePath(game, choice));

    choice.IsNeedLoadGame = true;
    EnterWorld(game, choice);
    game.GetEngine().SetApplicationFocus(false); // inside the 0.1 s before the load
    EXPECT_EQ(FileBytes(WorldFilePath(game, choice)), saved);
    // Focus returns before time moves on, and the load must still happen as if nothing had
    // interrupted it.
    game.GetEngine().SetApplicationFocus(true);
    game.StepSeconds(0.12);
    EXPECT_TRUE(test::World(game).GetVoxelAt(broken).IsEmpty());
}

// Each trigger of the table saves the change made just before it.
struct TriggerCase {
    // Used as the test's name suffix as well as in failure messages, so it must be unique and made
    // of letters and digits.
    const char* Name;
    // A plain function pointer, so the lambdas in the table can't capture anything and get all
    // they need from the harness.
    void (*Fire)(GameHarness&);
};

class SaveTriggerTest : public ::testing::TestWithParam<TriggerCase> {};

// A placed object (a chest, a fire) keeps its own record beside the world file.
class CountingTool : public GameTool {
public:
    explicit CountingTool(int& saves) : _saves(saves) {}
    // Counts the calls and writes nothing, so a change in the world file can't come from this
    // object.
    void Save() override { ++_saves; }

private:
    int& _saves;
};

TEST_P(SaveTriggerTest, SavesTheWorldWithTheLatestChangeAndEveryPlacedObject) {
    GameHarness game;
    WorldChoice choice;
    EnterWorld(game, choice);
    game.StepSeconds(0.2);
    // The file of the first save is the baseline; if it were empty, any later content would look
    // like a successful save.
    const std::vector<char> first = FileBytes(WorldFilePath(game, choice));
    ASSERT_FALSE(first.empty());
    int saves = 0;
    game.ActiveScene().CreateObject("Chest").AddComponent<CountingTool>(saves);
    test::BreakNearSpawn(game, 5);
    GetParam().Fire(game);
    EXPECT_NE(FileBytes(WorldFilePath(game, choice)), first) << GetParam().Name;
    // At least one call is asked for, not exactly one, so a trigger may save more than once.
    EXPECT_GE(saves, 1) << GetParam().Name << ": the placed object's record was not written";
}

INSTANTIATE_TEST_SUITE_P(
    EveryTrigger, SaveTriggerTest,
    ::testing::Values(
        TriggerCase{"FocusLost", [](GameHarness& g) { g.GetEngine().SetApplicationFocus(false); }},
        TriggerCase{"Paused", [](GameHarness& g) { g.GetEngine().SetApplicationPause(true); }},
        TriggerCase{"SaveGame",
                    [](GameHarness& g) {
                        g.ActiveScene().FindFirstActiveComponent<AutoSaver>()->SaveGame();
                    }},
        TriggerCase{"LeavingThroughThePauseWindow",
                    [](GameHarness& g) {
                        AutoSaver* host = g.ActiveScene().FindFirstActiveComponent<AutoSaver>();
                        host->StartRoutine(SaveAndLoadMainMenu(g.GetEngine()));
                        // Leaving works over time, so this trigger has to step past the save at
                        // 0.75 s and the menu at 1 s itself. The other triggers save within the
                        // call.
                        g.StepSeconds(1.1);
                    }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SaveTriggerTest, RegainingFocusOrResumingSavesNothingAndTheMenuNeverSaves) {
    GameHarness game;
    WorldChoice choice;
    EnterWorld(game, choice);
    game.StepSeconds(0.2);
    const std::vector<char> first = FileBytes(WorldFilePath(game, choice));
    // Leaves an unsaved change waiting, so a save by either call below would show up as different
    // bytes.
    test::BreakNearSpawn(game, 5);
    game.GetEngine().SetApplicationFocus(true);
    game.GetEngine().SetApplicationPause(false);
    EXPECT_EQ(FileBytes(WorldFilePath(game, choice)), first);

    game.LoadScene("MainMenu");
    // With the file gone, a save made from the menu would show itself by creating it again.
    std::filesystem::remove(WorldFilePath(game, choice));
    game.GetEngine().SetApplicationFocus(false);
    game.GetEngine().SetApplicationPause(true);
    EXPECT_FALSE(std::filesystem::exists(WorldFilePath(game, choice)));
}

TEST(SaveTriggerTest, LeavingRemembersTheWorldSavesAfterThreeQuartersAndLoadsTheMenuAfterOne) {
    GameHarness game;
    WorldChoice choice;
    WorldSettings& settings = EnterWorld(game, choice);
    game.StepSeconds(0.2);
    const std::vector<char> first = FileBytes(WorldFilePath(game, choice));
    test::BreakNearSpawn(game, 5);
    AutoSaver* host = game.ActiveScene().FindFirstActiveComponent<AutoSaver>();
    host->StartRoutine(SaveAndLoadMainMenu(game.GetEngine()));
    // The name is remembered as soon as the routine starts, before any time has passed.
    EXPECT_EQ(settings.LastPlayedWorldName, choice.Name);
    // The checks bracket both moments: at 0.7 s the file is unchanged, at 0.8 s it is saved with
    // the world still open, and at 1.1 s the menu is up.
    game.StepSeconds(0.7);
    EXPECT_EQ(FileBytes(WorldFilePath(game, choice)), first);
    game.StepSeconds(0.1);
    EXPECT_NE(FileBytes(WorldFilePath(game, choice)), first);
    EXPECT_EQ(game.ActiveScene().Name(), "World");
    game.StepSeconds(0.3);
    EXPECT_EQ(game.ActiveScene().Name(), "MainMenu");
}

} // namespace
} // namespace hm
