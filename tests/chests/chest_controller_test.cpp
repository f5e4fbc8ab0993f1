// The main menu's chest animations: the states at start and the four operations.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "chests/chest_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace hm {
namespace {

using ::testing::ElementsAre;

// Both methods write into one list, so a test sees Play and SetTrigger calls in the order they
// came. It is a Component so that a scene object can hold it and a Ref can point to it, and a
// StateAnimator so that the controller can drive it.
class FakeAnimator : public Component, public StateAnimator {
public:
    void Play(std::string_view state) override { calls.push_back("play " + std::string(state)); }
    void SetTrigger(std::string_view trigger) override {
        calls.push_back("trigger " + std::string(trigger));
    }
    std::vector<std::string> calls;
};

TEST(ChestControllerTest, ChestsStartInTheirStatesAndOpenWithTheCameraZoom) {
    Engine engine;
    FakeAnimator* daily = nullptr;
    FakeAnimator* reward = nullptr;
    FakeAnimator* zoom = nullptr;
    ChestController* controller = nullptr;
    // The builder captures the locals by reference, so the four pointers are usable only once
    // LoadScene has run it.
    engine.RegisterScene("MainMenu", [&](Scene& scene) {
        daily = &scene.CreateObject("Daily").AddComponent<FakeAnimator>();
        reward = &scene.CreateObject("Reward").AddComponent<FakeAnimator>();
        zoom = &scene.CreateObject("Camera").AddComponent<FakeAnimator>();
        controller = &scene.CreateObject("Chests").AddComponent<ChestController>(
            Ref<Component>(daily), Ref<Component>(reward), Ref<Component>(zoom));
        // Set before the first tick, because the state expected of the reward chest at start,
        // Show, depends on it.
        controller->RewardShowOnStart = true;
    });
    engine.LoadScene("MainMenu");
    engine.Tick(0.1f);
    EXPECT_EQ(ChestController::Instance(), controller);
    EXPECT_THAT(daily->calls, ElementsAre("play Closed"));
    EXPECT_THAT(reward->calls, ElementsAre("play Show"));
    controller->ShowDailyChest();
    controller->OpenDailyChest();
    controller->OpenRewardChest();
    // The lists are never cleared, so each expectation repeats the start state and then the new
    // calls.
    EXPECT_THAT(daily->calls, ElementsAre("play Closed", "play Idle", "trigger Open"));
    EXPECT_THAT(reward->calls, ElementsAre("play Show", "trigger Open"));
    // Only the two opens move the camera; neither the start nor ShowDailyChest adds an entry.
    EXPECT_THAT(zoom->calls, ElementsAre("play ZoomDaily", "play ZoomReward"));
    engine.Shutdown();
    EXPECT_EQ(ChestController::Instance(), nullptr);
}

} // namespace
} // namespace hm
