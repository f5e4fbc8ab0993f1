// AnalyticsManager through real scenes: readiness, dropped events, names, failure, one instance.
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/ref.h"
#include "services/analytics_manager.h"
#include "services/side_buttons_analytics.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::TempFolder;

// One frame at 60 per second. The tests below reason in ticks, not in elapsed seconds.
constexpr float DT = 1.0f / 60.0f;

// Holds the SDK's checking thread until the test lets the answer through.
class AnswerGate {
public:
    // A promise gives out its future only once, so it is taken here and shared, which lets Wait()
    // be called for more than one check.
    AnswerGate() : _opened(_open.get_future().share()) {}
    // May be called repeatedly: setting a promise twice throws, and the fixture's destructor opens
    // the gate again after tests that already did. The flag is not atomic, so call this from the
    // test's thread only.
    void Open() {
        if (!_isOpen) {
            _isOpen = true;
            _open.set_value();
        }
    }
    // Returns at once when the gate is already open, so a test may open it before the check even
    // starts.
    void Wait() const { _opened.wait(); }

private:
    // Must stay declared before _opened, whose initialiser takes the future from it.
    std::promise<void> _open;
    std::shared_future<void> _opened;
    bool _isOpen = false;
};

// "MainMenu" holds a manager, "World" does not; the SDK writes into a temporary folder.
class AnalyticsManagerTest : public ::testing::Test {
protected:
    // The scene builders run on each load, not here. So every load of "MainMenu" creates another
    // manager, which the duplicate test relies on.
    AnalyticsManagerTest() {
        // The SDK is built on this clock, so giving it a fixed time keeps the tests independent of
        // the real date.
        engine.GetClock().SetNow(DateTime::FromParts(2026, 12, 23, 4, 44, 17));
        engine.RegisterScene("MainMenu", [this](Scene& scene) {
            scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>(sdk);
        });
        engine.RegisterScene("World", [](Scene& scene) { scene.CreateObject("Terrain"); });
        // The default hook answers without waiting. HoldAnswer() replaces it for tests that need
        // to control the moment or the status.
        sdk.SetDependencyCheckHook([this] {
            ++checks;
            return DependencyStatus::Available;
        });
    }
    // The checking thread uses the gate and the counters below: let it finish before they go,
    // also when a test failed with the gate still closed.
    ~AnalyticsManagerTest() override {
        // The order matters: waiting first with the gate closed would never end, as the checking
        // thread is itself waiting for the gate.
        gate.Open();
        sdk.WaitForDependencyChecks();
    }

    // Call this before the menu is loaded, because the manager's check starts with that load and
    // uses the hook set at that time. The status is captured by value, since the hook runs after
    // this method has returned.
    void HoldAnswer(DependencyStatus status = DependencyStatus::Available) {
        sdk.SetDependencyCheckHook([this, status] {
            ++checks;
            // Written on the checking thread without a lock, so read it only after
            // WaitForDependencyChecks() has returned.
            answeredOn = std::this_thread::get_id();
            gate.Wait();
            return status;
        });
    }

    // A load request takes effect in the next tick, so on return the scene is active and its
    // components exist.
    void LoadAndTick(const char* scene) {
        engine.LoadScene(scene);
        engine.Tick(DT);
    }

    // The menu is loaded and the SDK's answer has been applied.
    AnalyticsManager& StartReady() {
        // Three steps: the first tick loads the menu and starts the check, the wait lets the
        // answer arrive, and the second tick applies it on the main thread. Do not use this with a
        // closed gate, as the wait would not end.
        LoadAndTick("MainMenu");
        sdk.WaitForDependencyChecks();
        engine.Tick(DT);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a method that returns a reference.
        EXPECT_TRUE(AnalyticsManager::IsInitialize());
        return *AnalyticsManager::Instance();
    }

    // Reads the SDK's log from the start on each call, one JSON object per line, and returns the
    // event names in the order written. Without a log file the list is empty; a line without
    // "event" throws and fails the test.
    std::vector<std::string> SentEvents() const {
        std::vector<std::string> names;
        std::ifstream in(sdk.LogPath());
        for (std::string line; std::getline(in, line);)
            names.push_back(nlohmann::json::parse(line).at("event").get<std::string>());
        return names;
    }

    // The order of these members is needed: the SDK is constructed from the folder's path and the
    // engine's clock, so both must come before it.
    TempFolder folder;
    Engine engine;
    AnalyticsSdk sdk{folder.Path(), engine.GetClock()};
    AnswerGate gate;
    // Atomic because the hook increments it on the checking thread while the test reads it on its
    // own.
    std::atomic<int> checks{0};
    std::thread::id answeredOn;
    LogCapture log;
};

TEST_F(AnalyticsManagerTest, EventsBeforeReadyAreDroppedNotQueued) {
    HoldAnswer();
    LoadAndTick("MainMenu");
    AnalyticsManager& manager = *AnalyticsManager::Instance();
    // Several frames with events in each, so that a queue kept from any of them would show up in
    // the log later.
    for (int frame = 0; frame < 3; ++frame) {
        manager.OnPlayerInMenu();
        manager.OnPlayerInGame();
        engine.Tick(DT);
    }
    EXPECT_FALSE(AnalyticsManager::IsInitialize());

    gate.Open();
    sdk.WaitForDependencyChecks();
    // Answered, but not yet taken in on the main thread.
    manager.OnClickButtonPlay();
    // This tick takes in the answer. The click just before it came too early and is dropped,
    // although the SDK had already answered.
    engine.Tick(DT);
    ASSERT_TRUE(AnalyticsManager::IsInitialize());
    manager.OnPlayerSetSkin();

    // Eight events were raised in all, six in the loop and two after it, and only the one sent
    // after readiness is in the log.
    EXPECT_EQ(SentEvents(), std::vector<std::string>{"player_set_skin"});
}

TEST_F(AnalyticsManagerTest, AnswerFromTheCheckingThreadTakesEffectInTheNextFrame) {
    HoldAnswer();
    LoadAndTick("MainMenu");
    const AnalyticsManager& manager = *AnalyticsManager::Instance();
    gate.Open();
    sdk.WaitForDependencyChecks();
    // Proves that the hook ran on another thread, without which the two checks below would say
    // little about the hand-over.
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    // The answer is in, but no tick has run since: the manager has no status and the default app
    // does not exist yet. Both change only in the frame that follows.
    EXPECT_FALSE(manager.Status().has_value());
    EXPECT_FALSE(sdk.HasDefaultApp());

    engine.Tick(DT);
    EXPECT_EQ(manager.Status(), DependencyStatus::Available);
    EXPECT_TRUE(AnalyticsManager::IsInitialize());
    EXPECT_TRUE(sdk.HasDefaultApp());
    EXPECT_EQ(sdk.GetLogLevel(), AnalyticsLogLevel::Debug);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AnalyticsManagerTest, EveryOperationSendsItsOwnEventName) {
    using Operation = void (AnalyticsManager::*)();
    // The strings are compared letter by letter with what is sent, so spellings such as
    // "sensetivity" and "interstatial" belong to the expected names and must stay as they are.
    const std::vector<std::pair<Operation, std::string>> table = {
        {&AnalyticsManager::OnPlayerInMenu, "player_in_menu"},
        {&AnalyticsManager::OnPlayerInGame, "player_in_game"},
        {&AnalyticsManager::OnPlayerStartInCreativeMode, "player_start_creative"},
        {&AnalyticsManager::OnPlayerStartInSurvivalMode, "player_start_survival"},
        {&AnalyticsManager::OnPlayerStartPlayOnSurvival, "player_choose_survival_map"},
        {&AnalyticsManager::OnPlayerStartPlayOnMedevial, "player_choose_medieval_village"},
        {&AnalyticsManager::OnPlayerStartPlayOnSandBox, "player_choose_sandbox"},
        {&AnalyticsManager::OnSetStandartGeneration, "player_set_standart_generation"},
        {&AnalyticsManager::OnSetIslandGeneration, "player_set_island_generation"},
        {&AnalyticsManager::OnSetFlatGeneration, "player_set_flatworld_generation"},
        {&AnalyticsManager::OnSetSnowGeneration, "player_set_snowthundra_generation"},
        {&AnalyticsManager::OnSetMountainGeneration, "player_set_mountains_generation"},
        {&AnalyticsManager::OnRewardedAdsForFlyShowed, "ad_reward_fly"},
        {&AnalyticsManager::OnRewardedAdsForRespawnShowed, "ad_reward_respawn"},
        {&AnalyticsManager::OnRewardedAdsForItemsShowed, "ad_reward_block"},
        {&AnalyticsManager::OnRewardedAdsForTNTShowed, "ad_reward_tnt"},
        {&AnalyticsManager::OnRewardedAdsForKitShowed, "ad_reward_kit"},
        {&AnalyticsManager::OnRewardedAdsForSkinShowed, "ad_reward_skin"},
        {&AnalyticsManager::OnInterstatialAdsShowed, "ad_interstatial_timer"},
        {&AnalyticsManager::OnPlayerSetSkin, "player_set_skin"},
        {&AnalyticsManager::OnChangeSensetivity, "player_change_sensetivity"},
        {&AnalyticsManager::OnClickLanguageButton, "player_click_language"},
        {&AnalyticsManager::OnClickFacebookButton, "player_click_facebook"},
        {&AnalyticsManager::OnClickYoutubeButton, "player_click_youtube"},
        {&AnalyticsManager::OnClickPolicyButton, "player_click_policy"},
        {&AnalyticsManager::OnClickButtonPlay, "player_click_play"},
        {&AnalyticsManager::OnClickCreateNewWorldButton, "player_click_createworld"},
        {&AnalyticsManager::OnClickSkinsOnMainMenuButton, "player_click_skins"},
        {&AnalyticsManager::OnClickAchievmentsOnMainMenuButton, "player_click_achievements"},
        {&AnalyticsManager::OnClickPremiumButton, "player_click_premium_button"},
    };
    // The manager has to be ready before the first call, or the events at the top of the table
    // would be dropped.
    AnalyticsManager& manager = StartReady();
    std::vector<std::string> expected;
    for (const auto& [operation, name] : table) {
        (manager.*operation)();
        expected.push_back(name);
    }
    // Comparing the whole list in call order catches a wrong name, a missing event, one sent twice
    // and two that are swapped.
    EXPECT_EQ(SentEvents(), expected);
}

TEST_F(AnalyticsManagerTest, SideButtonsReachTheManagerAndAreSilentWithoutOne) {
    // The buttons live in the persistent scene, so loading the menu later does not destroy them
    // and the reference stays valid.
    auto& buttons =
        engine.PersistentScene().CreateObject("SideButtons").AddComponent<SideButtonsAnalytics>();
    buttons.FacebookAnalytics();
    // With no manager the call must simply do nothing: not even the log file is created.
    EXPECT_FALSE(fs::exists(sdk.LogPath()));

    // The buttons object is the same as before, so it has to find the manager at the time of the
    // click and not when it is created.
    StartReady();
    buttons.FacebookAnalytics();
    buttons.YoutubeAnalytics();
    buttons.PolicyAnalytics();
    EXPECT_EQ(SentEvents(),
              (std::vector<std::string>{"player_click_facebook", "player_click_youtube",
                                        "player_click_policy"}));
}

// The text is searched for inside the error line, so it need not be the whole message.
struct FailureCase {
    DependencyStatus status;
    const char* statusText;
};

class AnalyticsManagerFailureTest : public AnalyticsManagerTest,
                                    public ::testing::WithParamInterface<FailureCase> {};

// HoldAnswer() is used here only for its status: the gate is opened before the load, so the check
// does not wait.
TEST_P(AnalyticsManagerFailureTest, UnavailableStatusLogsItAndSendsNothing) {
    HoldAnswer(GetParam().status);
    gate.Open();
    LoadAndTick("MainMenu");
    sdk.WaitForDependencyChecks();
    AnalyticsManager& manager = *AnalyticsManager::Instance();
    // The first of these ticks applies the failure. The others show that it is neither reported
    // again nor followed by events getting through.
    for (int frame = 0; frame < 5; ++frame) {
        manager.OnPlayerInGame();
        engine.Tick(DT);
    }
    manager.OnPlayerInMenu();

    // Exactly one error is expected over all the frames. ASSERT stops here on an empty list,
    // before the first element is read.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(GetParam().statusText), std::string::npos) << log.Errors()[0];
    EXPECT_FALSE(AnalyticsManager::IsInitialize());
    // The status is kept even though the manager did not become ready, so a failed check can be
    // told from one still unanswered.
    EXPECT_EQ(manager.Status(), GetParam().status);
    EXPECT_FALSE(fs::exists(sdk.LogPath()));
    EXPECT_FALSE(sdk.HasDefaultApp());
}

INSTANTIATE_TEST_SUITE_P(Statuses, AnalyticsManagerFailureTest,
                         ::testing::Values(FailureCase{DependencyStatus::Missing, "Missing = 1"},
                                           FailureCase{DependencyStatus::Failed, "Failed = 4"},
                                           // A status this build does not know still names itself.
                                           FailureCase{static_cast<DependencyStatus>(42),
                                                       "Unknown = 42"}));

TEST_F(AnalyticsManagerTest, DuplicateDestroysItselfAndTheFirstSurvivesSceneChanges) {
    Ref<AnalyticsManager> first = &StartReady();
    // "World" has no manager of its own, so the first one must outlive the scene it was created
    // in. Loading "MainMenu" again then creates the duplicate.
    LoadAndTick("World");
    LoadAndTick("MainMenu");
    engine.Tick(DT);

    ASSERT_TRUE(first);
    EXPECT_EQ(AnalyticsManager::Instance(), first.Get());
    // Living in the persistent scene is what carries the manager across scene changes.
    EXPECT_EQ(&first->GetScene(), &engine.PersistentScene());
    EXPECT_EQ(engine.ActiveScene()->Find("AnalyticsManager"), nullptr);
    std::vector<AnalyticsManager*> persistent;
    engine.PersistentScene().FindAllComponents(persistent);
    EXPECT_EQ(persistent.size(), 1u);
    // The duplicate must go without asking the SDK, so the count stays at the first manager's
    // single check.
    EXPECT_EQ(checks.load(), 1);
    EXPECT_TRUE(AnalyticsManager::IsInitialize());

    first->OnPlayerInMenu();
    EXPECT_EQ(SentEvents(), std::vector<std::string>{"player_in_menu"});
}

TEST_F(AnalyticsManagerTest, DestroyedManagerClearsTheStaticsForTheNextOne) {
    AnalyticsManager& manager = StartReady();
    // The destruction is complete after the next tick; from then on the reference above must not
    // be used.
    engine.Destroy(manager.GetGameObject());
    engine.Tick(DT);
    EXPECT_EQ(AnalyticsManager::Instance(), nullptr);
    EXPECT_FALSE(AnalyticsManager::IsInitialize());

    // The next manager is not a duplicate of the dead one: it asks again and sends.
    AnalyticsManager& next = StartReady();
    // One check by the destroyed manager and one by its successor.
    EXPECT_EQ(checks.load(), 2);
    next.OnPlayerInGame();
    EXPECT_EQ(SentEvents(), std::vector<std::string>{"player_in_game"});
}

TEST_F(AnalyticsManagerTest, AnswerArrivingAfterTheManagerIsGoneIsHarmless) {
    HoldAnswer();
    LoadAndTick("MainMenu");
    // The check is still held at the gate here, so the manager goes away with an answer
    // outstanding.
    engine.Destroy(AnalyticsManager::Instance()->GetGameObject());
    engine.Tick(DT);
    ASSERT_EQ(AnalyticsManager::Instance(), nullptr);

    gate.Open();
    sdk.WaitForDependencyChecks();
    // Gives the late answer a frame in which it would be applied. It must neither touch the
    // destroyed manager nor mark the analytics as ready.
    engine.Tick(DT);
    EXPECT_FALSE(AnalyticsManager::IsInitialize());
}

} // namespace
} // namespace hm
