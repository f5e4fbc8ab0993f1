// The widget-tree walk: draw order, the y flip, group alpha, masks, missing sprites.
#include <optional>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/render/asset_manifest.h"
#include "platform/render/canvas_drawer.h"
#include "platform/render/font_atlas.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"
#include "render_test_paths.h"

namespace hm {
namespace {

using test::MakeCanvas;
using test::MakeRect;

// Builds small widget trees in a scene and reads back the vertices and commands the drawer writes
// to a draw list; nothing is rasterized. A test passes a scene builder to Load, which registers
// and loads the scene and ticks the engine once, then calls Build, which finds the single root
// canvas and walks it into the list. Sprites come from a hand-filled manifest, so expected quads
// follow from the numbers in the test. The suite's shared font has to be loaded before a fixture
// object is constructed, because the drawer's initializer dereferences it.
class CanvasDrawerTest : public ::testing::Test {
protected:
    // The expected positions rest on this height: a widget at toolkit y with height h has its top
    // edge at 300 - y - h in the list.
    static constexpr Vec2 SCREEN{400.0f, 300.0f};

    static void SetUpTestSuite() {
        std::string error;
        font = FontAtlas::Load(test::GeneratedResources(), FontAtlas::DEFAULT_FONT, 32.0f, error);
        ASSERT_TRUE(font) << error;
    }
    // Releases the font when the suite ends instead of leaving it to the destruction of statics at
    // exit.
    static void TearDownTestSuite() { font.reset(); }

    // Panel is the one sprite with borders: 6 on each side of 24 leaves a middle of 12, which is
    // what slicing needs. The safe area covers the whole screen, so no inset shifts the expected
    // positions.
    CanvasDrawerTest() {
        manifest.AtlasWidth = manifest.AtlasHeight = 64;
        manifest.Sprites = {{"Textures/UI/White", 0, 0, 4, 4, 0, 0, 0, 0},
                            {"Textures/UI/Panel", 8, 0, 24, 24, 6, 6, 6, 6},
                            {"Textures/Icons/Stone", 32, 0, 32, 32, 0, 0, 0, 0}};
        engine.Touches().screenSize = SCREEN;
        engine.Touches().safeArea = {0.0f, 0.0f, SCREEN.x, SCREEN.y};
    }

    void Load(std::function<void(Scene&)> build) {
        engine.RegisterScene("DrawTest", std::move(build));
        engine.LoadScene("DrawTest");
        engine.Tick(0.1f);
    }

    // By its lower-left corner in the parent's units (the toolkit's y goes up).
    static GameObject& MakeImage(Scene& scene, GameObject& parent, const char* name, Rect r,
                                 const char* sprite = "") {
        GameObject& go = scene.CreateObject(name, &parent.GetTransform());
        go.AddComponent<RectTransform>().Place({0.0f, 0.0f}, {r.width, r.height}, {r.x, r.y});
        go.AddComponent<Image>().Sprite = sprite;
        return go;
    }

    // A failed assertion leaves this helper but not the test that called it, so the tests check
    // the size of the list before they index into it.
    void Build() {
        std::vector<Canvas*> canvases;
        Canvas::CollectRootCanvases(engine, canvases);
        ASSERT_EQ(canvases.size(), 1u);
        drawer.Build(*canvases[0], list);
    }

    // Top-left corner of quad `index` in list pixels (y down).
    Vec2 QuadCorner(std::size_t index) const { return list.Vertices()[index * 4].Position; }
    // A quad is four consecutive vertices, and the first one's alpha byte stands for the quad.
    std::uint8_t QuadAlpha(std::size_t index) const { return list.Vertices()[index * 4].Color[3]; }

    static std::optional<FontAtlas> font;
    AssetManifest manifest;
    Engine engine;
    // Constructed before the constructor body fills the manifest, so the sprites are found only as
    // long as the drawer looks at the manifest when it builds.
    CanvasDrawer drawer{manifest, *font};
    UiDrawList list;
};

std::optional<FontAtlas> CanvasDrawerTest::font;

TEST_F(CanvasDrawerTest, ParentsDrawBeforeChildrenAndTheScreenFlips) {
    Load([](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        GameObject& back = MakeImage(scene, canvas, "Back", {0, 0, 400, 300});
        MakeImage(scene, back, "LowerLeft", {10, 20, 50, 40});
        MakeImage(scene, back, "UpperRight", {300, 250, 50, 40});
        MakeImage(scene, canvas, "Hidden", {0, 0, 10, 10}).SetActive(false);
    });
    Build();
    // Three quads of four vertices: the inactive image adds none.
    ASSERT_EQ(list.Vertices().size(), 12u);
    EXPECT_EQ(QuadCorner(0), (Vec2{0, 0}));
    // Lower-left in the toolkit (y up) is near the bottom of the list (y down): 300 - 20 - 40.
    EXPECT_EQ(QuadCorner(1), (Vec2{10, 240}));
    // 300 - 250 - 40 = 10, near the top of the list.
    EXPECT_EQ(QuadCorner(2), (Vec2{300, 10}));
}

TEST_F(CanvasDrawerTest, GroupAlphaMultipliesUnlessAGroupIgnoresItsParents) {
    Load([](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        GameObject& outer = MakeImage(scene, canvas, "Outer", {0, 0, 100, 100});
        outer.AddComponent<CanvasGroup>().Alpha = 0.5f;
        GameObject& inner = MakeImage(scene, outer, "Inner", {0, 0, 50, 50});
        inner.AddComponent<CanvasGroup>().Alpha = 0.5f;
        GameObject& reset = MakeImage(scene, inner, "Reset", {0, 0, 20, 20});
        CanvasGroup& group = reset.AddComponent<CanvasGroup>();
        group.Alpha = 1.0f;
        group.IgnoreParentGroups = true;
        GameObject& off = MakeImage(scene, canvas, "DisabledGroup", {0, 0, 10, 10});
        // Were the disabled group still counted, this image's alpha would be 0 and not 255.
        off.AddComponent<CanvasGroup>().Alpha = 0.0f;
        off.GetComponent<CanvasGroup>()->SetEnabled(false);
    });
    Build();
    ASSERT_EQ(list.Vertices().size(), 16u);
    // Half of 255 is 127.5, rounded to 128; the inner image gets 0.5 * 0.5 of 255, which is 63.75
    // and rounds to 64.
    EXPECT_EQ(QuadAlpha(0), 128);
    EXPECT_EQ(QuadAlpha(1), 64);
    EXPECT_EQ(QuadAlpha(2), 255);
    EXPECT_EQ(QuadAlpha(3), 255);
}

TEST_F(CanvasDrawerTest, AMaskClipsItsChildrenOnly) {
    Load([](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        GameObject& view = MakeImage(scene, canvas, "View", {100, 100, 80, 60});
        view.AddComponent<RectMask>();
        // The row runs from 30 below the view to 30 above it, so it needs the clip at both ends.
        MakeImage(scene, view, "Row", {0, -30, 80, 120});
        MakeImage(scene, canvas, "After", {0, 0, 10, 10});
    });
    Build();
    const auto& commands = list.Commands();
    // The clip state changes before the row and again after it, so the three images cannot share a
    // command.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_FALSE(commands[0].IsClipped); // the mask's own image
    EXPECT_TRUE(commands[1].IsClipped);
    // The view's rectangle flipped into list pixels: 300 - 100 - 60 = 140.
    EXPECT_EQ(commands[1].Clip, (Rect{100, 140, 80, 60}));
    EXPECT_FALSE(commands[2].IsClipped);
}

TEST_F(CanvasDrawerTest, SpritesSliceAndAMissingOneIsLoudAndLoggedOnce) {
    std::vector<std::string> warnings;
    const Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning)
            warnings.emplace_back(text);
    });
    Load([](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        MakeImage(scene, canvas, "Panel", {0, 0, 200, 100}, "Textures/UI/Panel")
            .GetComponent<Image>()
            ->Type = ImageType::Sliced;
        // The manifest lists this sprite without the extension, and the name must still be found:
        // it adds one quad and no warning.
        MakeImage(scene, canvas, "Icon", {0, 0, 64, 64}, "Textures/Icons/Stone.png");
        MakeImage(scene, canvas, "Gone1", {0, 0, 8, 8}, "Textures/Icons/Nope");
        MakeImage(scene, canvas, "Gone2", {0, 0, 8, 8}, "Textures/Icons/Nope");
    });
    Build();
    // The second build checks that the warning is not repeated for a later frame, and that the
    // list starts over instead of growing.
    Build();
    // Put back ahead of the assertions: a failed ASSERT returns at once and would leave a sink
    // that refers to this test's local variables.
    Log::SetSink(previous);
    ASSERT_EQ(list.Vertices().size(), (9u + 1u + 2u) * 4u);
    // Quad 10 is the first missing sprite, after nine for the sliced panel and one for the icon.
    // It is expected in full magenta.
    const UiVertex& missing = list.Vertices()[10 * 4];
    EXPECT_EQ(missing.Color[0], 255);
    EXPECT_EQ(missing.Color[1], 0);
    EXPECT_EQ(missing.Color[2], 255);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Textures/Icons/Nope"), std::string::npos);
}

TEST_F(CanvasDrawerTest, TextIsLaidOutInsideItsRectangle) {
    Load([](Scene& scene) {
        GameObject& canvas = MakeCanvas(scene);
        GameObject& label = scene.CreateObject("Label", &canvas.GetTransform());
        label.AddComponent<RectTransform>().Place({0.0f, 0.0f}, {200, 40}, {50, 50});
        Text& text = label.AddComponent<Text>();
        text.Value = "Привет";
        text.FontSize = 20.0f;
        text.Alignment = TextAlignment::MiddleCenter;
    });
    Build();
    // Six letters give six quads, though the string is twelve bytes in UTF-8: glyphs go by
    // character and not by byte.
    ASSERT_EQ(list.Vertices().size(), 6u * 4u);
    for (const UiVertex& v : list.Vertices()) {
        EXPECT_EQ(v.Source, static_cast<float>(UiSource::Font));
        EXPECT_GE(v.Position.x, 50.0f);
        EXPECT_LE(v.Position.x, 250.0f);
        // The rectangle covers y from 50 to 90 in the toolkit, which is 210 to 250 in the list.
        EXPECT_GE(v.Position.y, 300.0f - 90.0f);
        EXPECT_LE(v.Position.y, 300.0f - 50.0f);
    }
}

} // namespace
} // namespace hm
