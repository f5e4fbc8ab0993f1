// Timed flight through the real world scene: the allowance record and its exact text, the
// countdown that runs only in the air and lands the player at 0:00, the offer pop-up and the
// video reward that sets the time back to 2:00.
#include <string>

#include "core/game_save.h"
#include "platform/engine/engine.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/store/key_value_store.h"
#include "platform/voxel/controllers/player_controller.h"
#include "player/change_player_controller.h"
#include "player/fly_activator.h"
#include "player/fly_handler.h"
#include "player/life_fixture.h"
#include "ui/hud/mobile_controller.h"
#include "ui/ui_observer.h"

namespace hm {
namespace {

using test::WorldChoice;

// Flies through the real scene with simulated input and checks two views of the time left: the
// handler's padded text and the exact string in the key-value store. A test seeds the store if
// needed, enters a world, taps the fly button, steps the clock and compares. Seeding has to come
// before entering, because the world start is where the record is taken up or created. FRESH is
// what a first start writes: two minutes, timer stopped.
constexpr std::string_view FRESH =
    R"({"IsStopTimer":true,"IsTimeFlyOn":true,"IsUnlimitedFlyOn":false,"RemainingMinutes":2,"RemainingSeconds":0})";

// The whole string is compared, so key order and the lack of spaces matter. Numbers are not
// padded: 2 minutes and 0 seconds give 2 and 0 here, while TimeLeftText gives "02:00".
std::string Record(bool isStop, bool isOn, int minutes, int seconds) {
    auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
    return R"({"IsStopTimer":)" + flag(isStop) + R"(,"IsTimeFlyOn":)" + flag(isOn) +
           R"(,"IsUnlimitedFlyOn":false,"RemainingMinutes":)" + std::to_string(minutes) +
           R"(,"RemainingSeconds":)" + std::to_string(seconds) + "}";
}

class FlightTest : public test::LifeFixture {
protected:
    void EnterCreative(std::string_view storedRecord = {}) {
        // An empty argument leaves the store untouched, which is how a test gets the first-start
        // path.
        if (!storedRecord.empty())
            game.GetEngine().Store().SetString(GameSave::SAVE_LOAD_FLY_KEY,
                                               std::string(storedRecord));
        WorldChoice choice;
        choice.Mode = GameMode::CreativeMode;
        Enter(choice);
    }
    // Down and up each get a frame of their own, so a later call counts as a new press. A tap
    // therefore costs two frames of flight time.
    void TapFly() {
        game.Press(InputButton::Fly);
        game.Step();
        game.Release(InputButton::Fly);
        game.Step();
    }
    std::string Stored() { return game.GetEngine().Store().GetString(GameSave::SAVE_LOAD_FLY_KEY); }
    bool IsFlying() { return Find<ChangePlayerController>().GetController()->IsFlying(); }
    // The HUD's fly button, which also shows the time left.
    GameObject* FlyButton() { return game.ActiveScene().Find(MobileController::FLY_BUTTON); }
    bool IsLabelShown() {
        const Transform* label = FlyButton()->GetTransform().Find("Time");
        return label != nullptr && label->GetGameObject().ActiveSelf();
    }
};

TEST_F(FlightTest, AFirstStartGetsTwoMinutesThatCountDownOnlyInTheAir) {
    EnterCreative();
    EXPECT_EQ(Stored(), FRESH);
    ASSERT_TRUE(FlyButton()->ActiveSelf());
    EXPECT_FALSE(IsLabelShown());

    TapFly();
    EXPECT_TRUE(IsFlying());
    EXPECT_TRUE(Find<FlyHandler>().IsFlyMode());
    EXPECT_TRUE(IsLabelShown());
    // Just short of three seconds: the two frames of the next tap must not pass 1:57.
    game.StepSeconds(2.9);
    EXPECT_EQ(Find<FlyHandler>().TimeLeftText(), "01:57");
    EXPECT_EQ(Stored(), Record(false, true, 1, 57)) << "saved on every second";

    TapFly();
    EXPECT_FALSE(IsFlying());
    EXPECT_FALSE(IsLabelShown());
    EXPECT_EQ(Stored(), Record(true, true, 1, 57));
    // A countdown still running would have reached about 01:54 by now.
    game.StepSeconds(3.0);
    EXPECT_EQ(Find<FlyHandler>().TimeLeftText(), "01:57") << "paused on the ground";
}

TEST_F(FlightTest, TheCountdownLandsThePlayerAtZeroAndTheNextPressOffersAVideo) {
    // A record left with its timer running, as after a flight that was never ended. Enter steps
    // half a second on the ground, which must not use any of the two seconds.
    EnterCreative(Record(false, true, 0, 2));
    EXPECT_EQ(Stored(), Record(false, true, 0, 2)) << "a world start only pauses it in memory";
    TapFly();
    ASSERT_TRUE(IsFlying());
    // Outlasts the two seconds left, so the landing comes from the countdown and not from a tap.
    game.StepSeconds(2.5);
    EXPECT_FALSE(IsFlying());
    EXPECT_FALSE(Find<FlyHandler>().IsFlyMode());
    EXPECT_EQ(Find<FlyHandler>().TimeLeftText(), "00:00");
    EXPECT_EQ(Stored(), Record(true, false, 0, 0));
    game.StepSeconds(1.0);
    EXPECT_EQ(Find<FlyHandler>().TimeLeftText(), "00:00") << "it stops at zero";

    TapFly();
    EXPECT_FALSE(IsFlying());
    EXPECT_TRUE(Find<FlyActivator>().IsOpen());
    EXPECT_TRUE(UIObserver::IsUIOpen);
}

TEST_F(FlightTest, AVideoRewardSetsTheTimeToTwoMinutesRatherThanAddingToIt) {
    // Starting at 1:30 tells setting from adding: a reward that added two minutes would end at
    // 3:30.
    EnterCreative(Record(true, true, 1, 30));
    AdsSdk& ads = game.Runtime().Ads();
    ads.Initialize({});
    // The ad is made ready and given a frame before the offer asks for it.
    ads.ScriptReadiness(AdType::Rewarded, AdReadiness::Ready);
    game.Step();
    Find<FlyActivator>().Open();
    Find<FlyActivator>().WatchRewardVideo();
    game.StepSeconds(AdsSdk::VIDEO_SECONDS + 1.0);
    EXPECT_EQ(Stored(), Record(true, true, 2, 0));
    EXPECT_FALSE(Find<FlyActivator>().IsOpen());
    EXPECT_EQ(Find<FlyHandler>().TimeLeftText(), "02:00");
}

TEST_F(FlightTest, AVideoRewardForSomethingElsePaysNoFlight) {
    EnterCreative(Record(true, false, 0, 0));
    // The record starts at zero with flight off, so a wrongly paid reward would change the stored
    // string.
    Find<FlyActivator>().OnAddReward(RewardForAdsType::PlayerRespawn);
    EXPECT_EQ(Stored(), Record(true, false, 0, 0));
}

TEST_F(FlightTest, ASurvivalWorldHidesTheButtonKeepsThePlayerDownButStillCreatesTheRecord) {
    Enter({});
    EXPECT_EQ(Stored(), FRESH);
    EXPECT_FALSE(FlyButton()->ActiveSelf());
    // The tap goes in as input, not through the hidden widget, so it shows that flight is refused
    // and not just out of reach.
    TapFly();
    game.Step();
    EXPECT_FALSE(IsFlying());
    EXPECT_EQ(Stored(), FRESH);
}

} // namespace
} // namespace hm
