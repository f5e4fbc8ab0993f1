// The headless runner plays a named world: created as the menu creates one (every generator,
// both modes), loaded when it is listed, saved at the end; bad values stop it with code 2.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

using SimRun = test::ProgramRun;

SimRun RunSim(const std::string& args) {
    return test::RunProgram(std::string(HM_SIM_PATH) + " " + args);
}

// The event names of the analytics log, in order.
std::vector<std::string> Events(const std::filesystem::path& dataDir) {
    std::vector<std::string> events;
    std::ifstream in(dataDir / "analytics.log");
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find("\"event\":\"");
        if (at != std::string::npos)
            events.push_back(line.substr(at + 9, line.find('"', at + 9) - at - 9));
    }
    return events;
}

struct SimCase {
    const char* Generator;
    const char* Mode;
    const char* Folder;
};

class SimWorldTest : public ::testing::TestWithParam<SimCase> {};

TEST_P(SimWorldTest, CreatesTheWorldThenLoadsItAsListedAndLeavesItsFile) {
    test::TempFolder data;
    const std::string args = "--data-dir '" + data.Path().string() +
                             "' --world 'Far Hills' --generator " + GetParam().Generator +
                             " --mode " + GetParam().Mode + " --seconds 5 --save";
    const std::filesystem::path file =
        data.Path() / "worlds" / GetParam().Folder / "Far Hills.bytes";

    const SimRun created = RunSim(args);
    ASSERT_EQ(created.ExitCode, 0) << created.Output;
    EXPECT_NE(created.Output.find("playing the new world 'Far Hills' (" +
                                  std::string(GetParam().Generator)),
              std::string::npos)
        << created.Output;
    ASSERT_TRUE(std::filesystem::exists(file)) << created.Output;
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(in.get(), 14) << "a format-14 world file";
    EXPECT_EQ(Events(data.Path()), (std::vector<std::string>{"player_in_game"}))
        << "as after the creation pop-up";

    const SimRun loaded = RunSim(args);
    ASSERT_EQ(loaded.ExitCode, 0) << loaded.Output;
    EXPECT_NE(loaded.Output.find("playing the listed world 'Far Hills' (" +
                                 std::string(GetParam().Generator)),
              std::string::npos)
        << loaded.Output;
    EXPECT_TRUE(std::filesystem::exists(file));
    const std::string modeEvent = std::string(GetParam().Mode) == "CreativeMode"
                                      ? "player_start_creative"
                                      : "player_start_survival";
    EXPECT_EQ(Events(data.Path()),
              (std::vector<std::string>{"player_in_game", modeEvent, "player_in_game"}))
        << "as after a world slot's load";
}

INSTANTIATE_TEST_SUITE_P(EveryGeneratorAndMode, SimWorldTest,
                         ::testing::Values(SimCase{"Standart", "SurvivalMode", "Survival"},
                                           SimCase{"Island", "SurvivalMode", "Survival"},
                                           SimCase{"Flat", "SurvivalMode", "Survival"},
                                           SimCase{"Winter", "SurvivalMode", "Survival"},
                                           SimCase{"Mountains", "SurvivalMode", "Survival"},
                                           SimCase{"Standart", "CreativeMode", "Creative"},
                                           SimCase{"Island", "CreativeMode", "Creative"},
                                           SimCase{"Flat", "CreativeMode", "Creative"},
                                           SimCase{"Winter", "CreativeMode", "Creative"},
                                           SimCase{"Mountains", "CreativeMode", "Creative"}),
                         [](const auto& info) {
                             return std::string(info.param.Generator) + info.param.Folder;
                         });

TEST(SimWorldFlagsTest, BadValuesStopTheRunWithAMessageAndCodeTwo) {
    const struct {
        const char* Args;
        const char* Message;
    } cases[] = {
        {"--world W --generator Jungle",
         "--generator takes Standart, Island, Flat, Winter or Mountains, not 'Jungle'"},
        {"--world W --mode Survival", "--mode takes SurvivalMode or CreativeMode, not 'Survival'"},
        {"--world ''", "--world needs a world name"},
        {"--save", "need --world NAME"},
        {"--world W --scene MainMenu", "--world plays in the World scene"},
        {"--world", "flag --world needs a value"},
    };
    for (const auto& c : cases) {
        const SimRun run = RunSim(c.Args);
        EXPECT_EQ(run.ExitCode, 2) << c.Args << "\n" << run.Output;
        EXPECT_NE(run.Output.find(c.Message), std::string::npos) << c.Args << "\n" << run.Output;
    }
}

// The menu script of docs/sim.md, run as it stands: it creates an island world from the menu,
// renames it and loads it under the new name.
TEST(SimMenuScriptTest, TheDocumentedMenuScriptCreatesRenamesAndLoadsAWorld) {
    const std::filesystem::path docs =
        std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "docs" / "sim.md";
    std::ifstream in(docs);
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t section = page.find("## The menu from a script");
    ASSERT_NE(section, std::string::npos);
    const std::size_t open = page.find("```\n", section);
    const std::size_t close = page.find("```", open + 4);
    ASSERT_NE(close, std::string::npos);
    test::TempFolder data;
    const std::filesystem::path script = data.Path() / "menu.txt";
    std::ofstream(script) << page.substr(open + 4, close - open - 4);

    const SimRun run = RunSim("--data-dir '" + data.Path().string() + "' --script '" +
                              script.string() + "' --seconds 9 --dump");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("\"scene\": \"World\""), std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.find("no widget"), std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.find("no field or choice"), std::string::npos) << run.Output;
    const std::filesystem::path folder = data.Path() / "worlds" / "Survival";
    EXPECT_TRUE(std::filesystem::exists(folder / "Home isle.bytes"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Isle.bytes"));
    EXPECT_EQ(Events(data.Path()),
              (std::vector<std::string>{"player_set_island_generation", "player_in_game",
                                        "player_start_survival", "player_in_game"}));
}

} // namespace
} // namespace hm
