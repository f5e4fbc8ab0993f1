// The game's scenes: start-up hand-over from "Loading" and the content the registries rely on.
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "chests/chest_window.h"
#include "core/game_installer.h"
#include "core/main_menu_installer.h"
#include "core/scene_names.h"
#include "crafting/cooking_window.h"
#include "crafting/craft.h"
#include "creatures/enemy_stats_visualisator.h"
#include "platform/engine/engine.h"
#include "player/change_player_controller.h"
#include "player/hungry.h"
#include "player/i_armor_visuals.h"
#include "player/player_animator_controller.h"
#include "player/player_bars_ui.h"
#include "player/player_events_handler.h"
#include "player/player_hooks.h"
#include "scenes/game_scenes.h"
#include "settings/settings_changer.h"
#include "ui/universal_pop_up.h"
#include "ui/window_info_pop_up.h"

namespace hm {
namespace {

// Binary fractions, so the accumulated game time is exact.
constexpr float FRAME = 0.125f;
// Four frames of 0.125 add up to exactly this, with no rounding to allow for.
constexpr double HAND_OVER_SECONDS = 0.5;

// Each test gets a new fixture and so its own engine; no scene or clock state passes from one test
// to the next.
class GameScenesTest : public ::testing::Test {
protected:
    // Only registers the scenes. Each test asks for the one it needs and ticks to have it built.
    void SetUp() override { RegisterGameScenes(engine); }
    std::string ActiveName() const {
        // An empty name stands for "no active scene", so a comparison fails with a readable
        // message instead of following a null pointer.
        return engine.ActiveScene() ? engine.ActiveScene()->Name() : "";
    }

    Engine engine;
};

TEST_F(GameScenesTest, RegistersTheThreeScenes) {
    // The trace adds the scene's name to a failure, which would otherwise not say which pass of
    // the loop it came from.
    for (std::string_view name : {LOADING_SCENE_NAME, MAIN_MENU_SCENE_NAME, WORLD_SCENE_NAME}) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(engine.HasScene(name));
    }
}

TEST_F(GameScenesTest, LoadingHandsOverToTheMenuAfterHalfASecondOfGameTime) {
    engine.LoadScene(LOADING_SCENE_NAME);
    engine.Tick(FRAME); // builds "Loading"; its loader starts waiting in this frame
    ASSERT_EQ(ActiveName(), LOADING_SCENE_NAME);
    // Measured after the first tick, because the loader's wait starts in that frame and not at
    // time zero.
    const double startedAt = engine.GetTime().time;

    // Runs four times, at 0, 0.125, 0.25 and 0.375 seconds, and expects no request before any of
    // these ticks. The fourth tick brings the elapsed time to 0.5 and ends the loop.
    while (engine.GetTime().time - startedAt < HAND_OVER_SECONDS) {
        EXPECT_FALSE(engine.IsSceneLoadPending()) << "at " << engine.GetTime().time - startedAt;
        engine.Tick(FRAME);
    }
    // The request and the switch are separate steps: after the fourth tick the menu is only
    // pending and "Loading" is still active. The next tick makes the change.
    EXPECT_TRUE(engine.IsSceneLoadPending());
    EXPECT_EQ(ActiveName(), LOADING_SCENE_NAME);
    engine.Tick(FRAME);
    EXPECT_EQ(ActiveName(), MAIN_MENU_SCENE_NAME);
}

TEST_F(GameScenesTest, AFrozenClockHoldsTheHandOver) {
    engine.LoadScene(LOADING_SCENE_NAME);
    engine.Tick(FRAME);
    // Set after the first tick, so "Loading" is already built and its wait has begun when the
    // clock stops.
    engine.GetTime().timeScale = 0.0f;
    // Forty frames would be 5 seconds at normal speed, ten times the wait, so a loader that
    // counted frames or unscaled time would have handed over by now.
    for (int i = 0; i < 40; ++i)
        engine.Tick(FRAME);
    EXPECT_EQ(ActiveName(), LOADING_SCENE_NAME);
    EXPECT_FALSE(engine.IsSceneLoadPending());

    engine.GetTime().timeScale = 1.0f;
    // Four ticks complete the half second, the fifth switches the scene and the sixth is spare.
    for (int i = 0; i < 6; ++i)
        engine.Tick(FRAME);
    EXPECT_EQ(ActiveName(), MAIN_MENU_SCENE_NAME);
}

// Each instantiation has the same signature whatever T is, which lets its address go into a
// TypeCount row.
template <class T>
std::size_t CountOf(const Scene& scene) {
    std::vector<T*> found;
    scene.FindAllComponents(found, true);
    return found.size();
}

// A registry publishes the first component of each type it finds, so a second one would be
// silently ignored: a scene holds at most one of every published type, and exactly one of each
// published component. An interface is published for the component that will implement it.
template <class Installer>
void ExpectOneOfEveryPublishedType(const Scene& scene) {
    Installer::Links::ForEachType([&](auto type) {
        using T = typename decltype(type)::type;
        SCOPED_TRACE(scene.Name() + ": " + std::string(T::LINK_NAME));
        if constexpr (std::is_base_of_v<Component, T>)
            EXPECT_EQ(CountOf<T>(scene), 1u);
        else
            EXPECT_LE(CountOf<T>(scene), 1u);
    });
}

TEST_F(GameScenesTest, EachSceneHoldsOneOfEveryPublishedType) {
    engine.LoadScene(WORLD_SCENE_NAME);
    engine.Tick(FRAME);
    ASSERT_EQ(ActiveName(), WORLD_SCENE_NAME);
    ExpectOneOfEveryPublishedType<GameInstaller>(*engine.ActiveScene());

    engine.LoadScene(MAIN_MENU_SCENE_NAME);
    engine.Tick(FRAME);
    ASSERT_EQ(ActiveName(), MAIN_MENU_SCENE_NAME);
    ExpectOneOfEveryPublishedType<MainMenuInstaller>(*engine.ActiveScene());
}

} // namespace
} // namespace hm
