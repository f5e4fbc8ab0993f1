// ScrollRect keeps its sizes and position inside their ranges, whatever it is handed; as a
// scroll view it follows drags, hands on the ones it does not use, and glides to a stop.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace hm {
namespace {

using test::MakeCanvas;
using test::MakeRect;

// Fed to the setters to check that it is replaced: NaN compares unequal even to itself, so a
// stored one would fail EXPECT_EQ.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// Works on a bare ScrollRect in the persistent scene, with no canvas, content or touches, so the
// sizes and positions are just those the tests hand in.
class ScrollRectTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below engine: members are initialised in declaration order, and this reference is
    // taken from an object the engine creates.
    ScrollRect& scroll = engine.PersistentScene().CreateObject("List").AddComponent<ScrollRect>();
};

// Each axis is clamped to 0..1 by itself, so (-0.5, 1.5) becomes (0, 1). NaN becomes 0, which
// plain less-than and greater-than checks would not achieve, as both are false for it.
TEST_F(ScrollRectTest, PositionStaysInsideTheUnitRange) {
    struct Case {
        Vec2 given;
        Vec2 kept;
    };
    const Case cases[] = {
        {{0.25f, 0.75f}, {0.25f, 0.75f}},
        {{-0.5f, 1.5f}, {0.0f, 1.0f}},
        {{NOT_A_NUMBER, NOT_A_NUMBER}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        scroll.SetNormalizedPosition(c.given);
        EXPECT_EQ(scroll.NormalizedPosition(), c.kept);
    }
    // The single-axis setters clamp too, and setting the vertical one must leave the horizontal 1
    // in place.
    scroll.SetHorizontalNormalizedPosition(2.0f);
    scroll.SetVerticalNormalizedPosition(-1.0f);
    EXPECT_EQ(scroll.NormalizedPosition(), Vec2(1.0f, 0.0f));
}

// The scrollable size is content minus viewport, floored at zero per axis: 200 - 300 gives 0 and
// 1000 - 400 gives 600.
TEST_F(ScrollRectTest, ContentThatFitsHasNothingToScroll) {
    scroll.SetViewportSize({300.0f, 400.0f});
    scroll.SetContentSize({200.0f, 1000.0f});
    EXPECT_EQ(scroll.ScrollableSize(), Vec2(0.0f, 600.0f));

    // Unusable sizes are stored as 0, and an empty content in a 300 x 400 viewport must not yield
    // a negative range.
    scroll.SetContentSize({-5.0f, NOT_A_NUMBER});
    EXPECT_EQ(scroll.ContentSize(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(scroll.ScrollableSize(), Vec2(0.0f, 0.0f));
}

} // namespace
} // namespace hm

namespace hm {
namespace {

using test::MakeCanvas;
using test::MakeRect;

using test::DragRecorder;
using test::UIFixture;

// A vertical list (viewport 100,100 400x400, masked) of six 200-high rows with buttons, inside a
// sideways pager that takes drags the list does not use.
class ScrollViewTest : public UIFixture {
protected:
    // Nests rows in content, content in the masked list, and the list in the pager, so that a drag
    // the list declines has a handler further up to go to.
    void SetUp() override {
        Load([this](Scene& scene) {
            GameObject& canvas = MakeCanvas(scene);
            GameObject& pager = MakeRect(scene, canvas, "Pager", {0, 0, 1000, 800});
            pager.AddComponent<DragRecorder>(events);
            GameObject& list = MakeRect(scene, pager, "List", {100, 100, 400, 400});
            list.AddComponent<RectMask>();
            ScrollRect& scroll = list.AddComponent<ScrollRect>();
            scroll.Horizontal = false;
            // Without a glide the content stays where the finger left it, which lets the drag
            // tests expect exact positions.
            scroll.Inertia = false;
            GameObject& content = scene.CreateObject("Content", &list.GetTransform());
            RectTransform& contentRect = content.AddComponent<RectTransform>();
            // Anchor and pivot are both the top left corner, so the content hangs down from the
            // viewport's top edge; its height is six rows of 200.
            contentRect.Place({0.0f, 1.0f}, {400.0f, 1200.0f});
            scroll.Content = contentRect;
            for (int i = 0; i < 6; ++i) {
                const std::string name = "Row" + std::to_string(i);
                GameObject& row = scene.CreateObject(name, &content.GetTransform());
                // Y points up, so each row's offset from the content's top is negative: Row2 sits
                // at -400.
                row.AddComponent<RectTransform>().Place({0.0f, 1.0f}, {400.0f, 200.0f},
                                                        {0.0f, -200.0f * static_cast<float>(i)});
                // Hit testing goes through graphics, so a row needs an Image for a touch to land
                // on it.
                row.AddComponent<Image>();
                row.AddComponent<Button>().OnClick.Subscribe(
                    [this, name] { clicks.push_back(name); });
            }
        });
        scroll = Find("List").GetComponent<ScrollRect>();
        content = Find("Content").GetComponent<RectTransform>();
    }

    // Keeps the order of the pager's drag events and drops the other pointer events that share the
    // list, so an empty result means that no drag reached it.
    std::vector<std::string> PagerDrags() const {
        std::vector<std::string> out;
        for (const std::string& e : events) {
            if (e == "Pager:begin" || e == "Pager:drag" || e == "Pager:end")
                out.push_back(e);
        }
        return out;
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ScrollViewTest, DraggingScrollsTheContentAndCancelsTheRowsClick) {
    EXPECT_EQ(scroll->ScrollableSize(), Vec2(0.0f, 800.0f));
    // The viewport's top is at 500, so the content starts at 500 - 1200 = -700. A normalized
    // position of 1 is the top and 0 the bottom.
    EXPECT_EQ(content->ScreenRect(), (Rect{100, -700, 400, 1200})) << "top at the top";
    // Starts outside 0..1, so it can match the scroll position only if OnValueChanged has fired.
    Vec2 lastReported{-1.0f};
    scroll->OnValueChanged.Subscribe([&](Vec2 p) { lastReported = p; });

    // The drag starts where the threshold is passed (y 360) and carries the content 190 up.
    Drag({300, 350}, {{300, 360}, {300, 450}, {300, 550}});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f - 190.0f / 800.0f);
    EXPECT_EQ(lastReported, scroll->NormalizedPosition());
    EXPECT_EQ(content->ScreenRect().y, -510.0f);

    // Far past the end stops at the bottom.
    Drag({300, 150}, {{300, 160}, {300, 2000}});
    // The finger goes 1840 past the threshold point while only 610 of the range is left, so the
    // position stops at 0 with the content's lower edge on the viewport's, at y 100.
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    EXPECT_EQ(content->ScreenRect().y, 100.0f);
    EXPECT_TRUE(PagerDrags().empty());

    // A tap without a drag still presses the row under the finger.
    Tap({300, 200});
    // At the bottom the content spans y 100 to 1300 and Row5 its lowest 200, which holds the tap
    // at y 200.
    EXPECT_EQ(clicks, std::vector<std::string>{"Row5"});
}

// The first move is 20 across and 2 up, and the list has horizontal scrolling off, so the whole
// gesture goes to the pager. That one move yields both the begin and the first drag.
TEST_F(ScrollViewTest, ASidewaysDragGoesToTheHandlerAbove) {
    Drag({300, 350}, {{320, 352}, {450, 355}});
    EXPECT_EQ(PagerDrags(),
              (std::vector<std::string>{"Pager:begin", "Pager:drag", "Pager:drag", "Pager:end"}));
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_FALSE(scroll->IsDragging());

    // The next gesture is judged afresh.
    events.clear();
    Drag({300, 350}, {{300, 380}, {300, 420}});
    EXPECT_TRUE(PagerDrags().empty());
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1.0f);
}

// At the top Row1 covers y 100 to 300 and Row2 -100 to 100. The point at y 50 lies inside Row2's
// rectangle, but the list's mask cuts it off at 100 and the hit falls through to the pager.
TEST_F(ScrollViewTest, RowsScrolledOutOfTheViewportCannotBeHit) {
    EXPECT_EQ(dispatcher.Raycast({300, 150})->Name(), "Row1");
    EXPECT_EQ(dispatcher.Raycast({300, 50})->Name(), "Pager") << "Row2 lies below the viewport";
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(dispatcher.Raycast({300, 150})->Name(), "Row5");
}

TEST_F(ScrollViewTest, TheGlideSlowsToAStopAndGrowingContentKeepsThePosition) {
    scroll->Inertia = true;
    Drag({300, 200}, {{300, 215}, {300, 315}});
    const float released = scroll->VerticalNormalizedPosition();
    // Moving the content up lowers the normalized position, and the velocity carries that same
    // negative sign.
    EXPECT_LT(scroll->Velocity().y, 0.0f);
    for (int i = 0; i < 80; ++i)
        engine.Tick(FRAME);
    // Exact equality requires the glide to end at zero, not merely to become very slow.
    EXPECT_EQ(scroll->Velocity(), Vec2(0.0f));
    const float stopped = scroll->VerticalNormalizedPosition();
    EXPECT_LT(stopped, released);
    // Staying above 0 shows that the glide ran out by itself and was not stopped by the end of the
    // content.
    EXPECT_GT(stopped, 0.0f);

    content->SizeDelta.y = 2000.0f;
    engine.Tick(FRAME);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), stopped);
    // The kept value is the fraction, not the pixel offset. The range is now 1600, so the
    // content's y runs from -1500 at position 1 to 100 at position 0.
    EXPECT_NEAR(content->ScreenRect().y, 100.0f + (400.0f - 2000.0f) * stopped, 1e-2f);
}

} // namespace
} // namespace hm
