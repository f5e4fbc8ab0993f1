// The real hollowmere executable, run end to end under SDL's offscreen driver: a script presses
// the menu's play button, the world starts, screenshots are written and the run ends by itself.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/png_file.h"
#include "platform/voxel/world_file/world_file_reader.h"
#include "platform/voxel/world_file/world_file_test_support.h"
#include "support/offscreen_client.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

using RunResult = test::ProgramRun;

RunResult RunClient(const std::string& environment, const std::string& args) {
    return test::RunProgram("env " + environment + " " + std::string(HM_CLIENT_PATH) + " " + args);
}

const std::string& OFFSCREEN = test::OFFSCREEN_CLIENT_ENV;

bool HasNoGl(const RunResult& run) {
    return run.Output.find("no OpenGL") != std::string::npos ||
           run.Output.find("cannot create") != std::string::npos;
}

int ColourDistance(Rgba8 a, Rgba8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(ClientRun, AScriptedRunPlaysIntoTheWorldAndWritesAScreenshot) {
    test::TempFolder folder;
    const auto script = folder.Path() / "play.txt";
    std::ofstream(script) << "at 1.5 scene World\n"
                             "at 2.0 look 0 5  # a little up: sky above, ground below\n";
    const auto shot = folder.Path() / "shot.png";
    const RunResult run = RunClient(
        OFFSCREEN, "--data-dir " + (folder.Path() / "data").string() + " --script " +
                       script.string() + " --generator Flat --world-seed 2 --visible-distance 2" +
                       " --width 320 --height 240 --screenshot " + shot.string() +
                       " --at 6 --quit-after 6.2");
    if (HasNoGl(run))
        GTEST_SKIP() << "no GL context here: " << run.Output;
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("screenshot written"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("world start"), std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.find("world start not reached"), std::string::npos) << run.Output;

    std::string error;
    const auto picture = ReadPng(shot, error);
    ASSERT_TRUE(picture) << error;
    ASSERT_EQ(picture->Width(), 320);
    ASSERT_EQ(picture->Height(), 240);
    int skyTop = 0, skyBottom = 0, magenta = 0;
    for (int x = 0; x < 320; ++x) {
        const Rgba8 top = picture->At(x, 4), bottom = picture->At(x, 235);
        skyTop += top.b > 150 && top.b > top.r + 20;
        skyBottom += bottom.b > 150 && bottom.b > bottom.r + 20;
        for (int y = 0; y < 240; y += 8) {
            const Rgba8 p = picture->At(x, y);
            magenta += p.r > 200 && p.g < 60 && p.b > 200;
        }
    }
    // The flat world of seed 2 has nothing standing right in front of the start, so the picture
    // is the same each run.
    EXPECT_GT(skyTop, 40) << "sky at the top";
    EXPECT_LT(skyBottom, 20) << "ground at the bottom";
    EXPECT_EQ(magenta, 0);
}

// The game's acceptance run: look at the ground a few steps ahead, hold the primary button until
// the voxel breaks, walk to its drop. A fixed step makes every frame of the script exact, so the
// two pictures are taken from the same pose and differ only where the voxel was; a fixed seed
// makes the world the same each time (in the flat world of seed 2 no plant or tree stands
// between the player's start and the voxel three steps ahead).
TEST(ClientRun, HoldingPrimaryBreaksTheVoxelUnderTheCrosshairAndItsDropIsCarried) {
    test::TempFolder folder;
    const auto script = folder.Path() / "dig.txt";
    // Ten bare-hand hits (one each half second) break the flat world's grass top. The button goes
    // up after fifteen, a margin for a plant the generator may one day put in the way, and before
    // the twenty that would also break the voxel behind the hole.
    std::ofstream(script) << "at 1.5 scene World\n"
                             "at 3.0 look 0 -14     # 28 degrees down: the ground 3 steps ahead\n"
                             "at 5.0 press primary\n"
                             "at 12.5 release primary\n"
                             "at 14.5 axes 0 1      # into the hole, where the drop fell back\n"
                             "at 16.0 axes 0 0\n";
    const auto before = folder.Path() / "before.png";
    const auto after = folder.Path() / "after.png";
    const auto dump = folder.Path() / "state.json";
    const RunResult run = RunClient(
        OFFSCREEN, "--data-dir " + (folder.Path() / "data").string() + " --script " +
                       script.string() + " --generator Flat --world-seed 2" +
                       " --visible-distance 2 --width 320 --height 240 --fixed-dt 0.0166666667" +
                       " --screenshot " + before.string() + " --at 4.5 --screenshot " +
                       after.string() + " --at 14 --quit-after 17.5 --dump " + dump.string());
    if (HasNoGl(run))
        GTEST_SKIP() << "no GL context here: " << run.Output;
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("playing the new world 'World' (Flat, seed 2, SurvivalMode)"),
              std::string::npos)
        << run.Output;

    std::string error;
    const auto intact = ReadPng(before, error);
    ASSERT_TRUE(intact) << error;
    const auto broken = ReadPng(after, error);
    ASSERT_TRUE(broken) << error;
    for (const Bitmap* picture : {&*intact, &*broken}) {
        ASSERT_EQ(picture->Width(), 320);
        ASSERT_EQ(picture->Height(), 240);
    }

    // Under the crosshair the voxel's top (about 56 x 24 pixels here) became the hole; the
    // crosshair's own bars are drawn alike in both and stay out of the count. A plant on nearer
    // ground would hide part of it in both pictures; the sky is left alike.
    int centre = 0, centreChanged = 0;
    for (int y = 114; y <= 126; ++y) {
        for (int x = 144; x <= 176; ++x) {
            if (std::abs(x - 160) <= 3 || std::abs(y - 120) <= 3)
                continue;
            ++centre;
            centreChanged += ColourDistance(intact->At(x, y), broken->At(x, y)) > 60;
        }
    }
    int skyChanged = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 320; ++x)
            skyChanged += ColourDistance(intact->At(x, y), broken->At(x, y)) > 24;
    EXPECT_GT(centreChanged, centre / 2) << centreChanged << " of " << centre;
    EXPECT_EQ(skyChanged, 0) << "the same pose sees the same sky";
    if (centreChanged <= centre / 2 || skyChanged != 0) {
        const auto kept = std::filesystem::temp_directory_path();
        std::filesystem::copy_file(before, kept / "hm_client_run_before.png",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(after, kept / "hm_client_run_after.png",
                                   std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE() << "pictures kept as hm_client_run_before/after.png in " << kept;
    }

    std::ifstream dumpFile(dump);
    ASSERT_TRUE(dumpFile) << "the state dump is written at the end: " << run.Output;
    const nlohmann::json state = nlohmann::json::parse(dumpFile, nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << "the dump is JSON";
    EXPECT_EQ(state.value("scene", ""), "World");
    const nlohmann::json items = state.value("playerItems", nlohmann::json());
    ASSERT_TRUE(items.is_array()) << state.dump(2);
    float dirt = 0.0f;
    for (const nlohmann::json& stack : items)
        if (stack.value("item", "") == "Dirt") // what a grass voxel drops
            dirt += stack.value("quantity", 0.0f);
    EXPECT_GE(dirt, 1.0f) << items.dump();

    // The run ended by itself, as closing the window does, without the window ever losing
    // focus: the world was saved as it was left, with the dug chunk and the camera looking
    // down (the save at the world's start came before the look).
    const auto file = folder.Path() / "data" / "worlds" / "Survival" / "World.bytes";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    const WorldFileReadResult saved = ReadWorldFile(test::ReadFileBytes(file));
    ASSERT_TRUE(saved.IsOk()) << saved.Error;
    EXPECT_FALSE(saved.Data.Chunks.empty()) << "the chunk with the hole is written";
    EXPECT_GT(std::abs(saved.Data.CameraRotation.x), 20.0f)
        << "the camera's pitch at the end: " << saved.Data.CameraRotation.x;
}

TEST(ClientRun, ADumpThatCannotBeWrittenIsNamedAndFailsTheRun) {
    test::TempFolder folder;
    const auto dump = folder.Path() / "missing-folder" / "state.json";
    const RunResult run = RunClient(
        OFFSCREEN, "--data-dir " + (folder.Path() / "data").string() +
                       " --width 64 --height 64 --quit-after 0.2 --dump " + dump.string());
    if (HasNoGl(run))
        GTEST_SKIP() << "no GL context here: " << run.Output;
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_NE(run.Output.find("cannot write the state dump to '" + dump.string() + "'"),
              std::string::npos)
        << run.Output;
}

// A system's shutdown (SIGTERM, as Ctrl+C's SIGINT in a terminal) ends the run as closing the
// window does: the world is saved as the player left it (here after a walk the first save came
// before) and the exit is clean. Only TERM is sent: a job the test's shell starts in the
// background has SIGINT ignored, as every shell does for such jobs.
TEST(ClientRun, TerminationSavesTheWorldAndExitsCleanly) {
    for (const char* signal : {"TERM"}) {
        SCOPED_TRACE(signal);
        test::TempFolder folder;
        const auto script = folder.Path() / "walk.txt";
        std::ofstream(script) << "at 1.5 scene World\nat 3 axes 0 1\n";
        const RunResult run = test::RunProgram(
            "env " + OFFSCREEN + " " + std::string(HM_CLIENT_PATH) + " --data-dir " +
            (folder.Path() / "data").string() + " --script " + script.string() +
            " --generator Flat --world-seed 2 --visible-distance 2 --width 64 --height 64"
            " --quit-after 120 & pid=$!; sleep 7; kill -" +
            signal + " $pid; wait $pid; echo \"exit code $?\"");
        if (run.Output.find("no OpenGL") != std::string::npos)
            GTEST_SKIP() << "no GL context here: " << run.Output;
        EXPECT_NE(run.Output.find("exit code 0"), std::string::npos) << run.Output;
        const auto file = folder.Path() / "data" / "worlds" / "Survival" / "World.bytes";
        const WorldFileReadResult saved = ReadWorldFile(test::ReadFileBytes(file));
        ASSERT_TRUE(saved.IsOk()) << saved.Error;
        EXPECT_GT(std::abs(saved.Data.CharacterPosition.z - 0.5f), 2.0f)
            << "saved where the walk began, not where it ended";
    }
}

// A last save that fails loses the player's latest play: the run says so and fails.
TEST(ClientRun, AFinalSaveThatFailsIsNamedAndFailsTheRun) {
    test::TempFolder folder;
    const auto data = folder.Path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "worlds") << "a file where the worlds folder should be";
    const auto script = folder.Path() / "play.txt";
    std::ofstream(script) << "at 1.5 scene World\n";
    const RunResult run =
        RunClient(OFFSCREEN, "--data-dir " + data.string() + " --script " + script.string() +
                                 " --generator Flat --visible-distance 2"
                                 " --width 64 --height 64 --quit-after 4");
    // The save's own message names a folder it cannot create, so only a missing GL skips.
    if (run.Output.find("no OpenGL") != std::string::npos)
        GTEST_SKIP() << "no GL context here: " << run.Output;
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_NE(run.Output.find("hollowmere: the world was not saved"), std::string::npos)
        << run.Output;
}

TEST(ClientRun, BadFlagsAndAMissingDisplayAreNamedInOneLine) {
    const RunResult bad = RunClient(OFFSCREEN, "--generator Standard");
    EXPECT_EQ(bad.ExitCode, 2);
    EXPECT_NE(bad.Output.find("--generator takes Standart"), std::string::npos) << bad.Output;

    const RunResult noScript = RunClient(OFFSCREEN, "--script /nonexistent/play.txt");
    EXPECT_EQ(noScript.ExitCode, 2);
    EXPECT_NE(noScript.Output.find("cannot read script"), std::string::npos) << noScript.Output;

    // No display and no request to run without one: say so and point at the headless runner.
    const RunResult headless = RunClient("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "");
    // Any failing code will do here, while the two bad command lines above must give exactly 2.
    EXPECT_NE(headless.ExitCode, 0);
    EXPECT_NE(headless.Output.find("hollowmere-sim"), std::string::npos) << headless.Output;
}

} // namespace
} // namespace hm

namespace hm {
namespace {

// The runner's JSON dump of one run (its last line of standard output is the object).
nlohmann::json SimDump(const std::string& args) {
    const RunResult run = test::RunProgram(std::string(HM_SIM_PATH) + " " + args + " --dump");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    const std::size_t start = run.Output.rfind("\n{\n");
    return nlohmann::json::parse(start == std::string::npos ? run.Output : run.Output.substr(start),
                                 nullptr, false);
}

float Horizontal(const nlohmann::json& a, const nlohmann::json& b) {
    const float dx = a[0].get<float>() - b[0].get<float>();
    const float dz = a[2].get<float>() - b[2].get<float>();
    return std::sqrt(dx * dx + dz * dz);
}

// The touch acceptance run: a fixed-step script of touch lines only plays a listed creative flat
// world from the first-start panels and the menu's play button to a jump (see the script's own
// comments). The client's pictures
// show the HUD before and after; the runner, given the same script and world, ends in the same
// game state.
TEST(ClientRun, TouchesAloneWalkTurnBreakCollectPlaceAndJump) {
    test::TempFolder folder;
    const std::string world = " --generator Flat --mode CreativeMode --world-seed 2 --script " +
                              std::string(HM_TOUCH_SCRIPT);
    const auto before = folder.Path() / "before.png";
    const auto after = folder.Path() / "after.png";
    const auto dumpPath = folder.Path() / "state.json";
    // Each run's data folder starts with the world "World" listed, as a player who made it once.
    for (const char* dir : {"client", "start", "sim"}) {
        const RunResult made = test::RunProgram(std::string(HM_SIM_PATH) + " --data-dir " +
                                                (folder.Path() / dir).string() +
                                                " --world World --generator Flat --mode "
                                                "CreativeMode --world-seed 2 --seconds 0.2 --save");
        ASSERT_EQ(made.ExitCode, 0) << made.Output;
    }
    const RunResult run =
        RunClient(OFFSCREEN,
                  "--data-dir " + (folder.Path() / "client").string() + world +
                      " --visible-distance 2 --width 1280 --height 720 --fixed-dt 0.0166666667" +
                      " --screenshot " + before.string() + " --at 4.5 --screenshot " +
                      after.string() + " --at 13.2 --quit-after 13.25 --dump " + dumpPath.string());
    if (HasNoGl(run))
        GTEST_SKIP() << "no GL context here: " << run.Output;
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    std::ifstream dumpFile(dumpPath);
    const nlohmann::json state = nlohmann::json::parse(dumpFile, nullptr, false);
    ASSERT_FALSE(state.is_discarded());
    ASSERT_EQ(state.value("scene", ""), "World") << "the taps through the menu entered it";

    // Where the player stood before the first touch on the world, from the runner.
    const std::string sim = "--world World --scene Loading" + world;
    const nlohmann::json start =
        SimDump("--data-dir " + (folder.Path() / "start").string() + " " + sim + " --seconds 4.9");
    ASSERT_TRUE(start.contains("player") && start["player"].is_object()) << start.dump();

    const nlohmann::json& player = state["player"];
    EXPECT_GE(Horizontal(player["position"], start["player"]["position"]), 3.0f)
        << "the joystick walked the player";
    EXPECT_GT(std::abs(player.value("yaw", 0.0f) - start["player"].value("yaw", 0.0f)), 20.0f)
        << "the drag turned the view";
    EXPECT_GT(player.value("pitch", 0.0f), 20.0f) << "and looked down";
    EXPECT_EQ(player["heldItem"].value("item", ""), "Dirt") << player.dump();
    const nlohmann::json& slot0 = state["quickPanel"][0];
    EXPECT_EQ(slot0.value("item", ""), "Dirt") << "the broken grass's dirt, picked up";
    EXPECT_TRUE(slot0.value("active", false));
    EXPECT_FALSE(player.value("isGrounded", true)) << "the jump button jumped";
    EXPECT_GT(player["position"][1].get<float>(),
              start["player"]["position"][1].get<float>() + 0.3f);

    // The runner plays the same script into the same state. (The client's own end lifts every
    // button, as closing the window does, so the buttons are left out.)
    const nlohmann::json end =
        SimDump("--data-dir " + (folder.Path() / "sim").string() + " " + sim + " --seconds 13.25");
    for (const char* key : {"player", "playerItems", "quickPanel", "hud"})
        EXPECT_EQ(end[key], state[key]) << key;
    for (const char* axis : {"horizontal", "vertical", "lookX", "lookY"})
        EXPECT_EQ(end["input"][axis], state["input"][axis]) << axis;

    std::string error;
    const auto first = ReadPng(before, error);
    ASSERT_TRUE(first) << error;
    const auto last = ReadPng(after, error);
    ASSERT_TRUE(last) << error;
    // In picture rows (y down) at 1280 x 720: the quick panel's first and last slots, and the
    // middle of the screen where the dirt went back.
    auto changed = [&](int x0, int y0, int x1, int y1) {
        int n = 0, total = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++total)
                n += ColourDistance(first->At(x, y), last->At(x, y)) > 40;
        return static_cast<float>(n) / static_cast<float>(total);
    };
    const float firstSlot = changed(276, 636, 332, 692);
    const float lastSlot = changed(948, 636, 1004, 692);
    EXPECT_GT(firstSlot, 0.5f) << "the dirt's icon is in the first slot";
    EXPECT_LT(lastSlot, 0.02f) << "an empty slot is drawn alike in both";
    int dirt = 0;
    for (int y = 340; y < 380; ++y)
        for (int x = 600; x < 640; ++x) {
            const Rgba8 p = last->At(x, y);
            dirt += p.r > p.g + 10 && p.r > p.b + 20;
        }
    EXPECT_GT(dirt, 40 * 40 / 2) << "the placed dirt under the crosshair";
    if (HasFailure()) {
        const auto kept = std::filesystem::temp_directory_path();
        std::filesystem::copy_file(before, kept / "hm_client_touch_before.png",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(after, kept / "hm_client_touch_after.png",
                                   std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE() << "pictures kept as hm_client_touch_before/after.png in " << kept;
    }
}

} // namespace
} // namespace hm
