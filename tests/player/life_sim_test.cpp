// The headless runner driven by a script through a death, a free respawn and the pause
// window's way out, the next run of the same world finding the backpack where the player died;
// and through a flight in a creative world.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

// Runs the simulator as a separate process and judges it by its exit code and the JSON it dumps. A
// test writes a timed script to a temporary folder, passes it to RunSim and reads the returned
// dump. Runs that share a data directory and world name hand state on through what the earlier one
// stored there, so the order of the runs matters.
nlohmann::json RunSim(const std::string& args, int& code, std::string& out) {
    const test::ProgramRun run = test::RunProgram(std::string(HM_SIM_PATH) + " " + args);
    code = run.ExitCode;
    out = run.Output;
    // Other output may come before the dump, so parsing starts at the first brace that ends its
    // line.
    const auto start = out.find("{\n");
    // The last argument turns exceptions off: missing or broken JSON gives a discarded value, and
    // the test can still print the output.
    return nlohmann::json::parse(start == std::string::npos ? std::string() : out.substr(start),
                                 nullptr, false);
}

TEST(LifeSim, AScriptedDeathLeavesABackpackThatThePauseWindowsExitSavesWithTheWorld) {
    test::TempFolder folder;
    const std::string world = "--data-dir " + (folder.Path() / "run").string() + " --world Hill";
    const auto dying = folder.Path() / "dying.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the simulator opens it. Damage of 30 is more than the 20 life points the player has.
    std::ofstream(dying) << "at 1.0 damage 30\n"
                            "at 1.5 ui UI/DieWindow/Panel/Frame/RespawnFree\n"
                            "at 2.0 press pause\n"
                            "at 2.1 release pause\n";
    int code = 0;
    std::string out;
    nlohmann::json dump =
        RunSim(world + " --script " + dying.string() + " --seconds 2.5 --dump", code, out);
    ASSERT_EQ(code, 0) << out;
    ASSERT_FALSE(dump.is_discarded()) << out;
    // Guards against a respawn press that found no button.
    EXPECT_EQ(out.find("no widget"), std::string::npos) << out;
    const nlohmann::json& life = dump["playerLife"];
    EXPECT_EQ(life["isDead"], false);
    EXPECT_EQ(life["life"], 20);
    EXPECT_EQ(life["isImmortal"], true);
    EXPECT_EQ(life["paused"], true);
    EXPECT_EQ(dump["timeScale"], 0.0);
    ASSERT_EQ(life["backPacks"].size(), 1u);
    // Copied, not referenced: the next run assigns over dump, and life, which refers into it, must
    // not be used after that.
    const nlohmann::json diedAt = life["backPacks"][0]["position"];

    const auto leaving = folder.Path() / "leaving.txt";
    // The menu press at 1.5 leaves half of the three seconds for the save and the scene change.
    std::ofstream(leaving) << "at 0.5 damage 30\n"
                              "at 0.6 ui UI/DieWindow/Panel/Frame/RespawnFree\n"
                              "at 1.0 press pause\n"
                              "at 1.1 release pause\n"
                              "at 1.5 ui UI/PauseWindow/Panel/Frame/MainMenu\n";
    dump = RunSim(world + " --script " + leaving.string() + " --seconds 3 --dump", code, out);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(dump["scene"], "MainMenu");

    // No script this time, so a backpack in this dump can only have been loaded.
    dump = RunSim(world + " --seconds 1 --dump", code, out);
    ASSERT_EQ(code, 0) << out;
    const nlohmann::json& packs = dump["playerLife"]["backPacks"];
    ASSERT_EQ(packs.size(), 1u) << "the first run never saved; the second left through pause";
    // Below 1800 shows that the backpack's clock has run; above 1790 leaves room for the few
    // seconds played in both runs.
    EXPECT_LT(packs[0]["timeLeft"].get<double>(), 1800.0);
    EXPECT_GT(packs[0]["timeLeft"].get<double>(), 1790.0);
    // Both runs started from the world's first save and died where they started.
    EXPECT_EQ(packs[0]["position"], diedAt);
}

TEST(LifeSim, AScriptedFlightInACreativeWorldCountsDownAndIsStored) {
    test::TempFolder folder;
    const auto flying = folder.Path() / "flying.txt";
    // Take-off at 0.5 in a two-second run gives about 1.5 seconds of flight: one second off near
    // the start and one a second later, from 2:00 to 1:58.
    std::ofstream(flying) << "at 0.5 press fly\n"
                             "at 0.6 release fly\n";
    int code = 0;
    std::string out;
    const nlohmann::json dump = RunSim("--data-dir " + (folder.Path() / "run").string() +
                                           " --world Sky --mode CreativeMode --script " +
                                           flying.string() + " --seconds 2 --dump",
                                       code, out);
    ASSERT_EQ(code, 0) << out;
    ASSERT_FALSE(dump.is_discarded()) << out;
    const nlohmann::json& flight = dump["playerLife"]["flight"];
    EXPECT_EQ(flight["flyMode"], true);
    EXPECT_EQ(flight["timeLeft"], "01:58");
    // The run ends in mid-air, so the stored timer is still marked as running.
    EXPECT_EQ(dump["store"]["FlyData"],
              R"({"IsStopTimer":false,"IsTimeFlyOn":true,"IsUnlimitedFlyOn":false,)"
              R"("RemainingMinutes":1,"RemainingSeconds":58})");
}

} // namespace
} // namespace hm
