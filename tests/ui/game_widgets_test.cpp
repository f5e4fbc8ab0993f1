// The small widgets: the two-image toggle, the press-coloured button, the breathing scale, the
// loading tip and the version label.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game_ui_fixture.h"
#include "platform/loc/localization.h"
#include "platform/res/temp_tree.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui/button_handler.h"
#include "ui/custom_toggle.h"
#include "ui/infinite_scroll_animation.h"
#include "ui/tips.h"
#include "ui/version_text.h"
#include "ui/zoom_animation.h"

namespace hm {
namespace {

using test::MakeCanvas;
using test::MakeRect;

using test::GameUIFixture;
using ::testing::ElementsAre;

using GameWidgetsTest = GameUIFixture;

// The order is proved from inside the listener: it records the value it was given together with
// what the "on" image shows at that moment. A toggle that told the scene first would give "off
// drawn on".
TEST_F(GameWidgetsTest, CustomToggleRedrawsBeforeItTellsTheScene) {
    Load([](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        GameObject& go = MakeRect(scene, canvas, "Music", {0, 0, 100, 100});
        // The toggle starts on, so the first press below turns it off and the second turns it on
        // again.
        go.AddComponent<Toggle>(true);
        CustomToggle& custom = go.AddComponent<CustomToggle>();
        custom.DisableImage = MakeRect(scene, go, "Off", {0, 0, 100, 100}).GetComponent<Image>();
        custom.EnableImage = MakeRect(scene, go, "On", {0, 0, 100, 100}).GetComponent<Image>();
    });
    CustomToggle& custom = *Find("Music").GetComponent<CustomToggle>();
    const Image& on = *custom.EnableImage;
    const Image& off = *custom.DisableImage;
    EXPECT_TRUE(on.IsEnabled());
    EXPECT_FALSE(off.IsEnabled());

    std::vector<std::string> seen;
    custom.OnToggleValueChanged.AddSceneListener([&](bool isOn) {
        seen.push_back(std::string(isOn ? "on" : "off") +
                       (on.IsEnabled() ? " drawn on" : " drawn off"));
    });
    EXPECT_EQ(dispatcher.Press("Music"), PressResult::Pressed);
    EXPECT_EQ(dispatcher.Press("Music"), PressResult::Pressed);
    EXPECT_THAT(seen, ElementsAre("off drawn off", "on drawn on"));

    // An image that is gone is skipped.
    custom.DisableImage.Reset();
    // Called directly rather than through a press, with the "off" image reference empty; the
    // remaining image must still be updated.
    custom.UpdateToggle(false);
    EXPECT_FALSE(on.IsEnabled());
}

TEST_F(GameWidgetsTest, ButtonHandlerColoursWhilePressedAndTapsOnRelease) {
    const Color normal{1.0f, 1.0f, 1.0f, 1.0f};
    const Color down{0.5f, 0.5f, 0.5f, 1.0f};
    Load([&](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        // The handler is given an empty image reference, and the test then reads the tint from the
        // Image on the button's own object.
        MakeRect(scene, canvas, "PauseB", {100, 100, 100, 100})
            .AddComponent<ButtonHandler>(Ref<Image>{}, normal, down);
    });
    const Image& image = *Find("PauseB").GetComponent<Image>();
    // Taps are compared with this starting count, so the test does not depend on the manager
    // holding no sounds beforehand.
    const int taps = TapCount();
    engine.Touches().touches = {{0, TouchPhase::Began, {150, 150}, {}}};
    Frames(1);
    EXPECT_EQ(image.Tint, down);
    EXPECT_EQ(TapCount(), taps);
    // Same finger and same point, now ended: the colour returns and exactly one tap is added,
    // where the press itself added none.
    engine.Touches().touches = {{0, TouchPhase::Ended, {150, 150}, {}}};
    Frames(1);
    EXPECT_EQ(image.Tint, normal);
    EXPECT_EQ(TapCount(), taps + 1);
}

TEST_F(GameWidgetsTest, ZoomAnimationBreathesForEverAndPausesWhileDisabled) {
    Load([](Scene& scene) {
        GameObject& go = scene.CreateObject("Offer");
        // The starting scale of 2 differs from both ends, 1 and 3, so the return to it can be told
        // apart as a step of its own.
        go.GetTransform().SetLocalScale(Vec3(2.0f));
        go.AddComponent<ZoomAnimation>(1.0f, 3.0f, 0.5f);
    });
    Transform& t = Find("Offer").GetTransform();
    // Each step takes 0.5 s (4 frames, the loading frame being the first): to 1, to 3, back
    // to 2, and again.
    const float expected[] = {1.0f, 3.0f, 2.0f, 1.0f, 3.0f};
    bool isFirst = true;
    for (float scale : expected) {
        Frames(isFirst ? 3 : 4);
        isFirst = false;
        EXPECT_NEAR(t.LocalScale().x, scale, 1e-4f);
        EXPECT_NEAR(t.LocalScale().y, scale, 1e-4f);
    }
    // Disabled at scale 3, the object must hold it; two more running frames would have moved it
    // part of the way back towards 2.
    Find("Offer").GetComponent<ZoomAnimation>()->SetEnabled(false);
    Frames(2);
    EXPECT_NEAR(t.LocalScale().x, 3.0f, 1e-4f);
}

// Three strips 100 units wide drift right at 10 units a frame; the jump of 300 brings the one
// that passes 150 round behind the others.
class ScrollStripsTest : public GameUIFixture {
protected:
    // Places the strips at -100, 0 and 100. A speed of 80 over a frame of 0.125 s gives the 10
    // units a frame, and a strip reaching 150 lands on 150 - 300 = -150. The argument is the
    // position at which a strip that jumped is shown again.
    void Build(float activeAt) {
        Load([activeAt](Scene& scene) {
            GameObject& canvas = MakeCanvas(scene);
            std::vector<Ref<GameObject>> strips;
            for (int k = 0; k < 3; ++k) {
                const std::string name = "Strip" + std::to_string(k);
                strips.emplace_back(
                    MakeRect(scene, canvas, name.c_str(), {(k - 1) * 100.0f, 0, 100, 10}));
            }
            InfiniteScrollAnimation::Settings drift;
            drift.MoveSpeed = 80.0f;
            drift.AddXPosition = -300.0f;
            drift.NeedRemoveBackgroundXPos = 150.0f;
            drift.NeedActiveBackgroundXPos = activeAt;
            canvas.AddComponent<InfiniteScrollAnimation>(std::move(strips), drift);
        });
    }
    float X(int k) { return Strip(k).GetComponent<RectTransform>()->AnchoredPosition.x; }
    GameObject& Strip(int k) { return Find("Strip" + std::to_string(k)); }
};

TEST_F(ScrollStripsTest, StripsLoopForEverWithoutAGapBetweenThem) {
    // Showing again at -150, the very place where a jump lands, means no strip is ever seen hidden
    // in this test.
    Build(-150.0f);
    const float start = X(1);
    int jumps = 0;
    float last = X(2);
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        std::vector<float> xs{X(0), X(1), X(2)};
        // Each jump changes which strip is leftmost, so the positions are sorted before the gaps
        // between neighbours are measured.
        std::sort(xs.begin(), xs.end());
        EXPECT_NEAR(xs[1] - xs[0], 100.0f, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(xs[2] - xs[1], 100.0f, 1e-3f) << "frame " << frame;
        EXPECT_GE(xs[0], -150.0f);
        EXPECT_LT(xs[2], 150.0f);
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(Strip(k).ActiveSelf()) << "strip " << k << " at frame " << frame;
        // Strips drift only to the right, so a smaller x than in the frame before can only mean a
        // jump.
        jumps += X(2) < last ? 1 : 0;
        last = X(2);
    }
    // Strip 2 stands at 110 after loading, so it jumps on the 4th, 34th and 64th of the 90 frames.
    // Those frames cover 900 units, three times the 300 of a jump.
    EXPECT_EQ(jumps, 3) << "the last strip comes round once every 30 frames";
    EXPECT_NEAR(X(1), start, 1e-3f) << "three whole loops end where they began";
}

TEST_F(ScrollStripsTest, AStripThatCameRoundStaysHiddenUntilItReachesItsPlace) {
    Build(-120.0f);
    std::vector<bool> shown;
    // The right strip (at 110 after the loading frame) reaches 150 on the fourth frame, lands
    // on -150 and shows again at -120.
    for (int frame = 0; frame < 9; ++frame) {
        Frames(1);
        shown.push_back(Strip(2).ActiveSelf());
    }
    // Strip 2 goes through 120, 130 and 140 while shown, then -150, -140 and -130 while hidden,
    // and from -120 it is shown again, ending at -100.
    EXPECT_THAT(shown, ElementsAre(true, true, true, false, false, false, true, true, true));
    EXPECT_NEAR(X(2), -100.0f, 1e-3f);
}

// The tip is picked at random, so 200 are made and their distinct terms collected. The exact match
// checks both that all five turn up and that no other term does.
TEST_F(GameWidgetsTest, LoadingTipIsOneOfTheFirstFiveNeverTheSixth) {
    test::TempTree terms;
    terms.Write("localization/languages.json", R"({"Languages":[{"Code":"en","Name":"English"}]})");
    // Only the third tip has a text here, so the translation is checked only on the rounds that
    // pick that term.
    terms.Write("localization/en.json", R"({"loadingtip3":"Torches keep creatures away."})");
    Localization localization;
    localization.Load(Resources({terms.Root()}));

    std::set<std::string> keys;
    bool translated = false;
    Load([](Scene& scene) { scene.CreateObject("Tips"); });
    for (int i = 0; i < 200; ++i) {
        GameObject& go = engine.ActiveScene()->CreateObject("Tip");
        Text& text = go.AddComponent<Text>();
        // The localization is handed over before the frame runs, so the text the test reads
        // afterwards can come from its own small table.
        go.AddComponent<Tips>().SetLocalization(&localization);
        Frames(1);
        const Tips& tips = *go.GetComponent<Tips>();
        keys.insert(tips.Term());
        if (tips.Term() == "loadingtip3")
            translated = text.Value == "Torches keep creatures away.";
        // Each round removes its tip, so they do not pile up in the scene over the 200 rounds.
        engine.Destroy(go);
    }
    // A std::set iterates in sorted order, which is why the terms can be listed in a fixed order
    // whatever order they were drawn in.
    EXPECT_THAT(keys, ElementsAre("loadingtip1", "loadingtip2", "loadingtip3", "loadingtip4",
                                  "loadingtip5"));
    EXPECT_TRUE(translated);
    EXPECT_EQ(Tips::TipName, "loadingtip");
}

// Covers both ways of making the component: without arguments, where it writes to the Text already
// on its object in its default format, and with an explicit Text and format.
TEST_F(GameWidgetsTest, VersionTextShowsTheBuildsVersion) {
    Load([](Scene& scene) {
        scene.CreateObject("Version").AddComponent<Text>();
        scene.Find("Version")->AddComponent<VersionText>();
        GameObject& custom = scene.CreateObject("Custom");
        // The placeholder appears twice to check that every occurrence is replaced: a version of
        // 1.2 would give "v1.2 (1.2)".
        custom.AddComponent<VersionText>(custom.AddComponent<Text>(), "v{0} ({0})");
    });
    EXPECT_EQ(VersionText::ApplicationVersion(), HM_EXPECTED_VERSION);
    // The expected texts are joined from adjacent literals, so HM_EXPECTED_VERSION must be defined
    // as a quoted string.
    EXPECT_EQ(Find("Version").GetComponent<Text>()->Value, "Hollowmere 3D " HM_EXPECTED_VERSION);
    EXPECT_EQ(Find("Custom").GetComponent<Text>()->Value,
              "v" HM_EXPECTED_VERSION " (" HM_EXPECTED_VERSION ")");
}

} // namespace
} // namespace hm
