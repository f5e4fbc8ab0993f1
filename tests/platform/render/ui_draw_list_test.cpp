// The interface draw list: nine-slice geometry, fills, clipping and command merging.
#include <gtest/gtest.h>

#include "platform/render/ui_draw_list.h"

namespace hm {
namespace {

// An atlas of 100x100 with a 20x20 sprite at (40, 40) and borders 5 (left, right), 4 (top,
// bottom).
class UiDrawListTest : public ::testing::Test {
protected:
    UiDrawListTest() { list.SetAtlas(100, 100, &white); }

    // The quad (four vertices) at `index`: its top-left position and size, and its uv corners.
    struct Quad {
        Rect Screen;
        Vec4 Uv;
    };
    Quad QuadAt(std::size_t index) const {
        const auto& v = list.Vertices();
        const UiVertex& a = v[index * 4];
        const UiVertex& c = v[index * 4 + 2];
        return {
            {a.Position.x, a.Position.y, c.Position.x - a.Position.x, c.Position.y - a.Position.y},
            {a.Uv.x, a.Uv.y, c.Uv.x, c.Uv.y}};
    }
    std::size_t QuadCount() const { return list.Vertices().size() / 4; }

    SpriteRecord white{"Textures/UI/White", 0, 0, 4, 4, 0, 0, 0, 0};
    SpriteRecord panel{"Textures/UI/Panel", 40, 40, 20, 20, 5, 4, 5, 4};
    UiDrawList list;
};

TEST_F(UiDrawListTest, NineSliceKeepsCornersAndStretchesTheRest) {
    list.AddSprite({0, 0, 200, 100}, panel, {}, SpriteDrawMode::Sliced, 2.0f);
    ASSERT_EQ(QuadCount(), 9u);
    const Quad topLeft = QuadAt(0);
    EXPECT_EQ(topLeft.Screen, (Rect{0, 0, 10, 8})); // borders doubled by the scale
    EXPECT_FLOAT_EQ(topLeft.Uv.x, 0.40f);
    EXPECT_FLOAT_EQ(topLeft.Uv.z, 0.45f);
    EXPECT_FLOAT_EQ(topLeft.Uv.w, 0.44f);
    const Quad centre = QuadAt(4);
    EXPECT_EQ(centre.Screen, (Rect{10, 8, 180, 84}));
    EXPECT_FLOAT_EQ(centre.Uv.x, 0.45f);
    EXPECT_FLOAT_EQ(centre.Uv.z, 0.55f);
    const Quad bottomRight = QuadAt(8);
    EXPECT_EQ(bottomRight.Screen, (Rect{190, 92, 10, 8}));
    EXPECT_FLOAT_EQ(bottomRight.Uv.z, 0.60f);
}

TEST_F(UiDrawListTest, NineSliceInASmallRectShrinksItsBordersEvenly) {
    list.AddSprite({0, 0, 6, 100}, panel, {}, SpriteDrawMode::Sliced, 1.0f);
    // Left and right borders (5 + 5) shrink to 3 + 3; the empty centre column draws nothing.
    ASSERT_EQ(QuadCount(), 6u);
    EXPECT_FLOAT_EQ(QuadAt(0).Screen.width, 3.0f);
    EXPECT_FLOAT_EQ(QuadAt(1).Screen.x, 3.0f);
    for (std::size_t i = 0; i < QuadCount(); ++i) {
        EXPECT_GT(QuadAt(i).Screen.width, 0.0f);
        EXPECT_GT(QuadAt(i).Screen.height, 0.0f);
    }
}

TEST_F(UiDrawListTest, FillAmountCutsTheSpriteAndItsUv) {
    SpriteRecord bar{"Bar", 0, 50, 40, 10, 0, 0, 0, 0};
    list.AddSprite({0, 0, 100, 10}, bar, {}, SpriteDrawMode::Simple, 1.0f, {0.25f, false});
    ASSERT_EQ(QuadCount(), 1u);
    EXPECT_FLOAT_EQ(QuadAt(0).Screen.width, 25.0f);
    EXPECT_FLOAT_EQ(QuadAt(0).Uv.z, 0.10f);

    list.Clear();
    list.AddSprite({0, 0, 10, 100}, bar, {}, SpriteDrawMode::Simple, 1.0f, {0.5f, true});
    EXPECT_EQ(QuadAt(0).Screen, (Rect{0, 50, 10, 50})); // from the bottom up

    list.Clear();
    list.AddSprite({0, 0, 100, 10}, bar, {}, SpriteDrawMode::Simple, 1.0f, {0.0f, false});
    list.AddSprite({0, 0, 100, 10}, panel, {}, SpriteDrawMode::Sliced, 1.0f, {0.5f, false});
    // Nothing for an empty bar; the half-filled sliced one stops at x = 50.
    float right = 0.0f;
    for (std::size_t i = 0; i < QuadCount(); ++i)
        right = std::max(right, QuadAt(i).Screen.x + QuadAt(i).Screen.width);
    EXPECT_FLOAT_EQ(right, 50.0f);
}

TEST_F(UiDrawListTest, CommandsSplitOnlyWhereClipOrOutsideTextureChanges) {
    list.AddRect({0, 0, 10, 10}, {});
    list.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, {}, UiSource::Font);
    list.PushClip({0, 0, 50, 50});
    list.AddRect({0, 0, 10, 10}, {});
    list.PushClip({25, 25, 100, 100});
    list.AddRect({0, 0, 10, 10}, {});
    list.PopClip();
    list.AddRect({0, 0, 10, 10}, {});
    list.PopClip();
    list.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, {}, UiSource::Texture, 7);
    list.AddRect({0, 0, 10, 10}, {});

    const auto& commands = list.Commands();
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(commands[0].IndexCount, 12u); // sprite and glyph share the first command
    EXPECT_FALSE(commands[0].IsClipped);
    EXPECT_EQ(commands[1].Clip, (Rect{0, 0, 50, 50}));
    EXPECT_EQ(commands[2].Clip, (Rect{25, 25, 25, 25})); // nested clips intersect
    EXPECT_EQ(commands[3].Clip, (Rect{0, 0, 50, 50}));
    EXPECT_EQ(commands[4].Texture, 7u);
    EXPECT_EQ(commands[5].Texture, 0u);
    std::uint32_t next = 0;
    for (const UiDrawCommand& c : commands) {
        EXPECT_EQ(c.FirstIndex, next);
        next += c.IndexCount;
    }
    EXPECT_EQ(next, list.Indices().size());
}

TEST_F(UiDrawListTest, InvisibleQuadsAreDropped) {
    list.AddRect({0, 0, 0, 10}, {});
    list.AddRect({0, 0, 10, 10}, {1, 1, 1, 0});
    list.PushClip({500, 500, 10, 10});
    list.PushClip({0, 0, 10, 10}); // disjoint from the outer clip: nothing can show
    list.AddRect({0, 0, 10, 10}, {});
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(UiDrawListTest, TransformMapsLocalUnitsToPixels) {
    const UiTransform transform{{100, 50}, {2, 0}, {0, 3}};
    list.AddRect({1, 1, 10, 10}, {1, 0.5f, 0, 1}, transform);
    EXPECT_EQ(QuadAt(0).Screen, (Rect{102, 53, 20, 30}));
    const UiVertex& v = list.Vertices()[0];
    EXPECT_EQ(v.Color[1], 128);
    // A plain rectangle samples the middle of the white sprite.
    EXPECT_FLOAT_EQ(v.Uv.x, 0.02f);
}

} // namespace
} // namespace hm
