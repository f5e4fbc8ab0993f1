// The real hollowmere executable, run end to end under SDL's offscreen driver: a script presses
// the menu's play button, the world starts, a screenshot is written and the run ends by itself.
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "platform/render/png_file.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

// Runs the built client as a child process and judges it from outside, by its exit code, its
// printed text and the picture it leaves on disk. RunClient starts each run and blocks until it
// ends, so the tests read finished results. The first test plays a timed script into the world,
// and the second checks how the client refuses to start.
struct RunResult {
    // Stays -1 when the process could not be started, which no normal exit code equals.
    int ExitCode = -1;
    std::string Output;
};

RunResult RunClient(const std::string& environment, const std::string& args) {
    // env changes variables for the child alone, and its -u form removes them. 2>&1 joins the
    // error stream to the pipe, so Output holds both.
    const std::string command =
        "env " + environment + " " + std::string(HM_CLIENT_PATH) + " " + args + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[512];
    // A line longer than 511 characters arrives in pieces that the append joins again. Reading to
    // the end before pclose keeps the child from stalling on a full pipe.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        result.Output += buffer;
    const int status = pclose(pipe);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

const std::string OFFSCREEN = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";

TEST(ClientRun, AScriptedRunPlaysIntoTheWorldAndWritesAScreenshot) {
    test::TempFolder folder;
    const auto script = folder.Path() / "play.txt";
    // The temporary stream closes at the end of this statement, so the script is completely
    // written before the client opens it.
    std::ofstream(script) << "at 1.5 ui PlayMenu/PlayButton\n"
                             "at 2.0 look 0 5  # a little up: sky above, ground below\n";
    const auto shot = folder.Path() / "shot.png";
    // The times must keep their order: the click at 1.5, the look at 2.0, the picture at 6 and the
    // end at 6.2, which leaves about four seconds for the world to appear.
    const RunResult run =
        RunClient(OFFSCREEN, "--data-dir " + (folder.Path() / "data").string() + " --script " +
                                 script.string() + " --generator Flat --visible-distance 2" +
                                 " --width 320 --height 240 --screenshot " + shot.string() +
                                 " --at 6 --quit-after 6.2");
    // Tested before the exit code, since a machine without a GL context should skip the test, not
    // fail it.
    if (run.Output.find("no OpenGL") != std::string::npos ||
        run.Output.find("cannot create") != std::string::npos)
        GTEST_SKIP() << "no GL context here: " << run.Output;
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("screenshot written"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("world start"), std::string::npos) << run.Output;
    // The line above would also match inside this longer message, so this check is what tells a
    // reached world from a missed one.
    EXPECT_EQ(run.Output.find("world start not reached"), std::string::npos) << run.Output;

    std::string error;
    const auto picture = ReadPng(shot, error);
    ASSERT_TRUE(picture) << error;
    ASSERT_EQ(picture->Width(), 320);
    ASSERT_EQ(picture->Height(), 240);
    int skyTop = 0, skyBottom = 0, magenta = 0;
    for (int x = 0; x < 320; ++x) {
        const Rgba8 top = picture->At(x, 4), bottom = picture->At(x, 235);
        // Each comparison adds 0 or 1, so the sums count columns out of 320: more than 200 must be
        // sky near the top edge and fewer than 20 near the bottom.
        skyTop += top.b > 150 && top.b > top.r + 20;
        skyBottom += bottom.b > 150 && bottom.b > bottom.r + 20;
        for (int y = 0; y < 240; y += 8) {
            const Rgba8 p = picture->At(x, y);
            magenta += p.r > 200 && p.g < 60 && p.b > 200;
        }
    }
    EXPECT_GT(skyTop, 200) << "sky at the top (a tree may stand in front)";
    EXPECT_LT(skyBottom, 20) << "ground at the bottom";
    EXPECT_EQ(magenta, 0);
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
