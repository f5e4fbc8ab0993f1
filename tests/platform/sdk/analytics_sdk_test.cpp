// AnalyticsSdk: the exact event lines, escaping, appending, an unusable log, the threaded check.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/sdk/analytics_sdk.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::TempFolder;

// Checks the analytics SDK through what it leaves outside itself: the lines in its log file, the
// messages in the engine log and the answers given to dependency callbacks. Tests set a shared
// clock, log events and read the file back, comparing whole lines or parsing them as JSON. The
// dependency tests instead wait for a worker thread, either by an explicit call or by destroying
// the SDK.
std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The folder and clock belong to the fixture, so they outlive the SDK objects that the tests
// create as locals.
class AnalyticsSdkTest : public ::testing::Test {
protected:
    TempFolder folder;
    Clock clock;
    LogCapture log;
};

// The last argument of FromParts is the offset in minutes: 07:44 at 180 becomes 04:44 UTC. The one
// before counts 100 ns ticks, so 1,239,999 is 123.9999 ms and must print as .123; rounding would
// give .124.
TEST_F(AnalyticsSdkTest, WritesOneFlushedLinePerEventWithTheUtcMillisecond) {
    AnalyticsSdk sdk(folder.Path(), clock);
    // Local time three hours ahead of UTC; the sub-millisecond ticks must be cut, not rounded.
    clock.SetNow(DateTime::FromParts(2026, 12, 23, 7, 44, 17, 1'239'999, 180));
    sdk.LogEvent("player_in_menu");
    // Just past midnight local is still the old year in UTC.
    clock.SetNow(DateTime::FromParts(2027, 1, 1, 1, 0, 0, 0, 120));
    sdk.LogEvent("player_in_game");

    // Read while the SDK still holds the file open: each line is on disk already.
    EXPECT_EQ(ReadLines(sdk.LogPath()),
              (std::vector<std::string>{
                  R"({"time":"2026-12-23T04:44:17.123Z","event":"player_in_menu"})",
                  R"({"time":"2026-12-31T23:00:00.000Z","event":"player_in_game"})"}));
    EXPECT_EQ(sdk.LogPath(), folder.Path() / "analytics.log");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnalyticsSdkTest, OddNamesStayOneValidJsonLineEach) {
    struct Case {
        std::string name;
        std::string readBack;
    };
    // The UTF-8 bytes of U+FFFD, the character that stands in for input that is not valid UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    // Built from pieces because a zero byte would end a plain literal early, and "\x07" written
    // directly before "del" would take the d and e as further hex digits.
    const std::string controls = std::string("nul") + '\0' + "bell" + '\x07' + "del" + '\x7F';
    // Malformed bytes are replaced, not dropped. A lone or cut-off byte gives one replacement,
    // while the two overlong bytes give two and the three surrogate bytes give three.
    const std::vector<Case> cases = {
        {"", ""},
        {"say \"hi\"", "say \"hi\""},
        {"back\\slash", "back\\slash"},
        {"two\nlines\r\tand tab", "two\nlines\r\tand tab"},
        {controls, controls},
        {"caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x8E\xAE", "caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x8E\xAE"},
        {"bad\xFF", "bad" + replacement},
        {"cut\xC3", "cut" + replacement},
        {"overlong\xC0\xAF", "overlong" + replacement + replacement},
        {"surrogate\xED\xA0\x80", "surrogate" + replacement + replacement + replacement},
    };
    AnalyticsSdk sdk(folder.Path(), clock);
    for (const Case& c : cases)
        sdk.LogEvent(c.name);

    const std::vector<std::string> lines = ReadLines(sdk.LogPath());
    // Fails if a raw line break got into the file, since that name would then fill several lines.
    // It also keeps the indexing below in range.
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const nlohmann::json parsed = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(parsed.at("event").get<std::string>(), cases[i].readBack);
        EXPECT_EQ(parsed.size(), 2u);
    }
}

TEST_F(AnalyticsSdkTest, AppendsToTheLogOfAnEarlierSession) {
    const std::string earlier = R"({"time":"2026-01-01T00:00:00.000Z","event":"player_in_menu"})";
    // The temporary stream closes at the end of this statement, so the earlier line is on disk
    // before the SDK opens the file.
    std::ofstream(folder.Path() / "analytics.log") << earlier << '\n';
    clock.SetNow(DateTime::FromParts(2026, 1, 2, 0, 0, 0));
    {
        AnalyticsSdk sdk(folder.Path(), clock);
        sdk.LogEvent("player_in_game");
    }
    EXPECT_EQ(ReadLines(folder.Path() / "analytics.log"),
              (std::vector<std::string>{
                  earlier, R"({"time":"2026-01-02T00:00:00.000Z","event":"player_in_game"})"}));
}

TEST_F(AnalyticsSdkTest, MissingFolderIsMade) {
    AnalyticsSdk sdk(folder.Path() / "not" / "yet", clock);
    sdk.LogEvent("player_in_menu");
    EXPECT_EQ(ReadLines(sdk.LogPath()).size(), 1u);
}

// Both ways to block the log are made with ordinary files and folders: a plain file where a parent
// folder is needed, and a folder that already has the log's name.
TEST_F(AnalyticsSdkTest, UnopenableLogWarnsOnceAndDropsEvents) {
    struct Case {
        const char* name;
        fs::path logFolder;
    };
    std::ofstream(folder.Path() / "plain-file") << "x";
    fs::create_directories(folder.Path() / "taken" / "analytics.log");
    const std::vector<Case> cases = {
        {"FolderBelowAFile", folder.Path() / "plain-file" / "data"},
        {"LogNameIsAFolder", folder.Path() / "taken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rows share one capture, so the first row's warning must not count towards the
        // second.
        log.Clear();
        AnalyticsSdk sdk(c.logFolder, clock);
        for (int i = 0; i < 3; ++i)
            sdk.LogEvent("player_in_menu");

        const std::vector<std::string> warnings = log.Of(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(sdk.LogPath().string()), std::string::npos) << warnings[0];
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(AnalyticsSdkTest, DependencyCheckAnswersFromAnotherThread) {
    AnalyticsSdk sdk(folder.Path(), clock);
    std::thread::id answeredOn;
    // Starts as a value the check should not give, so a callback that never ran cannot pass for a
    // good answer.
    DependencyStatus answer = DependencyStatus::Failed;
    sdk.CheckDependencies([&](DependencyStatus status) {
        answeredOn = std::this_thread::get_id();
        answer = status;
    });
    // The callback writes to locals of this test from another thread; waiting here lets them be
    // read without a lock.
    sdk.WaitForDependencyChecks();

    EXPECT_EQ(answer, DependencyStatus::Available);
    // A default thread id stands for no thread, so this proves the callback ran at all.
    EXPECT_NE(answeredOn, std::thread::id());
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

// The 20 ms sleep keeps the check busy while the block ends, so the SDK's destructor has to wait
// for the answer. The two result variables live outside the block because the callback writes to
// them during that wait.
TEST_F(AnalyticsSdkTest, ForcedSlowAnswerIsDeliveredBeforeTheSdkIsGone) {
    bool answered = false;
    DependencyStatus answer = DependencyStatus::Available;
    {
        AnalyticsSdk sdk(folder.Path(), clock);
        sdk.SetDependencyCheckHook([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return DependencyStatus::Missing;
        });
        sdk.CheckDependencies([&](DependencyStatus status) {
            answer = status;
            answered = true;
        });
    }
    EXPECT_TRUE(answered);
    EXPECT_EQ(answer, DependencyStatus::Missing);
}

// The default app is made on first request and the same object is returned afterwards. Only "loud"
// may reach the log: a single info line shows that neither the earlier event nor the level change
// was echoed.
TEST_F(AnalyticsSdkTest, DebugLevelEchoesEventsToTheEngineLog) {
    AnalyticsSdk sdk(folder.Path(), clock);
    EXPECT_FALSE(sdk.HasDefaultApp());
    const AnalyticsApp& app = sdk.DefaultApp();
    EXPECT_EQ(&sdk.DefaultApp(), &app);
    EXPECT_TRUE(sdk.HasDefaultApp());

    sdk.LogEvent("quiet");
    sdk.SetLogLevel(AnalyticsLogLevel::Debug);
    sdk.LogEvent("loud");
    const std::vector<std::string> info = log.Of(LogLevel::Info);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NE(info[0].find("loud"), std::string::npos);
}

} // namespace
} // namespace hm
