// The headless runner driven by a script as a player would drive the menu: the consent panel
// accepted, the first-run panel closed, the language changed, then the world entered; the dump
// shows what was stored and what acts.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

nlohmann::json RunSim(const std::string& args, int& code, std::string& out) {
    const test::ProgramRun run = test::RunProgram(std::string(HM_SIM_PATH) + " " + args);
    code = run.ExitCode;
    out = run.Output;
    const auto start = out.find("{\n");
    return nlohmann::json::parse(start == std::string::npos ? std::string() : out.substr(start),
                                 nullptr, false);
}

TEST(SettingsSim, AScriptAnswersTheMenuPanelsChangesTheLanguageAndTheDumpShowsIt) {
    test::TempFolder folder;
    const auto script = folder.Path() / "menu.txt";
    std::ofstream(script) << "at 0.2 ui GdprAccept\n"
                             "at 0.3 ui PrivacyOk\n"
                             "at 0.4 ui LanguageButton\n"
                             "at 0.5 ui \"Language fr\"\n"
                             "at 0.6 ui LanguageClose\n"
                             "at 0.7 scene World\n"
                             "at 1.5 quit\n";
    const std::string data = "--data-dir " + (folder.Path() / "run").string();
    int code = 0;
    std::string out;
    nlohmann::json dump = RunSim(
        data + " --scene MainMenu --script " + script.string() + " --seconds 3 --dump", code, out);
    ASSERT_EQ(code, 0) << out;
    ASSERT_FALSE(dump.is_discarded()) << out;
    EXPECT_EQ(out.find("no widget"), std::string::npos) << out;
    EXPECT_EQ(dump["scene"], "World");
    EXPECT_EQ(dump["store"]["GDRP"], 1);
    EXPECT_EQ(dump["store"]["HasPlayed"], 1);
    EXPECT_EQ(dump["store"]["SettingsData"],
              R"({"IsSoundMute":false,"IsFarHight":false,"IsShadowsOn":false,"DrawRange":4.0,)"
              R"("IsMusicMute":false,"Sensitivity":4.0,"VisualChunkCount":4,"DrawType":0,)"
              R"("SensitivityType":1})");
    EXPECT_EQ(dump["registries"]["GameInstaller"]["SettingsChangerLink"], "Settings");
    const nlohmann::json& settings = dump["settings"];
    EXPECT_EQ(settings["language"], "fr");
    EXPECT_EQ(settings["visibleDistance"], 4);
    EXPECT_EQ(settings["fogDistance"], 65.0);
    EXPECT_EQ(settings["soundMuted"], false);
    EXPECT_EQ(settings["lookSensitivity"]["x"], 4.0);

    // The next start remembers the language and asks nothing again.
    dump = RunSim(data + " --scene MainMenu --frames 5 --dump", code, out);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(dump["settings"]["language"], "fr");
    EXPECT_EQ(dump["settings"]["visibleDistance"], nullptr);
}

} // namespace
} // namespace hm
