// ScrollRect keeps its sizes and position inside their ranges, whatever it is handed.
#include <limits>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/ui/scroll_rect.h"

namespace hm {
namespace {

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

class ScrollRectTest : public ::testing::Test {
protected:
    Engine engine;
    ScrollRect& scroll = engine.PersistentScene().CreateObject("List").AddComponent<ScrollRect>();
};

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
    scroll.SetHorizontalNormalizedPosition(2.0f);
    scroll.SetVerticalNormalizedPosition(-1.0f);
    EXPECT_EQ(scroll.NormalizedPosition(), Vec2(1.0f, 0.0f));
}

TEST_F(ScrollRectTest, ContentThatFitsHasNothingToScroll) {
    scroll.SetViewportSize({300.0f, 400.0f});
    scroll.SetContentSize({200.0f, 1000.0f});
    EXPECT_EQ(scroll.ScrollableSize(), Vec2(0.0f, 600.0f));

    scroll.SetContentSize({-5.0f, NOT_A_NUMBER});
    EXPECT_EQ(scroll.ContentSize(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(scroll.ScrollableSize(), Vec2(0.0f, 0.0f));
}

} // namespace
} // namespace hm
