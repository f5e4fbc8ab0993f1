// Canvas scaling and rectangle layout: anchors, pivots, size deltas, scales and moving by pivot.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui_fixture.h"

namespace hm {
namespace {

using test::MakeCanvas;
using test::MakeRect;

using test::UIFixture;

// Compares edge by edge within a thousandth of a pixel, since factors such as 0.5 or 1.5 pass
// through several float products before they reach the screen. The EXPECT form lets one bad
// rectangle report each wrong field instead of stopping at the first.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class RectLayoutTest : public UIFixture {
protected:
    void SetUp() override {
        Load([](Scene& scene) { MakeCanvas(scene); });
        // The lookups must follow Load, which builds the canvas they find; Find depends on
        // MakeCanvas naming its object "Canvas".
        canvasObject = &Find("Canvas");
        canvas = canvasObject->GetComponent<Canvas>();
    }

    // Leaves the new rectangle at its defaults, with anchors and pivot in the middle of the
    // parent. Tests that set only a size, such as the "Centred" box below, rely on that.
    RectTransform& AddRect(GameObject& parent, const char* name) {
        return engine.ActiveScene()
            ->CreateObject(name, &parent.GetTransform())
            .AddComponent<RectTransform>();
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// With a 2000 x 400 reference the width ratio is 1000 / 2000 = 0.5 and the height ratio 800 / 400
// = 2. A match of 0 takes the first, 1 the second, and 0.5 gives their geometric mean, sqrt(0.5 *
// 2) = 1. A zero reference side or a negative constant falls back to a factor of 1.
TEST_F(RectLayoutTest, ScalerKeepsTheReferenceLayout) {
    struct Case {
        const char* what;
        CanvasScaleMode mode;
        float constant;
        Vec2 reference;
        float match;
        float expected;
    };
    // The screen is 1000 x 800.
    const Case cases[] = {
        {"constant", CanvasScaleMode::ConstantPixelSize, 2.0f, {}, 0.0f, 2.0f},
        {"match width", CanvasScaleMode::ScaleWithScreenSize, 1.0f, {2000.0f, 400.0f}, 0.0f, 0.5f},
        {"match height", CanvasScaleMode::ScaleWithScreenSize, 1.0f, {2000.0f, 400.0f}, 1.0f, 2.0f},
        // Half way in log space: twice too narrow and twice too tall cancel out.
        {"blend", CanvasScaleMode::ScaleWithScreenSize, 1.0f, {2000.0f, 400.0f}, 0.5f, 1.0f},
        {"bad reference", CanvasScaleMode::ScaleWithScreenSize, 1.0f, {0.0f, 400.0f}, 0.5f, 1.0f},
        {"unusable constant", CanvasScaleMode::ConstantPixelSize, -3.0f, {}, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // One canvas serves every case, so each sets all four fields; otherwise a setting from the
        // case before would leak in.
        canvas->ScaleMode = c.mode;
        canvas->ScaleFactor = c.constant;
        canvas->ReferenceResolution = c.reference;
        canvas->MatchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->EffectiveScaleFactor(), c.expected, 1e-5f) << c.what;
        // The canvas size is in its own units, so a factor of 2 leaves 500 units across and
        // multiplying back must give the 1000 pixel screen width.
        EXPECT_NEAR(canvas->Size().x * c.expected, 1000.0f, 1e-2f) << c.what;
    }
}

TEST_F(RectLayoutTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect expected;
    };
    // The size is the anchor span times the parent's size plus SizeDelta, and the pivot lands at
    // its anchor point plus AnchoredPosition, with y pointing up. "centred" puts its left edge at
    // 500 + 10 - 50 = 460; "stretched with margins" is 1000 - 20 = 980 wide, leaving 10 on either
    // side.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, 20},
         {460, 395, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {10, 20, 980, 760}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-5, -5}, {895, 745, 100, 50}},
        {"full-width bar", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 40}, {0, 0}, {0, 380, 1000, 40}},
        {"pivot off the centre", {0, 0}, {0, 0}, {1, 0}, {100, 100}, {300, 0}, {200, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        RectTransform& rect = AddRect(*canvasObject, c.what);
        rect.AnchorMin = c.anchorMin;
        rect.AnchorMax = c.anchorMax;
        rect.Pivot = c.pivot;
        rect.SizeDelta = c.sizeDelta;
        rect.AnchoredPosition = c.anchoredPosition;
        // ExpectRect fails on its own lines, so the trace is what tells which case was being
        // checked.
        SCOPED_TRACE(c.what);
        ExpectRect(rect.ScreenRect(), c.expected);
    }
}

TEST_F(RectLayoutTest, CanvasAndLocalScalesCarryDownTheHierarchy) {
    canvas->ScaleFactor = 2.0f;
    RectTransform& box = AddRect(*canvasObject, "Box");
    // The first argument sets the corner that is both anchor and pivot, here the bottom left. At a
    // scale of 2 the offset of 10 becomes 20 pixels and the side of 100 becomes 200.
    box.Place({0.0f, 0.0f}, {100.0f, 100.0f}, {10.0f, 10.0f});
    ExpectRect(box.ScreenRect(), {20, 20, 200, 200});

    // Scaled about its pivot; its child is laid out in the box's own (unscaled) units.
    RectTransform& centred = AddRect(*canvasObject, "Centred");
    centred.SizeDelta = {100.0f, 100.0f};
    centred.GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
    // The canvas is 500 x 400 units, so the centre stays at pixel (500, 400). The side is 100 *
    // 1.5 * 2 = 300, which puts the left edge at 500 - 150 = 350.
    ExpectRect(centred.ScreenRect(), {350, 250, 300, 300});
    RectTransform& inner = AddRect(centred.GetGameObject(), "Inner");
    inner.StretchToParent();
    inner.SizeDelta = {-20.0f, -20.0f};
    // Size() leaves out both scales: 100 - 20 = 80 units. On screen each unit is 3 pixels, so the
    // side is 240 and the margin of 10 units becomes 30, moving the corner from 350 to 380.
    EXPECT_NEAR(inner.Size().x, 80.0f, 1e-4f);
    ExpectRect(inner.ScreenRect(), {380, 280, 240, 240});

    // An object without a rectangle hands its parent's on unchanged.
    GameObject& group = engine.ActiveScene()->CreateObject("Group", &centred.GetTransform());
    RectTransform& leaf = AddRect(group, "Leaf");
    leaf.StretchToParent();
    ExpectRect(leaf.ScreenRect(), centred.ScreenRect());
}

// The parent's scale differs by axis, giving 2 * 0.5 = 1 pixel per unit across and 2 * 2 = 4 up,
// so a conversion that mixed up the axes or skipped a scale would not read back the same values.
TEST_F(RectLayoutTest, MovingByPivotRoundTripsUnderAScaledParent) {
    canvas->ScaleFactor = 2.0f;
    RectTransform& parent = AddRect(*canvasObject, "Parent");
    parent.StretchToParent();
    parent.GetTransform().SetLocalScale({0.5f, 2.0f, 1.0f});
    RectTransform& child = AddRect(parent.GetGameObject(), "Child");
    child.AnchorMin = {0.2f, 0.3f};
    child.AnchorMax = {0.6f, 0.3f};

    child.SetPosition({123.0f, 456.0f});
    EXPECT_NEAR(child.Position().x, 123.0f, 1e-3f);
    EXPECT_NEAR(child.Position().y, 456.0f, 1e-3f);

    // The child's anchors span 0.4 of a 500 unit parent, or 200 units, so a width of 40 needs a
    // SizeDelta of -160. The vertical anchors coincide, so there the delta is the height itself.
    child.SetSize({40.0f, 30.0f});
    EXPECT_NEAR(child.Size().x, 40.0f, 1e-4f);
    EXPECT_NEAR(child.Size().y, 30.0f, 1e-4f);
}

} // namespace
} // namespace hm
