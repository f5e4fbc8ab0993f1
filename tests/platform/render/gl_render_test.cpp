// Drawing through a real GL context: the shaders compile in both dialects, a test canvas
// renders its sprites, nine-slice and text where they belong, and the sky pass frames the world.
#include <filesystem>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/render/canvas_drawer.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_target.h"
#include "platform/render/shader_program.h"
#include "platform/render/shader_sources.h"
#include "platform/render/ui_batch_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render_test_paths.h"

namespace hm {
namespace {

using test::GlTest;

// Draws into a RenderTarget through the fixture's shared window, reads the pixels back and
// compares them with atlas texels, known colours or recorded GL state. The canvas test follows the
// whole path from scene to canvas, draw list, batch renderer and bitmap. The sky test plugs a
// recording chunk renderer into the frame renderer to see in which order and with which depth
// state its passes run. Two plain tests check the error texts of a window and of assets that
// cannot be made. Magenta in a picture counts as a missing texture.
bool IsMagenta(const Rgba8& p) {
    return p.r > 200 && p.g < 60 && p.b > 200;
}

// Saves what a failed test saw, for looking at.
void Keep(const Bitmap& picture, const char* name) {
    std::string error;
    // The result and the error text are dropped: a picture that cannot be saved adds no failure of
    // its own to the test.
    WritePng(picture, std::filesystem::temp_directory_path() / name, error);
}

TEST_F(GlTest, BuiltInShadersCompileInEveryDialectTheContextTakes) {
    // The window's own dialect is always tested. The extension query below needs a current
    // context, which the fixture's SetUp provides.
    std::vector<GlslDialect> dialects{window->Dialect()};
    // Desktop Mesa also compiles ES 3.0 shaders, which checks the web build's dialect here.
    if (window->Dialect() == GlslDialect::Desktop330 &&
        epoxy_has_gl_extension("GL_ARB_ES3_compatibility"))
        dialects.push_back(GlslDialect::Es300);
    for (GlslDialect dialect : dialects) {
        for (const ShaderSource& source : AllShaderSources()) {
            std::string error;
            EXPECT_TRUE(
                ShaderProgram::Create(source.Name, source.Vertex, source.Fragment, dialect, error))
                << error;
        }
    }
    std::string error;
    // The vertex shader is valid and the fragment shader calls an undeclared function, so the
    // message has to name both the program and the fragment stage.
    EXPECT_FALSE(ShaderProgram::Create("broken", "void main() { gl_Position = vec4(1.0); }",
                                       "void main() { undefinedCall(); }", window->Dialect(),
                                       error));
    EXPECT_NE(error.find("broken fragment shader"), std::string::npos) << error;
}

TEST_F(GlTest, TheTestCanvasDrawsSpritesSlicesAndText) {
    std::string error;
    const std::unique_ptr<RenderAssets> assets =
        RenderAssets::Load(test::GeneratedResources(), error);
    ASSERT_TRUE(assets) << error;
    const SpriteRecord* icon = assets->FindSprite("Textures/Icons/Grass");
    const SpriteRecord* panel = assets->FindSprite("Textures/UI/Window");
    // Both records are dereferenced further down, so a missing sprite must end the test here.
    ASSERT_TRUE(icon && panel);

    constexpr Vec2 SCREEN{320.0f, 240.0f};
    Engine engine;
    engine.Touches().screenSize = SCREEN;
    engine.Touches().safeArea = {0.0f, 0.0f, SCREEN.x, SCREEN.y};
    engine.RegisterScene("Canvas", [](Scene& scene) {
        GameObject& root = scene.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        root.AddComponent<RectTransform>();
        // The rectangle is x, y, width, height with y counted upwards from the bottom of the
        // canvas, while bitmap rows count downwards. That is why the pixel checks below turn y
        // around as 240 - y - height.
        auto add = [&](const char* name, Rect r, const char* sprite, Color tint) -> GameObject& {
            GameObject& go = scene.CreateObject(name, &root.GetTransform());
            go.AddComponent<RectTransform>().Place({0.0f, 0.0f}, {r.width, r.height}, {r.x, r.y});
            Image& image = go.AddComponent<Image>();
            image.Sprite = sprite;
            image.Tint = tint;
            return go;
        };
        add("Background", {0, 0, 320, 240}, "", {0.1f, 0.2f, 0.6f, 1.0f});
        // Sliced mode is what keeps the corners at their own size when the sprite is stretched to
        // 140x100; the corner check below relies on it.
        add("Panel", {160, 20, 140, 100}, "Textures/UI/Window", {}).GetComponent<Image>()->Type =
            ImageType::Sliced;
        add("Icon", {20, 156, 64, 64}, "Textures/Icons/Grass", {});
        GameObject& label = scene.CreateObject("Label", &root.GetTransform());
        label.AddComponent<RectTransform>().Place({0.0f, 0.0f}, {200, 30}, {20, 100});
        Text& text = label.AddComponent<Text>();
        // Cyrillic letters and an umlaut make the font supply glyphs beyond plain ASCII.
        text.Value = "Мир и Übung";
        text.FontSize = 22.0f;
        // Pure yellow is the colour the pixel count at the end looks for; a change here needs a
        // change to that test as well.
        text.Tint = {1.0f, 1.0f, 0.0f, 1.0f};
    });
    // The registered callback builds the scene, so canvases can be collected only after loading.
    engine.LoadScene("Canvas");
    engine.Tick(0.1f);
    std::vector<Canvas*> canvases;
    Canvas::CollectRootCanvases(engine, canvases);
    ASSERT_EQ(canvases.size(), 1u);

    CanvasDrawer drawer(assets->Manifest(), assets->Font());
    // At one unit per sprite pixel the panel's border is drawn unscaled on this 320x240 target, so
    // a corner pixel can be compared with the texel at the same offset.
    drawer.BorderUnitsPerSpritePixel = 1.0f;
    UiDrawList list;
    drawer.Build(*canvases[0], list);
    const std::unique_ptr<UiBatchRenderer> batch =
        UiBatchRenderer::Create(window->Dialect(), error);
    ASSERT_TRUE(batch) << error;
    const std::unique_ptr<RenderTarget> target = RenderTarget::Create(320, 240, error);
    ASSERT_TRUE(target) << error;
    target->Bind();
    // The target starts opaque black, so the blue found at (2, 2) must come from the background
    // image.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    batch->Draw(list, assets->Atlas(), assets->FontTexture(), {320, 240});
    const Bitmap frame = target->ReadPixels();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const Rgba8 background = frame.At(2, 2);
    // The tint times 255 gives the expected bytes: 0.1 is 25.5, 0.2 is 51 and 0.6 is 153, with 2
    // allowed for rounding.
    EXPECT_NEAR(background.r, 26, 2);
    EXPECT_NEAR(background.g, 51, 2);
    EXPECT_NEAR(background.b, 153, 2);

    // The 32x32 icon doubled into 64x64 at the top-left (x 20, y 240 - 156 - 64 = 20): every
    // pixel is the atlas texel under it, since sampling is nearest and the scale exact.
    Bitmap atlas;
    {
        std::string reason;
        const auto bytes = test::GeneratedResources().ReadBytes(assets->Manifest().AtlasImage);
        ASSERT_TRUE(bytes);
        // The expected texels come from decoding the atlas file, not from the texture on the GPU,
        // so an error in uploading would show up as a difference.
        atlas = DecodePng(*bytes, reason).value();
    }
    int iconMatches = 0;
    // Steps of 4 over 64 pixels give 16 x 16 = 256 samples. Halving the offset undoes the
    // doubling: drawn pixel (40, 60) is offset (20, 40) and so texel (10, 20) of the icon.
    for (int y = 0; y < 64; y += 4) {
        for (int x = 0; x < 64; x += 4) {
            const Rgba8 texel = atlas.At(icon->X + x / 2, icon->Y + y / 2);
            // A texel that is not fully opaque is mixed with the background and would not match
            // its own colour, so it is left out.
            if (texel.a != 255)
                continue;
            const Rgba8 drawn = frame.At(20 + x, 20 + y);
            iconMatches += std::abs(drawn.r - texel.r) <= 2 && std::abs(drawn.g - texel.g) <= 2 &&
                           std::abs(drawn.b - texel.b) <= 2;
        }
    }
    // Over 100 of the 256 samples must match, which leaves room for the skipped texels.
    EXPECT_GT(iconMatches, 100);

    // The panel's corners keep the sprite's own pixels; its centre is the sprite's centre.
    const int panelLeft = 160;
    // The panel's lower edge is 20 units above the bottom and it is 100 high, so its first row is
    // 120.
    const int panelTop = 240 - 20 - 100;
    const Rgba8 cornerTexel = atlas.At(panel->X + 2, panel->Y + 2);
    const Rgba8 cornerDrawn = frame.At(panelLeft + 2, panelTop + 2);
    EXPECT_NEAR(cornerDrawn.r, cornerTexel.r, 2);
    EXPECT_NEAR(cornerDrawn.g, cornerTexel.g, 2);
    const Rgba8 centreTexel = atlas.At(panel->X + panel->Width / 2, panel->Y + panel->Height / 2);
    // Half of 140 by 100 is the offset (70, 50), compared with the middle texel of the sprite.
    const Rgba8 centreDrawn = frame.At(panelLeft + 70, panelTop + 50);
    EXPECT_NEAR(centreDrawn.r, centreTexel.r, 2);
    EXPECT_NEAR(centreDrawn.g, centreTexel.g, 2);

    // Yellow text inside its rectangle (x 20..220, y 240-130..240-100) and none far from it.
    int textPixels = 0;
    int strayPixels = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const Rgba8 p = frame.At(x, y);
            const bool isYellow = p.r > 150 && p.g > 150 && p.b < 100;
            // The label's rectangle covers x 20 to 220 and rows 110 to 140; two pixels on each
            // side allow for glyph edges that reach past it.
            const bool inside = x >= 18 && x < 222 && y >= 108 && y < 142;
            if (isYellow)
                (inside ? textPixels : strayPixels) += 1;
            EXPECT_FALSE(IsMagenta(p)) << "missing texture at " << x << "," << y;
            // Leaving at the first magenta pixel keeps a wholly missing texture from reporting up
            // to 76800 failures, one for each pixel.
            if (IsMagenta(p))
                return Keep(frame, "hm_canvas_failed.png");
        }
    }
    EXPECT_GT(textPixels, 60);
    EXPECT_EQ(strayPixels, 0);
    if (HasFailure())
        Keep(frame, "hm_canvas_failed.png");
}

// Takes the place of the real chunk renderer and draws nothing. Each pass adds its name to Calls
// and asks GL for the depth write mask as the frame renderer has set it at that moment.
class RecordingChunks : public ChunkMeshRenderer {
public:
    void DrawOpaque(const WorldView& view) override {
        Calls += "opaque;";
        // The local starts at the opposite of what the test expects, here and in the translucent
        // pass, so a query that writes nothing fails the test.
        GLboolean depthWrite = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
        OpaqueWritesDepth = depthWrite == GL_TRUE;
        Aspect = view.View.Aspect;
    }
    void DrawTranslucent(const WorldView&) override {
        Calls += "translucent;";
        GLboolean depthWrite = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
        TranslucentWritesDepth = depthWrite == GL_TRUE;
    }
    std::string Calls;
    // These start at the failing values too, so a pass that is never called cannot satisfy the
    // checks.
    bool OpaqueWritesDepth = false;
    bool TranslucentWritesDepth = true;
    float Aspect = 0.0f;
};

TEST_F(GlTest, TheFrameDrawsSkyAboveFogBelowThenTheChunkPasses) {
    std::string error;
    const std::unique_ptr<FrameRenderer> frame = FrameRenderer::Create(window->Dialect(), error);
    ASSERT_TRUE(frame) << error;
    const std::unique_ptr<RenderTarget> target = RenderTarget::Create(200, 100, error);
    ASSERT_TRUE(target) << error;
    RecordingChunks chunks;
    // The frame renderer is handed a plain pointer, so the recorder has to live until the draw is
    // done.
    frame->SetChunkRenderer(&chunks);
    SkySettings sky;
    // Sky and fog share no colour channel: blue at the top and red below the horizon show which
    // part of the pass painted a pixel.
    sky.Top = {0.0f, 0.0f, 1.0f, 1.0f};
    sky.Horizon = {0.0f, 1.0f, 1.0f, 1.0f};
    sky.Fog = {1.0f, 0.0f, 0.0f, 1.0f};
    sky.Sun = {0.0f, 0.0f, 0.0f, 1.0f};
    Camera camera;
    // A level view puts the horizon across the middle, so the first row looks into the sky and the
    // last one into the fog.
    camera.Pitch = 0.0f;
    camera.FieldOfView = 90.0f;
    // An empty face array is enough, because the recorder samples no texture.
    const TextureArray noFaces;
    target->Bind();
    frame->DrawWorld(camera, sky, noFaces, {200, 100});
    const Bitmap picture = target->ReadPixels();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const Rgba8 top = picture.At(100, 0);
    const Rgba8 bottom = picture.At(100, 99);
    EXPECT_GT(top.b, 200);
    EXPECT_LT(top.r, 40);
    EXPECT_GT(bottom.r, 200);
    EXPECT_LT(bottom.b, 40);
    EXPECT_EQ(chunks.Calls, "opaque;translucent;");
    EXPECT_TRUE(chunks.OpaqueWritesDepth);
    // Translucent surfaces are blended, and writing depth would let one of them hide another drawn
    // later behind it.
    EXPECT_FALSE(chunks.TranslucentWritesDepth);
    // The viewport is 200 by 100, so the view handed to the passes must have the aspect 2.
    EXPECT_FLOAT_EQ(chunks.Aspect, 2.0f);
    if (HasFailure())
        Keep(picture, "hm_sky_failed.png");
}

TEST_F(GlTest, TheFaceArrayHasOneLayerPerManifestFace) {
    std::string error;
    const std::unique_ptr<RenderAssets> assets =
        RenderAssets::Load(test::GeneratedResources(), error);
    ASSERT_TRUE(assets) << error;
    // A voxel's face is a layer number equal to its place in the manifest, so a differing count
    // would shift or lose textures.
    EXPECT_EQ(assets->Faces().Layers(), static_cast<int>(assets->Manifest().Faces.size()));
    EXPECT_EQ(assets->Faces().TileSize(), 16);
    EXPECT_GT(assets->Font().GlyphCount(), 400u);
}

TEST(RenderWindowTest, WithoutADisplayTheWindowFailsInOneLine) {
    // AllowNoDisplay keeps its default here, while the fixture sets it to true for the same
    // driver; without that consent Create has to refuse.
    WindowOptions options;
    options.VideoDriver = "offscreen"; // what SDL falls back to when there is no display
    options.IsHidden = true;
    std::string error;
    EXPECT_FALSE(RenderWindow::Create(options, error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST(RenderAssetsTest, AMissingGeneratedFolderIsNamed) {
    const Resources nowhere({std::filesystem::temp_directory_path() / "hm_no_generated"});
    std::string error;
    // No window is made for this test, so loading must stop at the manifest and name it.
    EXPECT_FALSE(RenderAssets::Load(nowhere, error));
    EXPECT_NE(error.find("Manifest.json"), std::string::npos) << error;
}

} // namespace
} // namespace hm
