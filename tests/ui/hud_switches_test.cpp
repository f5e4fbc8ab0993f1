// The HUD's safe-area fit and visibility switches, in a loaded scene.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game_ui_fixture.h"
#include "platform/ui/button.h"
#include "platform/voxel/types/game_mode.h"
#include "ui/object_active_changer.h"
#include "ui/off_object_on_needed_game_mode.h"
#include "ui/ui_enable_controller.h"
#include "ui/ui_safe_area_resizer.h"

namespace hm {
namespace {

using test::MakeCanvas;
using test::MakeRect;

using test::GameUIFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the HUD switches in small scenes the tests build themselves. The game mode source is static
// and outlives a scene, so the destructor clears it after each test; otherwise a mode set here
// would leak into whichever test runs next, even when this one stopped at a failed assertion.
class HudSwitchesTest : public GameUIFixture {
protected:
    ~HudSwitchesTest() override { OffObjectOnNeededGameMode::SetGameModeSource({}); }
};

TEST_F(HudSwitchesTest, SafeAreaAnchorsFollowANotch) {
    // Portrait, 2000 pixels high, with a 100-pixel notch at the top.
    engine.Touches().screenSize = {1000.0f, 2000.0f};
    engine.Touches().safeArea = {0.0f, 0.0f, 1000.0f, 1900.0f};
    Load([](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        UISafeAreaResizer& resizer = canvas.AddComponent<UISafeAreaResizer>();
        for (const char* name : {"Hud", "Controls"}) {
            RectTransform& panel =
                scene.CreateObject(name, &canvas.GetTransform()).AddComponent<RectTransform>();
            panel.StretchToParent();
            resizer.panels.push_back(&panel);
        }
        resizer.panels.push_back({}); // a panel that is gone is skipped
    });
    engine.Tick(FRAME); // the first frame always applies
    for (const char* name : {"Hud", "Controls"}) {
        const RectTransform& rect = *Find(name).GetComponent<RectTransform>();
        EXPECT_EQ(rect.AnchorMin, Vec2(0.0f, 0.0f)) << name;
        EXPECT_FLOAT_EQ(rect.AnchorMax.x, 1.0f) << name;
        EXPECT_FLOAT_EQ(rect.AnchorMax.y, 0.95f) << name;
        EXPECT_FLOAT_EQ(rect.ScreenRect().height, 1900.0f) << name;
    }

    // An unchanged safe area is not applied again; a rotated screen is.
    RectTransform& hud = *Find("Hud").GetComponent<RectTransform>();
    // A value set by hand serves as a probe: had the resizer applied the same safe area again, the
    // next tick would have put 1.0 and 0.95 back.
    hud.AnchorMax = {0.5f, 0.5f};
    engine.Tick(FRAME);
    EXPECT_EQ(hud.AnchorMax, Vec2(0.5f, 0.5f));
    // After the turn the notch is on the left: 100 / 2000 = 0.05 for the left anchor, (100 + 1800)
    // / 2000 = 0.95 for the right, and the full height gives 1.
    engine.Touches().screenSize = {2000.0f, 1000.0f};
    engine.Touches().safeArea = {100.0f, 0.0f, 1800.0f, 1000.0f};
    engine.Tick(FRAME);
    EXPECT_FLOAT_EQ(hud.AnchorMin.x, 0.05f);
    EXPECT_FLOAT_EQ(hud.AnchorMax.x, 0.95f);
    EXPECT_FLOAT_EQ(hud.AnchorMax.y, 1.0f);
}

// The press travels from the dispatcher through the button to the controller, which works through
// the enable list first and the disable list second. "Both" sits in the two lists to make that
// order visible.
TEST_F(HudSwitchesTest, EnableControllerShowsThenHidesAndNamesMissingEntries) {
    Load([](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        GameObject& button = MakeRect(scene, canvas, "ControlsToggle", {0, 0, 100, 100});
        button.AddComponent<Button>();
        UIEnableController& controller = button.AddComponent<UIEnableController>();
        for (const char* name : {"Shown", "Both", "Hidden", "Gone", "GoneToo"}) {
            GameObject& go = scene.CreateObject(name, &canvas.GetTransform());
            // Just "Shown" starts inactive, so each later check on it, "Both" and "Hidden" sees a
            // real change or the final say of the second list.
            go.SetActive(std::string(name) != "Shown");
        }
        controller.EnableList = {scene.Find("Shown"), scene.Find("Gone"), scene.Find("Both")};
        controller.DisableList = {scene.Find("Both"), scene.Find("Hidden"), scene.Find("GoneToo")};
    });
    // Destroyed after the lists were filled, so the lists keep their entries but these now read as
    // null. The controller has to report them and still handle the entries that follow, such as
    // "Both" after "Gone".
    engine.DestroyImmediate(Find("Gone"));
    engine.DestroyImmediate(Find("GoneToo"));
    log.clear();

    EXPECT_EQ(dispatcher.Press("ControlsToggle"), PressResult::Pressed);
    EXPECT_TRUE(Find("Shown").ActiveSelf());
    EXPECT_FALSE(Find("Both").ActiveSelf()) << "in both lists: hidden last";
    EXPECT_FALSE(Find("Hidden").ActiveSelf());
    // ElementsAre wants exactly these two lines in this order, one for each list, with the name of
    // the object that carries the controller.
    EXPECT_THAT(
        log, ElementsAre(
                 "UIEnableController: Some item in enable list is null. Object: ControlsToggle",
                 "UIEnableController: Some item in disable list is null. Object: ControlsToggle"));

    // Empty lists do nothing and say nothing.
    UIEnableController& controller = *Find("ControlsToggle").GetComponent<UIEnableController>();
    controller.EnableList.clear();
    controller.DisableList.clear();
    log.clear();
    controller.OnClickEvent();
    EXPECT_THAT(log, IsEmpty());
}

// The four cases cover each pairing of current mode and filter mode: the object goes inactive
// exactly when the two are equal.
TEST_F(HudSwitchesTest, ModeFilterHidesControlsOfTheOtherMode) {
    struct Case {
        GameMode current;
        GameMode hiddenIn;
        bool isShown;
    };
    const Case cases[] = {
        {GameMode::SurvivalMode, GameMode::SurvivalMode, false},
        {GameMode::SurvivalMode, GameMode::CreativeMode, true},
        {GameMode::CreativeMode, GameMode::SurvivalMode, true},
        {GameMode::CreativeMode, GameMode::CreativeMode, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Set before the scene loads, because the filter asks for the mode when it starts. The
        // lambda holds its own copy of the mode.
        OffObjectOnNeededGameMode::SetGameModeSource([mode = c.current] { return mode; });
        const std::string scene = "Mode" + std::to_string(n++);
        Load(
            [hidden = c.hiddenIn](Scene& s) {
                s.CreateObject("FlyControls").AddComponent<OffObjectOnNeededGameMode>(hidden);
            },
            scene);
        engine.Tick(FRAME); // the filter acts at start
        EXPECT_EQ(Find("FlyControls").ActiveSelf(), c.isShown)
            << static_cast<int>(c.current) << " " << static_cast<int>(c.hiddenIn);
    }
    // With no source set, the current mode falls back to survival.
    OffObjectOnNeededGameMode::SetGameModeSource({});
    EXPECT_EQ(OffObjectOnNeededGameMode::CurrentGameMode(), GameMode::SurvivalMode);
}

TEST_F(HudSwitchesTest, ActiveChangerSwitchesItsTarget) {
    Load([](Scene& scene) {
        GameObject& target = scene.CreateObject("Target");
        scene.CreateObject("Switch").AddComponent<ObjectActiveChanger>(&target);
        scene.CreateObject("Orphan").AddComponent<ObjectActiveChanger>();
    });
    ObjectActiveChanger& changer = *Find("Switch").GetComponent<ObjectActiveChanger>();
    changer.Change(false);
    EXPECT_FALSE(Find("Target").ActiveSelf());
    changer.Change(true);
    EXPECT_TRUE(Find("Target").ActiveSelf());
    engine.DestroyImmediate(Find("Target"));
    // Neither of the last two calls has an expectation: one has a destroyed target, the other was
    // given none, and the test passes when both return without a crash.
    changer.Change(false);
    Find("Orphan").GetComponent<ObjectActiveChanger>()->Change(true);
}

} // namespace
} // namespace hm
