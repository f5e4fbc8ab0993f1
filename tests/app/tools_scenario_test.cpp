// The player's tools through the headless runner, as a bug report would drive them: scripts
// of real input and item gifts, read back from the dump and from the saved world file.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/saved_voxels.h"
#include "support/game_harness.h"
#include "support/program_run.h"

namespace hm {
namespace {

class ToolsScenario : public ::testing::Test {
protected:
    // Runs a script of tests/app/scripts on a new flat world of a fixed seed for `seconds`; the
    // dump's tools. (Without --world-seed every run would get a world of its own.)
    nlohmann::json Run(const std::string& script, double seconds, bool save = false) {
        const std::string args =
            std::string(HM_SIM_PATH) + " --data-dir " + Data().string() +
            " --world Range --generator Flat --world-seed 7 --seed 7 --seconds " +
            std::to_string(seconds) + " --script " + HM_SCRIPTS_DIR + "/" + script + " --dump" +
            (save ? " --save" : "");
        std::filesystem::remove_all(Data());
        const test::ProgramRun run = test::RunProgram(args);
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        const std::size_t start = run.Output.find("\n{");
        if (start == std::string::npos) {
            ADD_FAILURE() << run.Output;
            return {};
        }
        output = run.Output;
        return nlohmann::json::parse(run.Output.substr(start + 1))["tools"];
    }
    std::filesystem::path Data() { return folder.DataDir() / "run"; }

    test::GameHarness folder; // only for its temporary folder
    std::string output;
};

TEST_F(ToolsScenario, AnArrowShotIntoAWallSticksAndIsGoneAfterAHundredSeconds) {
    const auto stuck = Run("arrow_into_wall.txt", 6.0);
    ASSERT_EQ(stuck["arrows"].size(), 1u) << stuck.dump();
    EXPECT_TRUE(stuck["arrows"][0]["stuck"]);
    // The wall's face is at z = 2, two cells high above the ground at 20.
    const double z = stuck["arrows"][0]["position"][2];
    const double y = stuck["arrows"][0]["position"][1];
    EXPECT_GT(z, 1.4);
    EXPECT_LT(z, 2.0);
    EXPECT_GT(y, 21.0);

    const auto before = Run("arrow_into_wall.txt", 103.0);
    EXPECT_EQ(before["arrows"].size(), 1u);
    const auto after = Run("arrow_into_wall.txt", 106.0);
    EXPECT_TRUE(after["arrows"].empty()) << after.dump();
}

// The same shot on a touch screen: a finger held on the world draws, lifting it shoots.
TEST_F(ToolsScenario, AFingerHeldOnTheWorldDrawsTheBowAndLiftingItShoots) {
    const auto stuck = Run("arrow_by_touch.txt", 6.0);
    ASSERT_EQ(stuck["arrows"].size(), 1u) << stuck.dump();
    EXPECT_TRUE(stuck["arrows"][0]["stuck"]);
    const double z = stuck["arrows"][0]["position"][2];
    EXPECT_GT(z, 1.4);
    EXPECT_LT(z, 2.0);
    EXPECT_FALSE(stuck["bowDrawn"]);
}

TEST_F(ToolsScenario, TwoTntLeaveTheirCraterInTheSavedWorld) {
    const auto burning = Run("tnt_chain.txt", 8.0);
    ASSERT_EQ(burning["tnt"].size(), 2u) << burning.dump();
    Run("tnt_chain.txt", 14.0, true);

    const test::SavedVoxels saved(Data() / "worlds" / "Survival" / "Range.bytes");
    ASSERT_EQ(saved.Error(), "");
    auto kindAt = [&](int x, int y, int z) { return saved.KindAt({x, y, z}); };

    // The blocks stood at (0, 20, 1) and (0, 20, 2) on ground whose top cell is y = 19.
    const DVec3 centres[] = {{0.5, 20.5, 1.5}, {0.5, 20.5, 2.5}};
    int crater = 0;
    for (int x = -6; x <= 6; ++x)
        for (int y = 13; y < 20; ++y)
            for (int z = -5; z <= 8; ++z) {
                const DVec3 cell(x + 0.5, y + 0.5, z + 0.5);
                const double nearest =
                    std::min(glm::length(cell - centres[0]), glm::length(cell - centres[1]));
                const std::string kind = kindAt(x, y, z);
                if (nearest <= 2.0) {
                    EXPECT_EQ(kind, "") << x << " " << y << " " << z;
                    ++crater;
                } else if (nearest > 4.0) {
                    EXPECT_NE(kind, "") << x << " " << y << " " << z;
                }
            }
    EXPECT_GT(crater, 10);
    EXPECT_EQ(kindAt(0, 20, 1), "");
    EXPECT_EQ(kindAt(0, 20, 2), "");
}

TEST_F(ToolsScenario, AShutDoorStopsThePlayerAndTheDoubleTapOpensItToWalkThrough) {
    const auto shut = Run("door_walk_through.txt", 3.6);
    ASSERT_EQ(shut["doors"].size(), 1u) << shut.dump();
    EXPECT_FALSE(shut["doors"][0]["open"]);
    const double leaf = shut["doors"][0]["position"][2];
    EXPECT_LT(shut["playerPosition"][2].get<double>(), leaf);

    const auto open = Run("door_walk_through.txt", 4.6);
    EXPECT_TRUE(open["doors"][0]["open"]);
    EXPECT_EQ(open["doors"][0]["angle"], 90.0);
    EXPECT_LT(open["playerPosition"][2].get<double>(), leaf) << "still waiting";

    const auto through = Run("door_walk_through.txt", 7.0);
    EXPECT_GT(through["playerPosition"][2].get<double>(), leaf + 1.0);
}

} // namespace
} // namespace hm
