// The player's tools in the real hollowmere executable under SDL's offscreen driver: the same
// scripts as the headless runs, behind the menu's play button, read back from the dump and the
// world file the client saves as it quits, with a picture of each.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <gtest/gtest.h>

#include "app/saved_voxels.h"
#include "platform/render/png_file.h"
#include "support/offscreen_client.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

class ToolsClientRun : public ::testing::Test {
protected:
    // Plays a script of tests/app/scripts/client on the flat world of seed 2 at a fixed step;
    // false (with the test skipped) where no GL context can be made.
    bool Play(const std::string& script, double shotAt, double quitAfter) {
        const std::string args =
            "env " + test::OFFSCREEN_CLIENT_ENV + " " + std::string(HM_CLIENT_PATH) +
            " --data-dir " + Data().string() +
            " --world Range --generator Flat --world-seed 2 --fixed-dt 0.0166667" +
            " --visible-distance 3 --width 320 --height 240 --script " + HM_SCRIPTS_DIR +
            "/client/" + script + " --screenshot " + Shot().string() + " --at " +
            std::to_string(shotAt) + " --quit-after " + std::to_string(quitAfter) + " --dump " +
            (folder.Path() / "dump.json").string();
        const test::ProgramRun run = test::RunProgram(args);
        if (run.Output.find("no OpenGL") != std::string::npos ||
            run.Output.find("cannot create") != std::string::npos)
            return false;
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        std::ifstream in(folder.Path() / "dump.json");
        tools = nlohmann::json::parse(in, nullptr, false)["tools"];
        std::string error;
        EXPECT_TRUE(ReadPng(Shot(), error)) << error;
        return true;
    }
    std::filesystem::path Data() { return folder.Path() / "data"; }
    std::filesystem::path Shot() { return folder.Path() / "shot.png"; }

    test::TempFolder folder;
    nlohmann::json tools;
};

TEST_F(ToolsClientRun, AnArrowShotWithTheBowSticksInTheWall) {
    if (!Play("arrow_into_wall.txt", 7.0, 8.0))
        GTEST_SKIP() << "no GL context here";
    ASSERT_EQ(tools["arrows"].size(), 1u) << tools.dump();
    EXPECT_TRUE(tools["arrows"][0]["stuck"]);
    EXPECT_LT(tools["arrows"][0]["position"][2].get<double>(), 2.0);
    EXPECT_GT(tools["arrows"][0]["position"][2].get<double>(), 1.4);
}

TEST_F(ToolsClientRun, TwoTntBlowTheirCraterIntoTheSavedWorld) {
    if (!Play("tnt_chain.txt", 16.0, 16.2))
        GTEST_SKIP() << "no GL context here";
    EXPECT_TRUE(tools["tnt"].empty()) << tools.dump();
    const test::SavedVoxels saved(Data() / "worlds" / "Survival" / "Range.bytes");
    ASSERT_EQ(saved.Error(), "");
    for (const IVec3& cell : {IVec3(0, 20, 1), IVec3(0, 20, 2), IVec3(0, 19, 1), IVec3(0, 18, 2),
                              IVec3(1, 19, 2), IVec3(-1, 19, 1)})
        EXPECT_EQ(saved.KindAt(cell), "") << cell.x << " " << cell.y << " " << cell.z;
    EXPECT_NE(saved.KindAt({0, 19, 9}), "") << "the ground farther off is whole";
}

TEST_F(ToolsClientRun, TheDoubleTapOpensTheDoorThePlayerWalksThrough) {
    if (!Play("door_walk_through.txt", 7.6, 10.0))
        GTEST_SKIP() << "no GL context here";
    ASSERT_EQ(tools["doors"].size(), 1u) << tools.dump();
    EXPECT_TRUE(tools["doors"][0]["open"]);
    EXPECT_GT(tools["playerPosition"][2].get<double>(),
              tools["doors"][0]["position"][2].get<double>() + 1.0);
}

} // namespace
} // namespace hm
