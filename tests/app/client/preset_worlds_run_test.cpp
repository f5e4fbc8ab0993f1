// The three preset worlds as a player first meets them: listed on a first start, opened from
// their slots in the real client, and looking like places (ground and sky both in view).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/png_file.h"
#include "support/offscreen_client.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

// Each preset runs the client as a separate process with a fresh temporary data folder and a
// script that presses Play and then the preset's Load button. The client writes one screenshot and
// quits; the test then checks the exit code and the log before it opens the picture. Every fourth
// pixel in both directions is sorted by colour, and the shares are compared with the limits of the
// case.
struct PresetCase {
    // Goes unchanged into the UI path of the slot's Load button, so it must match the slot's
    // object name exactly, spaces included.
    const char* Name;
    // Share of the picture that may be sky, in percent: each preset faces something built.
    int MinSky, MaxSky;
};

class PresetWorldRun : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetWorldRun, OpensFromItsSlotAndShowsGroundBuildingsAndSky) {
    test::TempFolder folder;
    const auto script = folder.Path() / "open.txt";
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the client starts.
    std::ofstream(script) << "at 1.0 ui \"UI/MainMenuWindow/Panel/Play\"\n"
                          << "at 1.5 ui \"UI/SurvivalCreativeWindow/Panel/Frame/List/Content/"
                          << GetParam().Name << "/Load\"\n";
    const auto shot = folder.Path() / "shot.png";
    const test::ProgramRun run = test::RunProgram(
        "env " + test::OFFSCREEN_CLIENT_ENV + " " + std::string(HM_CLIENT_PATH) + " --data-dir " +
        (folder.Path() / "data").string() + " --script " + script.string() +
        " --width 320 --height 240 --visible-distance 3 --screenshot " + shot.string() +
        " --at 9 --quit-after 9.2");
    // Comes before the exit code check, so a machine without GL skips instead of failing.
    if (run.Output.find("no OpenGL") != std::string::npos ||
        run.Output.find("cannot create") != std::string::npos)
        GTEST_SKIP() << "no GL context here: " << run.Output;
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("world start"), std::string::npos) << run.Output;

    std::string error;
    const auto picture = ReadPng(shot, error);
    ASSERT_TRUE(picture) << error;
    int sky = 0, green = 0, total = 0;
    for (int y = 0; y < picture->Height(); y += 4) {
        for (int x = 0; x < picture->Width(); x += 4) {
            const Rgba8 p = picture->At(x, y);
            sky += p.b > 150 && p.b > p.r + 20;
            green += p.g > p.r + 15 && p.g > p.b + 15;
            ++total;
        }
    }
    // Whole-number division drops the fraction: of 80 x 60 = 4800 samples, 240 sky pixels give 5
    // and 239 give 4, which misses a minimum of 5.
    const int skyShare = sky * 100 / total;
    EXPECT_GE(skyShare, GetParam().MinSky) << GetParam().Name;
    EXPECT_LE(skyShare, GetParam().MaxSky) << GetParam().Name;
    EXPECT_LT((sky + green) * 100 / total, 95) << "something stands there besides grass and sky";
}

INSTANTIATE_TEST_SUITE_P(FirstStart, PresetWorldRun,
                         ::testing::Values(PresetCase{"Medieval Village by Tarnwick", 5, 70},
                                           PresetCase{"Survival world by Tarnwick", 5, 80},
                                           PresetCase{"Sandbox world Tarnwick", 5, 80}),
                         [](const auto& info) {
                             // Test names may not hold spaces, so the case's index picks a letter,
                             // giving Vpreset for index 0. Another case needs another letter here.
                             return std::string(1, "VSB"[info.index]) + "preset";
                         });

} // namespace
} // namespace hm
