// AdsSdk: scripted readiness, the three show outcomes, the player's close button, event order
// and thread, and real-time progress while the game's time is frozen.
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/sdk/ads_sdk.h"
#include "sdk_test_support.h"

namespace hm {
namespace {

// Drives the ads SDK with fixed 0.25 s engine ticks and compares the events it raises with exact
// expected text. The fixture writes each event into a journal as frame number, ad type, event and
// detail, so one comparison covers timing, order and wording together. Readiness and outcomes are
// scripted before the load or show they should affect, and the resulting events arrive in a later
// tick, not inside the call. The table tests build an engine and SDK per row so that frame counts
// start afresh.
const char* Name(AdType type) {
    return type == AdType::Interstitial ? "Interstitial" : "Rewarded";
}

// Members are built in declaration order, so the engine exists before the SDK that is given it,
// and the SDK is destroyed before the engine. The constructor body runs after all of them, when
// the journal and thread id are ready for the handlers.
class AdsSdkTest : public ::testing::Test {
protected:
    // Held exactly by a float, so 20 frames make 5 s to the bit.
    static constexpr float FRAME = 0.25f;

    // Subscribes before any test initialises the SDK, so even the first load result reaches the
    // journal. The loop variable is captured by value because the handlers outlive the loop.
    AdsSdkTest() {
        for (AdType type : {AdType::Interstitial, AdType::Rewarded}) {
            AdEvents& events = ads.Events(type);
            events.OnLoaded.Subscribe([this, type] { Note(type, "Loaded", ""); });
            events.OnFailedToLoad.Subscribe(
                [this, type](std::string_view reason) { Note(type, "FailedToLoad", reason); });
            events.OnShown.Subscribe(
                [this, type](std::string_view placement) { Note(type, "Shown", placement); });
            events.OnFailedToShow.Subscribe(
                [this, type](std::string_view placement, std::string_view reason) {
                    // Joins both texts into one detail, so a show of "kit" with nothing loaded
                    // reads "FailedToShow kit: no ad is ready".
                    Note(type, "FailedToShow", std::string(placement) + ": " + std::string(reason));
                });
            events.OnCompleted.Subscribe(
                [this, type](std::string_view placement) { Note(type, "Completed", placement); });
            events.OnClosed.Subscribe(
                [this, type](std::string_view placement) { Note(type, "Closed", placement); });
        }
    }

    // The frame number comes from the engine when the event is delivered, not when the call that
    // caused it was made. A show requested after frame 1 is therefore noted as frame 2.
    void Note(AdType type, const char* what, std::string_view detail) {
        std::string line =
            std::to_string(engine.GetTime().frameCount) + " " + Name(type) + " " + what;
        // An empty detail adds no trailing space, which is why a show without a placement is
        // expected as plain "2 Interstitial Shown".
        if (!detail.empty())
            line += " " + std::string(detail);
        journal.push_back(line);
        // Counted here rather than asserted, so a test can check the total once its scenario has
        // run.
        if (std::this_thread::get_id() != mainThread)
            ++offThreadEvents;
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(FRAME);
    }

    // Leaves the engine at frame 1 with both ads loaded and an empty journal, so the first event a
    // test can see carries frame 2. The scripts stay in force, and an ad that closes is replaced
    // in the same frame.
    void InitializeWithBothReady() {
        ads.ScriptReadiness(AdType::Interstitial, AdReadiness::Ready);
        ads.ScriptReadiness(AdType::Rewarded, AdReadiness::Ready);
        ads.Initialize({});
        Tick();
        journal.clear();
    }

    test::LogCapture log;
    Engine engine;
    AdsSdk ads{engine};
    std::vector<std::string> journal;
    std::thread::id mainThread = std::this_thread::get_id();
    int offThreadEvents = 0;
};

// Checks two views of one load: the readiness that can be polled, and the event that reports it.
// With a Ready script the ad is ready as soon as Initialize returns, yet Loaded is raised only in
// frame 1.
TEST_F(AdsSdkTest, ScriptedReadinessDecidesWhenALoadEnds) {
    struct Case {
        const char* name;
        bool isScripted;
        AdReadiness readiness;
        float seconds;
        // Readiness right after initialising, and after each of 4 frames (0.25 s apart).
        std::vector<bool> readyAfterFrames;
        std::vector<std::string> events;
    };
    // Event frames follow from the 0.25 s step: 0.75 s ends in frame 3 and 1 s in frame 4. The
    // fifth readiness value belongs to frame 4, so each row also shows that the state holds and no
    // second event follows within that time.
    const std::vector<Case> cases = {
        {"ready",
         true,
         AdReadiness::Ready,
         0.0f,
         {true, true, true, true, true},
         {"1 Rewarded Loaded"}},
        {"not ready",
         true,
         AdReadiness::NotReady,
         0.0f,
         {false, false, false, false, false},
         {"1 Rewarded FailedToLoad no ad to show (scripted)"}},
        {"ready after 0.75 s",
         true,
         AdReadiness::ReadyAfter,
         0.75f,
         {false, false, false, true, true},
         {"3 Rewarded Loaded"}},
        // Unscripted loads take LOAD_SECONDS, 1 s.
        {"local default",
         false,
         AdReadiness::Ready,
         0.0f,
         {false, false, false, false, true},
         {"4 Rewarded Loaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine caseEngine;
        AdsSdk caseAds(caseEngine);
        std::vector<std::string> events;
        caseAds.Events(AdType::Rewarded).OnLoaded.Subscribe([&] {
            events.push_back(std::to_string(caseEngine.GetTime().frameCount) + " Rewarded Loaded");
        });
        caseAds.Events(AdType::Rewarded).OnFailedToLoad.Subscribe([&](std::string_view reason) {
            events.push_back(std::to_string(caseEngine.GetTime().frameCount) +
                             " Rewarded FailedToLoad " + std::string(reason));
        });
        // Must come before Initialize, which starts the loads. The last row skips it to get the
        // unscripted delay.
        if (c.isScripted)
            caseAds.ScriptReadiness(AdType::Rewarded, c.readiness, c.seconds);
        EXPECT_FALSE(caseAds.IsRewardedReady()) << "nothing loads before initialising";

        caseAds.Initialize({});
        // The first entry is taken before any tick, so entry n is the state after n frames.
        std::vector<bool> ready = {caseAds.IsRewardedReady()};
        for (int frame = 0; frame < 4; ++frame) {
            caseEngine.Tick(FRAME);
            ready.push_back(caseAds.IsRewardedReady());
        }
        EXPECT_EQ(ready, c.readyAfterFrames);
        EXPECT_EQ(events, c.events);
    }
}

// Starting at frame 1, the 0.5 s load ends in frame 3. The NotReady script then fails once in
// frame 4, frames 5 and 6 stay silent, and the explicit request fails again in frame 7.
TEST_F(AdsSdkTest, RescriptingWithdrawsAReadyAdAndOnlyALoadRequestRetriesAFailure) {
    InitializeWithBothReady();
    ads.ScriptReadiness(AdType::Interstitial, AdReadiness::ReadyAfter, 0.5f);
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_EQ(ads.State(AdType::Interstitial), AdState::Loading);
    Tick(2);
    EXPECT_TRUE(ads.IsInterstitialReady());
    // The ad is already ready, so this request must change nothing: the journal has no second
    // Loaded for it.
    ads.LoadInterstitial();

    ads.ScriptReadiness(AdType::Interstitial, AdReadiness::NotReady);
    EXPECT_EQ(ads.State(AdType::Interstitial), AdState::NotLoaded);
    // Three frames, though the failure comes in the first: the other two would expose an automatic
    // retry.
    Tick(3);
    ads.LoadInterstitial();
    // Made in the same frame as the load request, so the journal also fixes the order: the load
    // failure is raised before the show failure.
    ads.ShowInterstitial("menu");
    Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "3 Interstitial Loaded",
                           "4 Interstitial FailedToLoad no ad to show (scripted)",
                           "7 Interstitial FailedToLoad no ad to show (scripted)",
                           "7 Interstitial FailedToShow menu: no ad is ready",
                       }));
    EXPECT_FALSE(ads.IsShowing());
}

// The show is called after frame 1 and the video lasts 5 s, or 20 ticks, so it ends in frame 21.
// Completed has to come before Closed, and the next ad loads in that same frame.
TEST_F(AdsSdkTest, AWatchedRewardedVideoCompletesThenClosesOnRealTimeWhileGameTimeIsFrozen) {
    InitializeWithBothReady();
    engine.GetTime().timeScale = 0.0f;
    // Kept for an exact comparison later: with a time scale of 0 the game clock must not move at
    // all.
    const double gameTime = engine.GetTime().time;

    ads.ShowRewarded("skin");
    // Nothing is raised from inside the call, and the ad is no longer ready: it is on screen.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(ads.State(AdType::Rewarded), AdState::Showing);
    ASSERT_NE(ads.CurrentView(), nullptr);
    EXPECT_TRUE(ads.CurrentView()->IsCloseAllowed);

    // Ten ticks are 2.5 s, half of the 5 s video. Progress counts from the Show call, not from the
    // Shown event one frame later.
    Tick(10);
    ASSERT_NE(ads.CurrentView(), nullptr);
    EXPECT_FLOAT_EQ(ads.CurrentView()->Progress(), 0.5f);
    EXPECT_EQ(ads.CurrentView()->Placement, "skin");
    EXPECT_FALSE(engine.HasFocus()) << "a full-screen ad holds the focus while it is up";
    EXPECT_EQ(engine.GetTime().time, gameTime) << "game time stood still";

    Tick(9);
    EXPECT_TRUE(ads.IsShowing()) << "4.75 s of a 5 s video";
    Tick();
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(engine.HasFocus());
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "2 Rewarded Shown skin",
                           "21 Rewarded Completed skin",
                           "21 Rewarded Closed skin",
                           "21 Rewarded Loaded",
                       }));
    EXPECT_TRUE(ads.IsRewardedReady());
    EXPECT_EQ(offThreadEvents, 0);
}

// Each row queues its outcomes, then shows as many ads as it has expected lines. When there are
// more lines than outcomes, the extra show runs unscripted and, with nobody pressing close, plays
// to the end.
TEST_F(AdsSdkTest, ScriptedOutcomesAreUsedInOrderThenThePlayerDecides) {
    struct Case {
        const char* name;
        AdType type;
        std::vector<std::pair<AdOutcome, float>> script;
        // One line per show: each event with the real seconds since the Show call.
        std::vector<std::string> shows;
    };
    // Close times are limited at both ends: an interstitial told to close at 0.5 s closes at 2 s,
    // and a rewarded video told to close at 9 s completes at 5 s. An early close leaves out
    // Completed, which is how a caller can tell that no reward is due.
    const std::vector<Case> cases = {
        {"rewarded closed early earns nothing",
         AdType::Rewarded,
         {{AdOutcome::CloseEarly, 1.0f}},
         {"Shown@0.25 Closed@1 Loaded@1"}},
        {"an interstitial cannot close before its delay",
         AdType::Interstitial,
         {{AdOutcome::CloseEarly, 0.5f}},
         {"Shown@0.25 Closed@2 Loaded@2"}},
        {"a close time past the end watches to the end",
         AdType::Rewarded,
         {{AdOutcome::CloseEarly, 9.0f}},
         {"Shown@0.25 Completed@5 Closed@5 Loaded@5"}},
        {"a failed show uses the ad up and the next one loads",
         AdType::Rewarded,
         {{AdOutcome::FailToShow, 0.0f}, {AdOutcome::Complete, 0.0f}},
         {"FailedToShow@0.25 Loaded@0.25", "Shown@0.25 Completed@5 Closed@5 Loaded@5"}},
        {"the queue runs out into a video the player watches",
         AdType::Interstitial,
         {{AdOutcome::CloseEarly, 3.0f}},
         {"Shown@0.25 Closed@3 Loaded@3", "Shown@0.25 Completed@5 Closed@5 Loaded@5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine caseEngine;
        AdsSdk caseAds(caseEngine);
        caseAds.ScriptReadiness(c.type, AdReadiness::Ready);
        caseAds.Initialize({});
        caseEngine.Tick(FRAME);
        for (const auto& [outcome, closeAfter] : c.script)
            caseAds.ScriptOutcome(c.type, outcome, closeAfter);

        std::string line;
        double calledAt = 0.0;
        // Uses unscaled time relative to the latest Show call, so the second show of a row starts
        // from 0 again. The %g format drops trailing zeros, giving "1" and "0.25" as the table
        // spells them.
        const auto note = [&](const char* what) {
            char at[32];
            std::snprintf(at, sizeof at, "%g", caseEngine.GetTime().unscaledTime - calledAt);
            line += (line.empty() ? "" : " ") + std::string(what) + "@" + at;
        };
        // Subscribed after the first tick, so the initial Loaded does not end up in the first
        // line.
        AdEvents& events = caseAds.Events(c.type);
        events.OnShown.Subscribe([&](std::string_view) { note("Shown"); });
        events.OnFailedToShow.Subscribe(
            [&](std::string_view, std::string_view) { note("FailedToShow"); });
        events.OnCompleted.Subscribe([&](std::string_view) { note("Completed"); });
        events.OnClosed.Subscribe([&](std::string_view) { note("Closed"); });
        events.OnLoaded.Subscribe([&] { note("Loaded"); });

        std::vector<std::string> shows;
        for (std::size_t show = 0; show < c.shows.size(); ++show) {
            // Holds for the second show only because the previous ad's end, or its failure to
            // show, has already loaded another.
            ASSERT_TRUE(caseAds.IsReady(c.type));
            line.clear();
            calledAt = caseEngine.GetTime().unscaledTime;
            caseAds.Show(c.type, "p");
            int frames = 0;
            // Ticks at least once, because the events of a show, even a failed one, come with the
            // next tick. The cap of 40 ticks is 10 s, twice the length of a video, so an ad that
            // never ends fails the comparison instead of hanging the test.
            do {
                caseEngine.Tick(FRAME);
            } while (caseAds.IsShowing() && ++frames < 40);
            shows.push_back(line);
        }
        EXPECT_EQ(shows, c.shows);
    }
}

// Seven ticks are 1.75 s, just short of the 2 s delay, and the eighth reaches it. Close takes the
// ad down at once but its events wait for the next tick: closed after frame 9, noted in frame 10.
TEST_F(AdsSdkTest, ThePlayersCloseButtonFollowsTheCloseDelay) {
    InitializeWithBothReady();
    EXPECT_FALSE(ads.Close()) << "no ad is up";

    ads.ShowInterstitial();
    Tick(7);
    ASSERT_NE(ads.CurrentView(), nullptr);
    EXPECT_FALSE(ads.CurrentView()->IsCloseAllowed);
    EXPECT_FALSE(ads.Close()) << "1.75 s into an interstitial";
    Tick();
    EXPECT_TRUE(ads.CurrentView()->IsCloseAllowed);
    EXPECT_TRUE(ads.Close());
    EXPECT_FALSE(ads.IsShowing());
    Tick();

    ads.ShowRewarded("respawn");
    Tick();
    EXPECT_TRUE(ads.Close()) << "a rewarded video closes at any moment";
    Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "2 Interstitial Shown",
                           "10 Interstitial Closed",
                           "10 Interstitial Loaded",
                           "11 Rewarded Shown respawn",
                           "12 Rewarded Closed respawn",
                           "12 Rewarded Loaded",
                       }));
}

// All these calls come before the first tick, so each event carries frame 1 and the journal shows
// that they are delivered in the order they were caused. The "world" show succeeds before its
// Loaded event is raised, since a scripted Ready ad is usable straight after Initialize.
TEST_F(AdsSdkTest, ShowsThatCannotStartFailWithAReasonAndLeaveTheShowingAdAlone) {
    ads.ShowRewarded("early");
    ads.ScriptReadiness(AdType::Interstitial, AdReadiness::Ready);
    ads.ScriptReadiness(AdType::Rewarded, AdReadiness::NotReady);
    ads.Initialize({});
    ads.ShowRewarded("kit");
    ads.ShowInterstitial("world");
    ads.ShowInterstitial("again");
    Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "1 Rewarded FailedToShow early: the ads SDK is not initialised",
                           "1 Interstitial Loaded",
                           "1 Rewarded FailedToLoad no ad to show (scripted)",
                           "1 Rewarded FailedToShow kit: no ad is ready",
                           "1 Interstitial Shown world",
                           "1 Interstitial FailedToShow again: another ad is showing",
                       }));
    ASSERT_NE(ads.CurrentView(), nullptr);
    EXPECT_EQ(ads.CurrentView()->Placement, "world");
}

// The early call grants consent and the settings then refuse it, so the first check would fail if
// the early answer had been kept and applied later.
TEST_F(AdsSdkTest, TheConsentCanChangeAfterInitialisingButNotBefore) {
    ads.UpdateConsent(true, true);
    EXPECT_TRUE(log.Contains("consent change was given before the SDK was initialised"));
    AdsSettings settings;
    settings.UserConsent = false;
    settings.CcpaOptedInToSale = false;
    settings.LoadingMode = AdsLoadingMode::HighPerformance;
    ads.Initialize(settings);
    EXPECT_FALSE(ads.Settings().UserConsent);

    ads.UpdateConsent(true, true);
    EXPECT_TRUE(ads.Settings().UserConsent);
    EXPECT_TRUE(ads.Settings().CcpaOptedInToSale);
    // Only the privacy answer changes.
    EXPECT_EQ(ads.Settings().LoadingMode, AdsLoadingMode::HighPerformance);
    ads.UpdateConsent(false, false);
    EXPECT_FALSE(ads.Settings().UserConsent);
    EXPECT_FALSE(ads.Settings().CcpaOptedInToSale);
}

TEST_F(AdsSdkTest, HandlersMayShowTheNextAdFromAnEvent) {
    // The gateway's pattern: subscribe, show, unsubscribe from inside the handler.
    InitializeWithBothReady();
    EventToken closed;
    // The token is captured by reference because it gets its value only after Subscribe returns;
    // the handler reads it later, when the event is raised.
    closed = ads.Events(AdType::Interstitial).OnClosed.Subscribe([&](std::string_view) {
        ads.Events(AdType::Interstitial).OnClosed.Unsubscribe(closed);
        ads.ShowRewarded("chained");
    });
    ads.ScriptOutcome(AdType::Interstitial, AdOutcome::CloseEarly, 2.0f);
    ads.ShowInterstitial();
    // The interstitial closes at 2 s, in frame 9, and the ninth tick gives the chained show its
    // own frame. The interstitial's Loaded still comes before Shown, as a show requested from a
    // handler waits for the next tick.
    Tick(9);
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "2 Interstitial Shown",
                           "9 Interstitial Closed",
                           "9 Interstitial Loaded",
                           "10 Rewarded Shown chained",
                       }));
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_FALSE(engine.HasFocus()) << "the next ad takes the focus again";
}

} // namespace
} // namespace hm
