// The headless runner plays a named world: created as the menu creates one (every generator,
// both modes), loaded when it is listed, saved at the end; bad values stop it with code 2.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/store/sqlite_key_value_store.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

using SimRun = test::ProgramRun;

// Runs the headless simulator as a separate program and judges it from outside: by its exit code,
// its output and the files it leaves in a data folder. RunSim puts the program's path before the
// arguments, Events reads back the analytics log and ReadBytes a whole file. Several tests run the
// program more than once on the same folder, since the first run creates a world and the next
// finds it listed. Folders are temporary and belong to one test or one case, so no run sees
// another test's worlds.
SimRun RunSim(const std::string& args) {
    return test::RunProgram(std::string(HM_SIM_PATH) + " " + args);
}

// The event names of the analytics log, in order.
std::vector<std::string> Events(const std::filesystem::path& dataDir) {
    std::vector<std::string> events;
    std::ifstream in(dataDir / "analytics.log");
    for (std::string line; std::getline(in, line);) {
        // The searched text is nine characters long, so the name starts at at + 9 and runs to the
        // next quote. In a line that begins {"event":"player_in_game" it is found at 1 and the
        // name starts at 10. Lines without it are skipped.
        const std::size_t at = line.find("\"event\":\"");
        if (at != std::string::npos)
            events.push_back(line.substr(at + 9, line.find('"', at + 9) - at - 9));
    }
    return events;
}

// Folder is the name of the mode's directory under worlds, which is shorter than the flag's value:
// SurvivalMode saves into Survival.
struct SimCase {
    const char* Generator;
    const char* Mode;
    const char* Folder;
};

class SimWorldTest : public ::testing::TestWithParam<SimCase> {};

// The same command is run twice on one data folder. The first run finds no such world and creates
// it, the second finds it listed and loads it, and the messages and events must show which of the
// two happened.
TEST_P(SimWorldTest, CreatesTheWorldThenLoadsItAsListedAndLeavesItsFile) {
    test::TempFolder data;
    // The single quotes are for the shell: the world's name has a space in it, and the temporary
    // path might.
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
    // The first byte of the file is its format number.
    EXPECT_EQ(in.get(), 14) << "a format-14 world file";
    EXPECT_EQ(Events(data.Path()), (std::vector<std::string>{"player_in_game"}))
        << "as after the creation pop-up";

    // Nothing in the arguments asks for a load; what the first run left in the folder is what
    // makes the difference.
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
    // The log carries on from run to run: the first event is from the creating run and the other
    // two from the loading one, which adds the start event of its mode.
    EXPECT_EQ(Events(data.Path()),
              (std::vector<std::string>{"player_in_game", modeEvent, "player_in_game"}))
        << "as after a world slot's load";
}

// Five generators in two modes, written out in full so that each pair is a test of its own.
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
                             // Gives names such as IslandCreative. They must be unique and made of
                             // letters, digits or underscores, or GoogleTest rejects them.
                             return std::string(info.param.Generator) + info.param.Folder;
                         });

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A listed world is played only with the generator and seed it was made with: without a sound
// metadata record it is not opened at all, and nothing of it changes.
TEST(SimWorldMetaDataTest, AListedWorldWithoutASoundRecordIsNotOpened) {
    const struct {
        const char* Name;
        const char* Text; // null: the record is deleted
    } cases[] = {
        {"cut short", R"({"SaveTime":)"},
        {"another shape", R"({"Name":"K"})"},
        {"a number", "12"},
        {"null", "null"},
        {"generator 99", R"({"SaveTime":"x","Mode":0,"Seed":1,"WorldType":99})"},
        {"generator -1", R"({"SaveTime":"x","Mode":0,"Seed":1,"WorldType":-1})"},
        {"missing", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempFolder data;
        const std::string args =
            "--data-dir '" + data.Path().string() + "' --world K --seconds 1 --save";
        // Each case first makes a proper world, so that the record spoilt below is the only thing
        // wrong with it.
        ASSERT_EQ(RunSim(args).ExitCode, 0);
        const std::filesystem::path file = data.Path() / "worlds" / "Survival" / "K.bytes";
        const std::filesystem::path storeFile = data.Path() / "store.db";
        {
            // The inner block closes this handle on the database before the simulator opens the
            // same file.
            auto store = SqliteKeyValueStore::Open(storeFile);
            if (c.Text)
                store->SetString("MetaDataSurvivalK", c.Text);
            else
                store->DeleteKey("MetaDataSurvivalK");
        }
        // Taken after the record is spoilt and before the refused run, so any difference later is
        // that run's doing, even though it is given --save.
        const std::string before = ReadBytes(file);

        const SimRun refused = RunSim(args);

        // Code 1 is a world that is refused; bad flags end with code 2.
        EXPECT_EQ(refused.ExitCode, 1) << refused.Output;
        EXPECT_NE(refused.Output.find("the listed world 'K' (SurvivalMode) is not opened"),
                  std::string::npos)
            << refused.Output;
        EXPECT_EQ(refused.Output.find("playing"), std::string::npos) << refused.Output;
        EXPECT_TRUE(ReadBytes(file) == before) << "the world file changed";
        auto store = SqliteKeyValueStore::Open(storeFile);
        if (c.Text) {
            // The damaged text stays under its own key and a copy is kept beside it, so a refusal
            // neither repairs nor loses anything.
            EXPECT_EQ(store->GetString("MetaDataSurvivalK"), c.Text);
            EXPECT_EQ(store->GetString("MetaDataSurvivalK.corrupt"), c.Text);
        } else {
            // A deleted record must not be made up again with guessed values, as the generator and
            // seed would no longer match the world file.
            EXPECT_FALSE(store->HasKey("MetaDataSurvivalK"));
        }
    }
}

// The same flags, script and files give the same run: the same dump and the same saved bytes,
// and a player standing still after a load stays where the save left them.
TEST(SimWorldReproducibleTest, TheSameWalkGivesTheSameSaveAndTheSameDump) {
    test::TempFolder data;
    const std::filesystem::path base = data.Path() / "base";
    // Creates the world once; every later run starts from a copy of this folder and so from the
    // same bytes.
    ASSERT_EQ(RunSim("--data-dir '" + base.string() + "' --world W --seconds 2 --save").ExitCode,
              0);
    const std::filesystem::path walk = data.Path() / "walk.txt";
    // Walks forward from 0.5 s, turns at 6, jumps at 9 and lets go of the axes at 14, which leaves
    // one second of the 15 to come to rest. The temporary stream is closed at the end of the
    // statement, so the script is complete before the simulator reads it.
    std::ofstream(walk) << "at 0.5 axes 0 1\nat 0.5 press run\nat 6 look 300 0\n"
                           "at 9 press jump\nat 9.1 release jump\nat 14 axes 0 0\n";
    std::vector<std::string> saves;
    std::vector<std::string> dumps;
    for (int run = 0; run < 3; ++run) {
        const std::filesystem::path dir = data.Path() / ("run" + std::to_string(run));
        // Each run saves into its own copy; in a shared folder the second run would start where
        // the first one ended.
        std::filesystem::copy(base, dir, std::filesystem::copy_options::recursive);
        // Only the dump on stdout: the messages on stderr name the run's own folder.
        const SimRun played =
            test::RunProgram("{ " + std::string(HM_SIM_PATH) + " --data-dir '" + dir.string() +
                             "' --world W --script '" + walk.string() +
                             "' --seconds 15 --save --dump 2>/dev/null; }");
        ASSERT_EQ(played.ExitCode, 0) << played.Output;
        saves.push_back(ReadBytes(dir / "worlds" / "Survival" / "W.bytes"));
        dumps.push_back(played.Output);
    }
    for (int run = 1; run < 3; ++run) {
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary files when they
        // differ.
        EXPECT_TRUE(saves[run] == saves[0]) << "run " << run << " saved other bytes";
        EXPECT_EQ(dumps[run], dumps[0]) << "run " << run;
    }
    const auto pose = nlohmann::json::parse(dumps[0])["playerPose"];
    // The height below means something only once the ground is there to stand on.
    EXPECT_FALSE(pose["isWaitingForTerrain"].get<bool>());
    EXPECT_GT(pose["position"][1].get<double>(), 0.0) << "fell through the world";

    // Standing still after a load keeps the height the save left.
    const std::filesystem::path still = data.Path() / "still";
    // A fresh copy of the base world, untouched by the walks.
    std::filesystem::copy(base, still, std::filesystem::copy_options::recursive);
    // Returns the player's height after the given time. It runs without --save, so one call does
    // not ask for the world to be written before the other reads it.
    auto standAt = [&](const std::filesystem::path& dir, const char* seconds) {
        const SimRun run =
            test::RunProgram("{ " + std::string(HM_SIM_PATH) + " --data-dir '" + dir.string() +
                             "' --world W --seconds " + seconds + " --dump 2>/dev/null; }");
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        return nlohmann::json::parse(run.Output)["playerPose"]["position"][1].get<double>();
    };
    // The language does not say which of the two calls runs first, so neither may depend on the
    // other. A player who sinks or drops after loading would be lower after ten seconds than after
    // a tenth of one.
    EXPECT_DOUBLE_EQ(standAt(still, "0.1"), standAt(still, "10"));
}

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
    // The path is worked out from this source file, so the test needs the source tree in place
    // when it runs: two folders up, then docs.
    const std::filesystem::path docs =
        std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "docs" / "sim.md";
    std::ifstream in(docs);
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t section = page.find("## The menu from a script");
    ASSERT_NE(section, std::string::npos);
    // Looks for a fence with no language name after it. The match is four characters long with its
    // line break, so the script starts at open + 4 and ends where the next fence begins. Adding a
    // language to the opening fence in the page would make this find the closing one instead.
    const std::size_t open = page.find("```\n", section);
    const std::size_t close = page.find("```", open + 4);
    ASSERT_NE(close, std::string::npos);
    test::TempFolder data;
    const std::filesystem::path script = data.Path() / "menu.txt";
    std::ofstream(script) << page.substr(open + 4, close - open - 4);

    const SimRun run = RunSim("--data-dir '" + data.Path().string() + "' --script '" +
                              script.string() + "' --seconds 9 --dump");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // The run has to end inside the world, not in the menu; the script does the choosing, as no
    // --world is passed.
    EXPECT_NE(run.Output.find("\"scene\": \"World\""), std::string::npos) << run.Output;
    // These messages would mean that a step of the script no longer fits the menu's widgets, even
    // if the run went on to its end.
    EXPECT_EQ(run.Output.find("no widget"), std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.find("no field or choice"), std::string::npos) << run.Output;
    const std::filesystem::path folder = data.Path() / "worlds" / "Survival";
    // Renaming must move the world file: the new name exists and the old one is gone.
    EXPECT_TRUE(std::filesystem::exists(folder / "Home isle.bytes"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Isle.bytes"));
    // One run gives both halves: choosing the island generator and entering the new world, then
    // loading it from its slot under the new name.
    EXPECT_EQ(Events(data.Path()),
              (std::vector<std::string>{"player_set_island_generation", "player_in_game",
                                        "player_start_survival", "player_in_game"}));
}

} // namespace
} // namespace hm
