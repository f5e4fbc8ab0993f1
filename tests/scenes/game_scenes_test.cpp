// The game's scenes: start-up hand-over from "Loading" and the content the registries rely on.
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chests/chest_ui.h"
#include "core/links_to_main_menu_windows.h"
#include "core/scene_names.h"
#include "crafting/craft.h"
#include "crafting/fire_ui.h"
#include "crafting/right_craft_panel.h"
#include "creatures/enemy_stats_visualisator.h"
#include "items/armor_changer.h"
#include "items/inventory_ui.h"
#include "items/right_inventory_panel.h"
#include "platform/engine/engine.h"
#include "player/arrow_target_handler.h"
#include "player/change_player_controller.h"
#include "player/die_window.h"
#include "player/fly_activator.h"
#include "player/hungry.h"
#include "player/player_animator_controller.h"
#include "player/player_bars_ui.h"
#include "player/player_events_handler.h"
#include "player/player_respawner.h"
#include "rewards/tnt_kit.h"
#include "rewards/tools_kit.h"
#include "scenes/game_scenes.h"
#include "settings/settings_changer.h"
#include "shop/shop.h"
#include "shop/skin_changer.h"
#include "ui/universal_pop_up.h"
#include "ui/window_info_pop_up.h"
#include "worlds/common_back_ground_controller.h"
#include "worlds/main_menu_window.h"
#include "worlds/survival_creative_window.h"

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

// Pairs a readable type name with a plain function pointer, so that components of unrelated types
// can be checked from one table in one loop.
struct TypeCount {
    const char* type;
    std::size_t (*count)(const Scene&);
};

// Each instantiation has the same signature whatever T is, which lets its address go into a
// TypeCount row.
template <class T>
std::size_t CountOf(const Scene& scene) {
    std::vector<T*> found;
    scene.FindAllComponents(found, true);
    return found.size();
}

// A registry publishes the first component of each type it finds, so a second one would be
// silently ignored: each scene holds exactly one of every published type.
TEST_F(GameScenesTest, EachSceneHoldsOneOfEveryPublishedType) {
    // Components looked up through a registry in the world scene. A type that both scenes publish,
    // such as Shop or UniversalPopUp, has a row in each list, because each scene must bring its
    // own.
    const std::vector<TypeCount> world{
        {"PlayerRespawner", &CountOf<PlayerRespawner>},
        {"DieWindow", &CountOf<DieWindow>},
        {"PlayerBarsUI", &CountOf<PlayerBarsUI>},
        {"Hungry", &CountOf<Hungry>},
        {"ChangePlayerController", &CountOf<ChangePlayerController>},
        {"ArrowTargetHandler", &CountOf<ArrowTargetHandler>},
        {"UniversalPopUp", &CountOf<UniversalPopUp>},
        {"WindowInfoPopUp", &CountOf<WindowInfoPopUp>},
        {"ArmorChanger", &CountOf<ArmorChanger>},
        {"PlayerAnimatorController", &CountOf<PlayerAnimatorController>},
        {"Craft", &CountOf<Craft>},
        {"InventoryUI", &CountOf<InventoryUI>},
        {"ChestUI", &CountOf<ChestUI>},
        {"SkinChanger", &CountOf<SkinChanger>},
        {"Shop", &CountOf<Shop>},
        {"FireUI", &CountOf<FireUI>},
        {"PlayerEventsHandler", &CountOf<PlayerEventsHandler>},
        {"RightInventoryPanel", &CountOf<RightInventoryPanel>},
        {"RightCraftPanel", &CountOf<RightCraftPanel>},
        {"FlyActivator", &CountOf<FlyActivator>},
        {"SettingsChanger", &CountOf<SettingsChanger>},
        {"ToolsKit", &CountOf<ToolsKit>},
        {"TNTKit", &CountOf<TNTKit>},
        {"EnemyStatsVisualisator", &CountOf<EnemyStatsVisualisator>},
    };
    const std::vector<TypeCount> menu{
        {"LinksToMainMenuWindows", &CountOf<LinksToMainMenuWindows>},
        {"MainMenuWindow", &CountOf<MainMenuWindow>},
        {"SurvivalCreativeWindow", &CountOf<SurvivalCreativeWindow>},
        {"UniversalPopUp", &CountOf<UniversalPopUp>},
        {"SkinChanger", &CountOf<SkinChanger>},
        {"WindowInfoPopUp", &CountOf<WindowInfoPopUp>},
        {"Shop", &CountOf<Shop>},
        {"CommonBackGroundController", &CountOf<CommonBackGroundController>},
    };
    // The pairs hold pointers, so the lists are not copied. Both passes use one engine: the menu
    // replaces the world, and the counts are taken from the active scene only.
    for (const auto& [sceneName, types] :
         {std::pair{WORLD_SCENE_NAME, &world}, std::pair{MAIN_MENU_SCENE_NAME, &menu}}) {
        engine.LoadScene(sceneName);
        engine.Tick(FRAME);
        // Stops the test if the switch failed, since counting components in the wrong scene would
        // only produce misleading failures.
        ASSERT_EQ(ActiveName(), sceneName);
        for (const TypeCount& row : *types) {
            SCOPED_TRACE(std::string(sceneName) + ": " + row.type);
            // Zero means the scene lacks the component, two or more that a registry would pass
            // over the extras.
            EXPECT_EQ(row.count(*engine.ActiveScene()), 1u);
        }
    }
}

} // namespace
} // namespace hm
