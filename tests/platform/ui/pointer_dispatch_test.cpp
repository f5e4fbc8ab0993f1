// Hit testing in draw order, canvas groups and masks, several fingers, click against drag, and
// pressing widgets by name or path — all through a loaded scene and the engine's touches.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "ui_fixture.h"

namespace hm {
namespace {

using test::MakeCanvas;
using test::MakeRect;

using test::DragRecorder;
using test::PointerRecorder;
using test::UIFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two overlapping panels on a canvas, the second drawn on top; each holds a button.
//   Back  (100,100 400x400) with BackButton  (50,50 100x100) inside
//   Front (300,300 400x400) with FrontButton (0,0 100x100) inside, i.e. at (300,300)
class PointerDispatchTest : public UIFixture {
protected:
    void SetUp() override {
        Load([this](Scene& scene) {
            struct Layout {
                const char* panel;
                const char* button;
                Rect area;
                Vec2 buttonAt;
            };
            const Layout layouts[] = {{"Back", "BackButton", {100, 100, 400, 400}, {50, 50}},
                                      {"Front", "FrontButton", {300, 300, 400, 400}, {0, 0}}};
            GameObject& canvas = MakeCanvas(scene);
            for (const Layout& l : layouts) {
                GameObject& p = MakeRect(scene, canvas, l.panel, l.area);
                p.AddComponent<PointerRecorder>(events);
                GameObject& b =
                    MakeRect(scene, p, l.button, {l.buttonAt.x, l.buttonAt.y, 100, 100});
                b.AddComponent<PointerRecorder>(events);
                const std::string name = l.button;
                b.AddComponent<Button>().OnClick.Subscribe(
                    [this, name] { clicks.push_back(name); });
            }
        });
    }

    std::vector<std::string> clicks;
};

TEST_F(PointerDispatchTest, TopmostTargetWinsInDrawOrder) {
    struct Case {
        Vec2 point;
        const char* hit;
    };
    const Case cases[] = {
        {{160, 160}, "BackButton"},  // only the back panel's button is there
        {{450, 450}, "Front"},       // both panels: the later sibling draws on top
        {{320, 320}, "FrontButton"}, // a child draws over its parent
        {{50, 50}, nullptr},         // nothing
    };
    for (const Case& c : cases) {
        GameObject* hit = dispatcher.Raycast(c.point);
        EXPECT_EQ(hit ? hit->Name() : std::string("none"), c.hit ? c.hit : "none");
    }
    // Bringing the back panel forward changes the answer.
    Find("Back").GetTransform().SetAsLastSibling();
    EXPECT_EQ(dispatcher.Raycast({450, 450})->Name(), "Back");
}

TEST_F(PointerDispatchTest, CanvasGroupsAndMasksDecideWhatCanBeHit) {
    CanvasGroup& group = Find("Front").AddComponent<CanvasGroup>();

    group.BlocksRaycasts = false;
    EXPECT_EQ(dispatcher.Raycast({320, 320})->Name(), "Back") << "seen through";
    Tap({320, 320});
    EXPECT_THAT(clicks, IsEmpty());

    // A child group cannot take back what its parent let through...
    group.BlocksRaycasts = true;
    group.Interactable = false;
    Tap({320, 320});
    EXPECT_THAT(clicks, IsEmpty()) << "caught, but not interactable";
    EXPECT_EQ(dispatcher.Raycast({320, 320})->Name(), "FrontButton");

    // ...unless it ignores its parents.
    group.Interactable = true;
    group.BlocksRaycasts = false;
    CanvasGroup& own = Find("FrontButton").AddComponent<CanvasGroup>();
    EXPECT_EQ(dispatcher.Raycast({320, 320})->Name(), "Back");
    own.IgnoreParentGroups = true;
    EXPECT_EQ(dispatcher.Raycast({320, 320})->Name(), "FrontButton");

    // Alphas multiply down to a group that ignores its parents.
    group.Alpha = 0.5f;
    own.Alpha = 0.5f;
    EXPECT_EQ(CanvasGroup::EffectiveAlpha(Find("FrontButton")), 0.5f);
    own.IgnoreParentGroups = false;
    EXPECT_EQ(CanvasGroup::EffectiveAlpha(Find("FrontButton")), 0.25f);
    own.IgnoreParentGroups = true;

    // A mask on the back panel cuts its button's part outside the panel.
    GameObject& back = Find("Back");
    back.GetTransform().SetAsLastSibling();
    Find("BackButton").GetComponent<RectTransform>()->AnchoredPosition = {350, 50};
    EXPECT_EQ(dispatcher.Raycast({520, 160})->Name(), "BackButton") << "sticks out, unmasked";
    back.AddComponent<RectMask>();
    EXPECT_EQ(dispatcher.Raycast({480, 160})->Name(), "BackButton");
    EXPECT_EQ(dispatcher.Raycast({520, 160}), nullptr) << "clipped away";

    // Graphics that are not raycast targets are never hit.
    Find("BackButton").GetComponent<Image>()->RaycastTarget = false;
    EXPECT_EQ(dispatcher.Raycast({480, 160})->Name(), "Back");
}

TEST_F(PointerDispatchTest, APressGoesDownUpAndClicksWithEnterAndExit) {
    Tap({320, 320});
    EXPECT_THAT(events, ElementsAre("FrontButton:enter", "Front:enter", "FrontButton:down",
                                    "FrontButton:up", "FrontButton:click", "FrontButton:exit",
                                    "Front:exit"));
    EXPECT_THAT(clicks, ElementsAre("FrontButton"));
    EXPECT_EQ(dispatcher.PointerCount(), 0u);
}

TEST_F(PointerDispatchTest, SeveralFingersAreTrackedApart) {
    const Vec2 front{320, 320};
    const Vec2 back{160, 160};
    Frame({At(1, TouchPhase::Began, front)});
    Frame({At(1, TouchPhase::Stationary, front), At(2, TouchPhase::Began, back)});
    EXPECT_EQ(dispatcher.PointerCount(), 2u);
    EXPECT_TRUE(Find("FrontButton").GetComponent<Button>()->IsPressed());
    EXPECT_TRUE(Find("BackButton").GetComponent<Button>()->IsPressed());

    // Finger 2 lifts over its button and clicks; finger 1 slides off its own and lifts there.
    Frame({At(1, TouchPhase::Moved, {600, 600}), At(2, TouchPhase::Ended, back)});
    EXPECT_THAT(clicks, ElementsAre("BackButton"));
    EXPECT_TRUE(Find("FrontButton").GetComponent<Button>()->IsPressed());
    Frame({At(1, TouchPhase::Ended, {600, 600})});
    EXPECT_THAT(clicks, ElementsAre("BackButton")) << "released away from the button";
    EXPECT_FALSE(Find("FrontButton").GetComponent<Button>()->IsPressed());
}

TEST_F(PointerDispatchTest, AFingerThatVanishesIsReleasedWithoutAClick) {
    Frame({At(4, TouchPhase::Began, {320, 320})});
    events.clear();
    Frame({});
    EXPECT_THAT(events, ElementsAre("FrontButton:up", "FrontButton:exit", "Front:exit"));
    EXPECT_THAT(clicks, IsEmpty());

    // A touch that begins and ends inside one frame still taps.
    Frame({At(5, TouchPhase::Ended, {160, 160})});
    EXPECT_THAT(clicks, ElementsAre("BackButton"));
}

TEST_F(PointerDispatchTest, DragThresholdSeparatesClicksFromDrags) {
    // A drag handler on the front panel, around its button, in place of its plain recorder.
    Find("Front").GetComponent<PointerRecorder>()->SetEnabled(false);
    Find("Front").AddComponent<DragRecorder>(events);
    struct Case {
        float distance;
        bool clicks;
    };
    const Case cases[] = {{9.0f, true}, {10.0f, false}, {40.0f, false}};
    for (const Case& c : cases) {
        clicks.clear();
        events.clear();
        Drag({320, 320}, {{320 + c.distance, 320}});
        EXPECT_EQ(!clicks.empty(), c.clicks) << c.distance;
        const bool dragged = std::find(events.begin(), events.end(), "Front:begin") != events.end();
        EXPECT_EQ(dragged, !c.clicks) << c.distance;
    }
    // Once dragging, the button under the finger is let go at once and the drag follows.
    events.clear();
    Drag({320, 320}, {{340, 320}, {360, 330}});
    EXPECT_THAT(events, ElementsAre("FrontButton:enter", "Front:enter", "FrontButton:down",
                                    "Front:begin", "FrontButton:up", "Front:drag", "Front:drag",
                                    "Front:end", "FrontButton:exit", "Front:exit"));
    EXPECT_EQ(Find("Front").GetComponent<DragRecorder>()->LastPosition, Vec2(360, 330));

    // Without a drag handler, moving far still clicks when lifted over the same button.
    Find("Front").GetComponent<DragRecorder>()->SetEnabled(false);
    clicks.clear();
    Drag({320, 320}, {{380, 380}});
    EXPECT_THAT(clicks, ElementsAre("FrontButton"));

    dispatcher.SetDragThreshold(-1.0f);
    EXPECT_EQ(dispatcher.DragThreshold(), 0.0f);
}

TEST_F(PointerDispatchTest, PressByNameOrPathUsesTheSameSteps) {
    struct Case {
        const char* target;
        PressResult result;
    };
    const Case cases[] = {
        {"Canvas/Back/BackButton", PressResult::Pressed},
        {"FrontButton", PressResult::Pressed},
        {"Front", PressResult::Pressed}, // the recorder on the panel takes it
        {"Canvas/Nowhere", PressResult::NotFound},
        {"", PressResult::NotFound},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dispatcher.Press(c.target), c.result) << c.target;
    // Covered objects are pressed all the same: the press is by name, not by position.
    EXPECT_THAT(clicks, ElementsAre("BackButton", "FrontButton"));
    EXPECT_EQ(PressWidget(engine, "BackButton"), PressResult::Pressed);

    Find("BackButton").GetComponent<Button>()->Interactable = false;
    EXPECT_EQ(dispatcher.Press("BackButton"), PressResult::NotInteractable);
    Find("Front").AddComponent<CanvasGroup>().BlocksRaycasts = false;
    EXPECT_EQ(dispatcher.Press("FrontButton"), PressResult::Blocked);
    Find("Back").SetActive(false);
    EXPECT_EQ(dispatcher.Press("Canvas/Back/BackButton"), PressResult::Inactive);
    engine.ActiveScene()->CreateObject("Plain");
    EXPECT_EQ(dispatcher.Press("Plain"), PressResult::NoHandler);
    EXPECT_THAT(clicks, ElementsAre("BackButton", "FrontButton", "BackButton"));

    Engine other;
    EXPECT_EQ(PressWidget(other, "FrontButton"), PressResult::NoDispatcher);
}

TEST_F(PointerDispatchTest, AHandlerThatDestroysWhatAnotherFingerHoldsIsSafe) {
    // Finger 0 clicks the back button, which frees the front panel at once while finger 1 is
    // pressing the front button; finger 1 then lifts in the same frame.
    Find("BackButton").GetComponent<Button>()->OnClick.Subscribe([this] {
        if (GameObject* front = engine.ActiveScene()->Find("Front"))
            engine.DestroyImmediate(*front);
    });
    Frame({At(0, TouchPhase::Began, {160, 160}), At(1, TouchPhase::Began, {320, 320})});
    events.clear();
    Frame({At(0, TouchPhase::Ended, {160, 160}), At(1, TouchPhase::Ended, {320, 320})});
    EXPECT_THAT(clicks, ElementsAre("BackButton"));
    EXPECT_EQ(engine.ActiveScene()->Find("Front"), nullptr);
    EXPECT_EQ(dispatcher.PointerCount(), 0u);
    EXPECT_THAT(events,
                ElementsAre("BackButton:up", "BackButton:click", "BackButton:exit", "Back:exit"));

    // A window closed by hiding it is gone for the next touch of the same frame.
    Find("BackButton").GetComponent<Button>()->OnClick.Subscribe([this] {
        Find("Back").SetActive(false);
    });
    Frame({At(0, TouchPhase::Ended, {160, 160}), At(1, TouchPhase::Ended, {170, 170})});
    EXPECT_THAT(clicks, ElementsAre("BackButton", "BackButton"));
}

} // namespace
} // namespace hm
