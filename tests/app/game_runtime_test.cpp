// The assembled game booted headless: scenes hand over, progress survives a restart, and the
// runner refuses bad input before it starts.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "core/game_installer.h"
#include "core/game_save.h"
#include "core/main_menu_installer.h"
#include "crafting/craft.h"
#include "items/slots_manager.h"
#include "platform/nav/voxel_nav_binding.h"
#include "platform/res/data_error.h"
#include "platform/ui/text.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/voxel_world.h"
#include "services/analytics_manager.h"
#include "support/game_harness.h"
#include "support/program_run.h"
#include "ui/universal_pop_up.h"
#include "ui/window_info_pop_up.h"

namespace hm {
namespace {

using test::GameHarness;
using test::HarnessOptions;

// Boots the assembled game through GameHarness, or the built program through RunSim, and checks
// what comes out. Scene tests load a scene, step time by hand and then look at components and
// registry links, since results may need frames to appear; the Sim tests judge exit code and
// printed text. This first test follows one pop-up type between two registries: the menu's holds
// it after the hand-over, and the world's holds it instead once World is loaded.
TEST(GameRuntime, LoadingHandsOverToTheMenuWhoseRegistryIsFilled) {
    GameHarness game;
    game.LoadScene("Loading");
    EXPECT_EQ(game.ActiveScene().Name(), "Loading");
    game.StepSeconds(0.6);
    EXPECT_EQ(game.ActiveScene().Name(), "MainMenu");
    EXPECT_TRUE(MainMenuInstaller::Link<UniversalPopUp>());
    EXPECT_FALSE(GameInstaller::Link<UniversalPopUp>());
    ASSERT_NE(AnalyticsManager::Instance(), nullptr);

    game.LoadScene("World");
    EXPECT_TRUE(GameInstaller::Link<UniversalPopUp>());
    EXPECT_FALSE(MainMenuInstaller::Link<UniversalPopUp>());
    // The application-wide manager survived both changes and is still the only one.
    std::vector<AnalyticsManager*> managers;
    game.GetEngine().PersistentScene().FindAllComponents(managers);
    EXPECT_EQ(managers.size(), 1u);
}

// The two pop-ups close differently: the toast goes by itself as time passes, the info window
// through its Close widget. Both are judged by the active flag of their panel, read after stepping
// so that the change has had a frame to take effect.
TEST(GameRuntime, TheWorldsPopUpsShowAndCloseThroughTheirPanels) {
    GameHarness game;
    game.LoadScene("World");
    UniversalPopUp* toast = GameInstaller::Link<UniversalPopUp>().Get();
    ASSERT_NE(toast, nullptr);
    GameObject* toastPanel = game.ActiveScene().FindByPath("UI/UniversalPopUp/Panel");
    ASSERT_NE(toastPanel, nullptr);
    toast->SetMessage("PushInvFull");
    game.StepSeconds(0.25);
    EXPECT_TRUE(toastPanel->ActiveSelf());
    // This brings the time since the message to 2.75 seconds; at 0.25 the toast was still up.
    game.StepSeconds(2.5);
    EXPECT_FALSE(toastPanel->ActiveSelf());

    WindowInfoPopUp* info = GameInstaller::Link<WindowInfoPopUp>().Get();
    ASSERT_NE(info, nullptr);
    info->Open("PushInvFull");
    game.Step();
    GameObject* infoPanel = game.ActiveScene().FindByPath("UI/WindowInfoPopUp/Panel");
    ASSERT_NE(infoPanel, nullptr);
    EXPECT_TRUE(infoPanel->ActiveSelf());
    const Text* text = infoPanel->GetComponentInChildren<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->Value, "PushInvFull"); // the term is shown in the player's language
    EXPECT_TRUE(game.PressWidget("UI/WindowInfoPopUp/Panel/Close"));
    game.Step();
    EXPECT_FALSE(infoPanel->ActiveSelf());
}

TEST(GameRuntime, TheWorldsFloorsAreBuiltForEveryGeneratedChunk) {
    GameHarness game;
    game.LoadScene("World");
    game.StepSeconds(0.5);
    VoxelWorld* world = VoxelWorld::Of(game.GetEngine().ActiveScene());
    ASSERT_NE(world, nullptr);
    const auto* binding = world->GetGameObject().GetComponent<VoxelNavBinding>();
    ASSERT_NE(binding, nullptr);
    ASSERT_NE(binding->Link(), nullptr);
    // Without this check a world with no chunks would compare 0 with 0 below and pass.
    ASSERT_FALSE(world->Chunks().empty());
    std::size_t ready = 0;
    for (const WorldChunk* chunk : world->Chunks())
        ready += binding->Link()->IsChunkReady(*chunk) ? 1 : 0;
    EXPECT_EQ(ready, world->Chunks().size());
}

TEST(GameRuntime, ThePlayerPicksUpIntoTheQuickPanelAndCanCraftFromTheRecipes) {
    GameHarness game;
    game.LoadScene("World");
    game.StepSeconds(0.5);
    auto* avatar = game.ActiveScene().FindFirstActiveComponent<PlayerAvatar>();
    auto* slots = game.ActiveScene().FindFirstActiveComponent<SlotsManager>();
    const Craft* craft = GameInstaller::Link<Craft>().Get();
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(slots, nullptr);
    ASSERT_NE(craft, nullptr);
    EXPECT_FALSE(craft->GetBuildRecipes().empty());

    const ItemStack planks =
        VoxelWorld::Of(game.GetEngine().ActiveScene())->Catalogue().GetItemByTitle("OakPlanks");
    // An unknown title must stop the test here, before a null item is handed to the avatar.
    ASSERT_NE(planks.item, nullptr);
    ASSERT_TRUE(avatar->AddInventoryItem(planks.item, 10.0f, true));
    game.Step();
    EXPECT_TRUE(slots->QuickPanel()[0].ShowsStack());
    // Inventory indices start at 0, so the first quick slot stands for the first inventory place.
    EXPECT_EQ(slots->QuickPanel()[0].IndexInInventory, 0);
}

// A file store is asked for because the settings must outlive the runtime that wrote them. The
// order matters: save, restart, check that memory is empty, then load.
TEST(GameRuntime, StoredProgressSurvivesARestartOnTheSameFolder) {
    GameHarness game(HarnessOptions{.fileStore = true});
    game.LoadScene("MainMenu");
    GameSave::SettingsData = std::make_shared<SettingsSaveData>();
    GameSave::SettingsData->Sensitivity = 7.5f;
    GameSave::SaveSettingsData();

    game.Restart();
    // Null here shows that the restart dropped the copy in memory, so the 7.5 read below must come
    // from the store.
    EXPECT_EQ(GameSave::SettingsData, nullptr);
    ASSERT_TRUE(GameSave::IsHasSettingsDataSave());
    ASSERT_TRUE(GameSave::LoadSettingsData());
    EXPECT_FLOAT_EQ(GameSave::SettingsData->Sensitivity, 7.5f);
}

TEST(GameRuntime, AMalformedDataFileStopsTheStartNamingTheFile) {
    GameHarness folder;
    const auto badRoot = folder.DataDir() / "data";
    std::filesystem::create_directories(badRoot / "pools");
    // This is well-formed JSON with a number as the pool name, so the refusal concerns the
    // content. The message has to point at the array's first element, counted from 0.
    std::ofstream(badRoot / "pools" / "World.json") << R"([{"poolName": 3}])";

    RuntimeOptions options;
    options.dataDir = (folder.DataDir() / "user").string();
    options.memoryStore = true;
    // The damaged root stands before the game's own data so that its pool file is the one read.
    options.resourceRoots = {badRoot, HM_DATA_DIR};
    try {
        GameRuntime runtime(options);
        FAIL() << "the runtime started on a damaged pool file";
    } catch (const DataError& e) {
        EXPECT_EQ(e.Path(), (badRoot / "pools" / "World.json").string());
        EXPECT_NE(std::string(e.what()).find("entry 0"), std::string::npos) << e.what();
    }
}

// Runs the real executable; returns its exit code and fills `out` with what it printed.
int RunSim(const std::string& args, std::string& out) {
    // The arguments become part of one command line, so a space in them separates two arguments. A
    // shell reads that line, which the world name test relies on for its printf.
    test::ProgramRun run = test::RunProgram(std::string(HM_SIM_PATH) + " " + args);
    // The output is appended, so a caller running the program repeatedly needs an empty string for
    // each run.
    out += run.Output;
    return run.ExitCode;
}

TEST(Sim, RunsAScriptAndDumpsTheState) {
    GameHarness folder; // only for its temporary folder
    const auto script = folder.DataDir() / "script.txt";
    std::ofstream(script) << "at 0.2 scene World\nat 0.5 focus false\nat 1.0 quit\n";
    std::string out;
    const int code = RunSim("--data-dir " + (folder.DataDir() / "run").string() + " --script " +
                                script.string() + " --seconds 5 --dump",
                            out);
    ASSERT_EQ(code, 0) << out;
    // Parsing starts at the first brace because other text may be printed before the dump. With
    // exceptions off, a bad dump gives a discarded value and the assertion can show the whole
    // output.
    const auto json = nlohmann::json::parse(out.substr(out.find('{')), nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << out;
    EXPECT_EQ(json["scene"], "World");
    // The script quits at 1.0, so 60 frames means a step of a sixtieth of a second. Had the quit
    // been missed, the 5 seconds allowed would have given about 300 frames.
    EXPECT_EQ(json["frame"], 60);
    EXPECT_EQ(json["registries"]["GameInstaller"]["UniversalPopUpLink"], "UI/UniversalPopUp");
    // The test does not create the run folder, so its presence with a store inside shows that the
    // program makes it.
    EXPECT_TRUE(std::filesystem::exists(folder.DataDir() / "run" / "store.db"));
}

TEST(Sim, RefusesBadInputBeforeStarting) {
    GameHarness folder;
    const auto bad = folder.DataDir() / "bad.txt";
    std::ofstream(bad) << "at 1 press primary\nat 2 jump\n";
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--bogus", "unknown flag '--bogus'"},
        {"--script " + bad.string(), "line 2: unknown action 'jump'"},
        {"--script " + (folder.DataDir() / "missing.txt").string(), "cannot read script"},
        {"--scene Nowhere --data-dir " + folder.DataDir().string(), "there is no scene 'Nowhere'"},
        // Nothing that would hang the start, or run no frame and pass for a success.
        {"--script " + folder.DataDir().string(), "is not a regular file"},
        {"--script /dev/zero", "is not a regular file"},
        {"--seconds 1e300", "--seconds takes a number from 0 to 86400"},
        {"--seconds 3 --dt 1e-300", "--dt takes a number of seconds from 0.0001 to 1"},
    };
    for (const Case& c : cases) {
        std::string out;
        // Exit code 2 marks refused input, as opposed to the 0 of a completed run; the message
        // must name the cause as well.
        EXPECT_EQ(RunSim(c.args, out), 2) << c.args;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

// A world name is the player's text: what it holds is shown, never sent to the terminal.
TEST(Sim, WorldNamesAreEscapedOnTheTerminal) {
    GameHarness folder;
    std::string out;
    // The shell runs printf, which turns \033 into a real escape byte and \n into a real line
    // break, so the program receives the raw characters and not their spelling.
    const int code = RunSim("--data-dir " + folder.DataDir().string() +
                                " --world \"$(printf 'a\\033[2Jb\\nc')\" --seconds 0.1",
                            out);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("playing the new world 'a\\x1B[2Jb\\nc'"), std::string::npos) << out;
    // The whole output is searched, so the raw byte may not slip through in some other message
    // that repeats the name.
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << "an escape byte reached the terminal";
}

} // namespace
} // namespace hm
