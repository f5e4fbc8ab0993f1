// The inventory window's hold and flying picture through the headless runner: one script of
// finger input, read back from the dump at three moments.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include <gtest/gtest.h>

#include "support/game_harness.h"
#include "support/program_run.h"

namespace hm {
namespace {

// Each Run starts a new process from an empty folder with the same seeds and script, so results
// for different lengths can be read as moments of one and the same play-through.
class SlotGesturesScenario : public ::testing::Test {
protected:
    // The dump's inventory section after `seconds` of the script on a new flat world.
    nlohmann::json Run(double seconds) {
        const std::filesystem::path data = folder.DataDir() / "run";
        // A test calls Run several times with the same world name, so whatever the previous call
        // left must go first, or the world would not be new.
        std::filesystem::remove_all(data);
        const std::string args = std::string(HM_SIM_PATH) + " --data-dir " + data.string() +
                                 " --world Bag --generator Flat --world-seed 7 --seed 7" +
                                 " --seconds " + std::to_string(seconds) + " --script " +
                                 HM_SCRIPTS_DIR + "/split_and_fly.txt --dump";
        const test::ProgramRun run = test::RunProgram(args);
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        // Log lines may come before the dump. The JSON is taken to start at the first brace that
        // opens a line, and start + 1 below steps over the newline in front of it.
        const std::size_t start = run.Output.find("\n{");
        if (start == std::string::npos) {
            ADD_FAILURE() << run.Output;
            // The empty braces make a null JSON value, which the is_object check in the test turns
            // into a failure.
            return {};
        }
        return nlohmann::json::parse(run.Output.substr(start + 1))["inventory"];
    }

    test::GameHarness folder; // only for its temporary folder
};

TEST_F(SlotGesturesScenario, AHeldStacksCountedPortionMovesAndItsPictureFlies) {
    // At 3.0 seconds the finger is still down: the splitter counts through the stack of 10, and
    // nothing has been fixed as the portion yet.
    const nlohmann::json counting = Run(3.0);
    ASSERT_TRUE(counting.is_object());
    ASSERT_TRUE(counting["splitter"].is_object()) << counting.dump();
    EXPECT_TRUE(counting["splitter"]["counting"]);
    EXPECT_EQ(counting["splitter"]["of"], 10);
    // Comparing against parsed JSON rather than text makes key order and spacing irrelevant.
    EXPECT_EQ(counting["picked"], nlohmann::json::parse(R"({"group":"quick","slot":0})"));
    EXPECT_EQ(counting["pickedPortion"], 0) << "the portion is set when the finger lifts";

    // By 3.7 seconds the count has stopped at 4 and has become the picked portion.
    const nlohmann::json held = Run(3.7);
    EXPECT_EQ(held["splitter"], nlohmann::json::parse(R"({"count":4,"of":10,"counting":false})"));
    EXPECT_EQ(held["pickedPortion"], 4);

    const nlohmann::json flying = Run(4.15);
    // The four stones are already in the backpack while their picture is still on its way, so the
    // move does not wait for the animation.
    EXPECT_EQ(flying["backpack"],
              nlohmann::json::parse(R"([{"slot":0,"item":"Stone","quantity":4}])"));
    EXPECT_TRUE(flying["picked"].is_null());
    EXPECT_TRUE(flying["splitter"].is_null());
    // The size is asserted before the first icon is read, because indexing an empty array would
    // not be valid.
    ASSERT_EQ(flying["flyingIcons"].size(), 1u) << flying.dump();
    const nlohmann::json& icon = flying["flyingIcons"][0];
    EXPECT_EQ(icon["position"][0], 180) << "straight up from the quick slot";
    // Both vertical bounds and both progress bounds are strict, so the moment must fall inside the
    // flight and not on either end. A change of the flight's duration or of the script's timing
    // can move 4.15 seconds out of it.
    EXPECT_GT(icon["position"][1].get<int>(), 104);
    EXPECT_LT(icon["position"][1].get<int>(), 616);
    EXPECT_GT(icon["progress"].get<double>(), 0.0);
    EXPECT_LT(icon["progress"].get<double>(), 1.0);

    EXPECT_TRUE(Run(4.5)["flyingIcons"].empty()) << "landed and hidden";
}

} // namespace
} // namespace hm
