// The progress records a first world start makes through their owners, with their exact first
// texts; records already stored are read, not replaced, and a spoilt one is kept aside.
#include <gtest/gtest.h>

#include "core/game_save.h"
#include "world_harness.h"

namespace hm {
namespace {

using test::EnterWorld;
using test::GameHarness;
using test::WorldChoice;

// Starts a world in a harness game and compares the text that lands in the key-value store under
// FlyData and AchievmentData with the two constants below. One test enters the world with nothing
// stored there, the other plants both records before EnterWorld so that the start finds them. Both
// step two frames before they look. Whole strings are compared, so the order of the members and
// the form of the numbers (0.0, not 0) count as well as the values.
constexpr std::string_view FIRST_FLY =
    R"({"IsStopTimer":true,"IsTimeFlyOn":true,"IsUnlimitedFlyOn":false,"RemainingMinutes":2,"RemainingSeconds":0})";
constexpr std::string_view FIRST_ACHIEVMENTS =
    R"({"MinerXP":0.0,"ZombieHunterXP":0.0,"BuilderXP":0.0,"RealPlayerXP":0.0})";

TEST(FirstStartRecordsTest, AFirstWorldStartWritesFlightAndAchievementRecordsAsTheyStart) {
    GameHarness game;
    KeyValueStore& store = game.GetEngine().Store();
    game.LoadScene("MainMenu");
    game.Step();
    EXPECT_FALSE(store.HasKey("FlyData")) << "the menu owns neither";
    EnterWorld(game, WorldChoice{});
    game.Step(2);
    EXPECT_EQ(store.GetString("FlyData"), FIRST_FLY);
    EXPECT_EQ(store.GetString("AchievmentData"), FIRST_ACHIEVMENTS);
    ASSERT_TRUE(GameSave::FlyData);
    EXPECT_EQ(GameSave::FlyData->RemainingMinutes, 2);
}

TEST(FirstStartRecordsTest, StoredRecordsAreReadAndASpoiltOneIsKeptAsideBeforeItIsMadeAgain) {
    GameHarness game;
    KeyValueStore& store = game.GetEngine().Store();
    // Seventeen seconds left differs from the first text's two minutes, so a record that was
    // replaced instead of read cannot pass for this one.
    const std::string spent =
        R"({"IsStopTimer":false,"IsTimeFlyOn":true,"IsUnlimitedFlyOn":false,"RemainingMinutes":0,"RemainingSeconds":17})";
    store.SetString("FlyData", spent);
    // The object is never closed, so it cannot be parsed; the same broken text must turn up
    // unchanged under the .corrupt key.
    store.SetString("AchievmentData", "{\"MinerXP\":");
    EnterWorld(game, WorldChoice{});
    game.Step(2);
    EXPECT_EQ(store.GetString("FlyData"), spent);
    ASSERT_TRUE(GameSave::FlyData);
    EXPECT_EQ(GameSave::FlyData->RemainingSeconds, 17);
    EXPECT_EQ(store.GetString("AchievmentData"), FIRST_ACHIEVMENTS);
    EXPECT_EQ(store.GetString("AchievmentData.corrupt"), "{\"MinerXP\":");
}

} // namespace
} // namespace hm
