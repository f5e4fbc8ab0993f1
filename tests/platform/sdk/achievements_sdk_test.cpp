// AchievementsSdk: every call is one info line and nothing else, whatever the identifier holds.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdk/achievements_sdk.h"
#include "sdk_test_support.h"

namespace hm {
namespace {

// Achievement calls are made while signed out, and the captured log is compared whole, so an
// extra, missing or reordered info line fails the test.
TEST(AchievementsSdkTest, EachCallLeavesOneReadableInfoLine) {
    test::LogCapture log;
    const AchievementsSdk achievements;
    EXPECT_FALSE(achievements.IsSignedIn());
    achievements.UnlockAchievement("achievement_miner_bronze");
    // The identifier carries a line break and an escape byte. They must come out as the visible
    // text \x0a and \x1b, so that one call cannot spread over two log lines or change a terminal's
    // colours.
    achievements.ReportProgress("achievement_builder_gold\n\x1b[31m", 12.5f);
    achievements.ShowAchievementsUI();
    EXPECT_EQ(log.Of(LogLevel::Info),
              (std::vector<std::string>{
                  "Achievements: unlock \"achievement_miner_bronze\" (no effect: not signed in to "
                  "a store).",
                  "Achievements: progress 12.5 on \"achievement_builder_gold\\x0a\\x1b[31m\" (no "
                  "effect: not signed in to a store).",
                  "Achievements: show the achievements screen (no effect: not signed in to a "
                  "store).",
              }));
    EXPECT_TRUE(log.Of(LogLevel::Warning).empty());
}

} // namespace
} // namespace hm
