// Models and effects through a real GL context: a player seen from the front shows its skin's
// colours, a hit blink tints it, a chest shows its voxel faces, a crack darkens the voxel under
// it, dropped items show, particles draw and then expire, everything in three draws between the
// opaque chunks and water, and the avatar view draws one model on a clear background.
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "platform/model/rig_library.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/model_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_target.h"
#include "platform/voxel/catalogue/voxel_kind.h"
#include "platform/voxel/items/item_definition.h"
#include "render_test_paths.h"

namespace hm {
namespace {

// These tests draw small scenes into an offscreen target and judge the pixels that come back. The
// fixture builds assets, rigs, a model renderer and a frame renderer that runs it as a world pass.
// Tests put models, items, cracks or particles into the renderer, then call Shoot, which draws one
// frame and reads it. Most compare a picture taken before with one taken after, so the sky cancels
// out. The scene keeps its contents between shots until it is cleared, and draw counts describe
// the latest frame.
constexpr int SIZE = 64;

// Saves a picture in the temporary directory for someone to look at. A failed write is ignored and
// does not change the test's result.
void Keep(const Bitmap& picture, const std::string& name) {
    std::string error;
    WritePng(picture, std::filesystem::temp_directory_path() / name, error);
}

// The largest difference in one colour channel, with alpha left out. The bytes widen to int before
// the subtraction, so a negative difference is handled properly.
int Distance(const Rgba8& a, const Rgba8& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Pixels that differ from `before` by more than a rounding step.
int Changed(const Bitmap& before, const Bitmap& after) {
    int changed = 0;
    for (int y = 0; y < before.Height(); ++y)
        for (int x = 0; x < before.Width(); ++x)
            changed += Distance(before.At(x, y), after.At(x, y)) > 8 ? 1 : 0;
    return changed;
}

class ModelRenderTest : public test::GlTest {
protected:
    void SetUp() override {
        test::GlTest::SetUp();
        // GTEST_SKIP in the base SetUp returns only from that function. Without this check the
        // code below would go on and use a window that is null.
        if (IsSkipped())
            return;
        std::string error;
        assets = RenderAssets::Load(resources, error);
        ASSERT_TRUE(assets) << error;
        std::vector<std::string> problems;
        rigs = RigLibrary::Load(resources, problems);
        // The message is only built when the check fails, so front() is not called on an empty
        // list.
        ASSERT_TRUE(problems.empty()) << problems.front();
        auto table = std::make_shared<MeshKindTable>();
        stone.Index = 1;
        MeshKind cube;
        cube.Shape = MeshShape::Cube;
        cube.Top = cube.Side = cube.Bottom =
            static_cast<std::uint16_t>(*assets->Manifest().FaceLayer("stone"));
        table->Set(stone.Index, cube);
        renderer = ModelRenderer::Create(window->Dialect(), *assets, resources, table, error);
        ASSERT_TRUE(renderer) << error;
        frame = FrameRenderer::Create(window->Dialect(), error);
        ASSERT_TRUE(frame) << error;
        // The frame is given a plain pointer and does not own the renderer. Calling this again
        // replaces the list, which the pass order test uses.
        frame->SetWorldPasses({renderer.get()});
        target = RenderTarget::Create(SIZE, SIZE, error);
        ASSERT_TRUE(target) << error;
        // Looking at the origin from 3 blocks in front of it (models face +z), at chest height.
        camera.Position = Vec3(0.0f, 1.0f, 3.0f);
        camera.Yaw = 180.0f;
        camera.FieldOfView = 60.0f;
    }

    // Draws whatever the scene holds at this moment and returns the pixels. Binding comes first,
    // so that both the drawing and the read use the target and not the hidden window. A GL error
    // from anything earlier in the test is reported here as well.
    Bitmap Shoot() {
        target->Bind();
        frame->DrawWorld(camera, sky, assets->Faces(), {SIZE, SIZE});
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return target->ReadPixels();
    }

    ModelDraw Player() const {
        ModelDraw draw;
        draw.RigData = rigs.Find("Player");
        draw.Pose = ComputePose(*draw.RigData, PoseParameters{}, PoseClock{});
        draw.SkinLayer = renderer->Looks().SkinLayer("Explorer");
        return draw;
    }

    // The texels of one face of the Explorer skin.
    std::vector<Rgba8> SkinTexels(const char* part, BoxFace face) const {
        std::string error;
        const std::optional<Bitmap> skin =
            ReadPng(test::GeneratedDir() / "Textures/Skins/Explorer.png", error);
        EXPECT_TRUE(skin) << error;
        std::vector<Rgba8> texels;
        // The rectangle is in skin pixels: x and y are the corner, z the width and w the height.
        const Vec4 r = renderer->Looks().SkinPart(part)->Rects[static_cast<std::size_t>(face)];
        for (int y = 0; y < static_cast<int>(r.w); ++y)
            for (int x = 0; x < static_cast<int>(r.z); ++x)
                texels.push_back(skin->At(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y));
        return texels;
    }

    Resources resources = test::GeneratedResources();
    std::unique_ptr<RenderAssets> assets;
    RigLibrary rigs;
    VoxelKind stone;
    // Members are destroyed in reverse order, so the frame goes before the renderer it points to,
    // and the renderer before the assets it was created from. Keep this order when adding members.
    std::unique_ptr<ModelRenderer> renderer;
    std::unique_ptr<FrameRenderer> frame;
    std::unique_ptr<RenderTarget> target;
    Camera camera;
    SkySettings sky;
};

TEST_F(ModelRenderTest, APlayerSeenFromTheFrontShowsItsSkinAndBlinksWhenHit) {
    // The background alone, the reference for the pixels where no model should appear.
    const Bitmap empty = Shoot();
    renderer->Scene().AddModel() = Player();
    const Bitmap picture = Shoot();
    // The chest, straight ahead: lit by full sunlight and the front face's shade of 0.8.
    const Rgba8 chest = picture.At(SIZE / 2, SIZE / 2);
    int best = 255;
    // Which texel lands on the centre pixel is left open, so any texel of the chest will do. Each
    // one is shaded first: a channel of 200 becomes 160.
    for (Rgba8 t : SkinTexels("Body", BoxFace::Front)) {
        const Rgba8 lit{static_cast<std::uint8_t>(t.r * 0.8f),
                        static_cast<std::uint8_t>(t.g * 0.8f),
                        static_cast<std::uint8_t>(t.b * 0.8f), 255};
        best = std::min(best, Distance(chest, lit));
    }
    EXPECT_LE(best, 10) << "chest pixel " << int(chest.r) << "," << int(chest.g) << ","
                        << int(chest.b);
    // Beside the body at chest height there is only sky; above the head too.
    EXPECT_EQ(Distance(picture.At(2, SIZE / 2), empty.At(2, SIZE / 2)), 0);
    EXPECT_EQ(Distance(picture.At(SIZE / 2, 1), empty.At(SIZE / 2, 1)), 0);
    // At least a tenth of the picture, more than 409 of its 4096 pixels, so that a stray speck
    // does not count as a player.
    EXPECT_GT(Changed(empty, picture), SIZE * SIZE / 10);
    EXPECT_EQ(renderer->Stats().DrawCalls, 1);

    // Removes the first player, which would otherwise stand in the same place as the blinking one.
    renderer->Scene().Clear();
    ModelDraw hit = Player();
    // At full strength the blink colour replaces the skin's, so green must nearly vanish whatever
    // the texel was.
    hit.Blink = 1.0f;
    hit.BlinkColor = {1.0f, 0.0f, 0.0f, 1.0f};
    renderer->Scene().AddModel() = hit;
    const Rgba8 blinking = Shoot().At(SIZE / 2, SIZE / 2);
    EXPECT_GT(blinking.r, 150);
    EXPECT_LT(blinking.g, 30);
    if (HasFailure())
        Keep(picture, "hm_model_player_failed.png");
}

TEST_F(ModelRenderTest, AChestPlacedTowardsTheCameraShowsItsFrontFace) {
    // Closer than the usual 3 blocks, so the chest covers enough pixels to probe several points on
    // its front.
    camera.Position.z = 1.8f;
    const Bitmap empty = Shoot();
    // As the world places it for someone looking down -z, the camera's way: two quarter turns.
    ModelDraw chest;
    chest.RigData = rigs.Find("Chest");
    ASSERT_NE(chest.RigData, nullptr);
    chest.Pose = ComputePose(*chest.RigData, PoseParameters{}, PoseClock{});
    // The turn applies to the model first and the lift second, so the chest spins about its own
    // upright axis and then moves up 0.55 to sit in the middle of the view.
    chest.World = glm::rotate(glm::translate(Mat4(1.0f), Vec3(0.0f, 0.55f, 0.0f)),
                              glm::radians(180.0f), Vec3(0, 1, 0));
    renderer->Scene().AddModel() = chest;
    const Bitmap picture = Shoot();
    Keep(picture, "hm_model_chest.png");

    std::string error;
    const std::optional<Bitmap> face =
        ReadPng(test::GeneratedDir() / "Textures/Voxels/chest_front.png", error);
    ASSERT_TRUE(face) << error;
    // Every drawn pixel of the front is a texel of the face, shaded 0.8 as a side face.
    const auto isFrontTexel = [&](const Rgba8& pixel) {
        int best = 255;
        for (int y = 0; y < face->Height(); ++y)
            for (int x = 0; x < face->Width(); ++x) {
                const Rgba8 t = face->At(x, y);
                const Rgba8 lit{static_cast<std::uint8_t>(t.r * 0.8f),
                                static_cast<std::uint8_t>(t.g * 0.8f),
                                static_cast<std::uint8_t>(t.b * 0.8f), 255};
                best = std::min(best, Distance(pixel, lit));
            }
        return best <= 10;
    };
    // The centre and two points on opposite sides of it, so a face that is only partly right is
    // noticed.
    for (const auto& [x, y] : {std::pair{SIZE / 2, SIZE / 2}, std::pair{SIZE / 2 - 6, SIZE / 2 + 4},
                               std::pair{SIZE / 2 + 6, SIZE / 2 - 4}}) {
        const Rgba8 p = picture.At(x, y);
        EXPECT_TRUE(isFrontTexel(p))
            << x << "," << y << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
    // The chest is narrower than a block: sky on both sides of it at its height.
    EXPECT_EQ(Distance(picture.At(2, SIZE / 2), empty.At(2, SIZE / 2)), 0);
    EXPECT_EQ(Distance(picture.At(SIZE - 3, SIZE / 2), empty.At(SIZE - 3, SIZE / 2)), 0);
    EXPECT_GT(Changed(empty, picture), SIZE * SIZE / 10);
}

TEST_F(ModelRenderTest, ACrackDarkensTheVoxelItCovers) {
    // A stone block standing in for the voxel: one block, centred in front of the camera.
    ItemDefinition block;
    block.voxelType = &stone;
    // The block's lowest corner. It spans y from 0.5 to 1.5, with its centre at (0, 1, 0),
    // straight ahead of the camera. The item is placed by its centre, hence the added 0.5, while
    // the crack below takes the corner itself.
    const Vec3 voxel(-0.5f, 0.5f, -0.5f);
    renderer->Scene().Items.push_back(
        {&block, glm::translate(Mat4(1.0f), voxel + Vec3(0.5f)), 1.0f, {}});
    const Bitmap whole = Shoot();
    // Makes sure the block really is in the middle of the picture, by comparing it with the
    // background in a corner. Otherwise the count of darker pixels would mean nothing.
    ASSERT_GT(Distance(whole.At(SIZE / 2, SIZE / 2), Shoot().At(0, 0)), 8);
    CrackDraw crack;
    crack.SceneMin = voxel;
    crack.Stage = 7;
    renderer->Scene().Cracks.push_back(crack);
    const Bitmap cracked = Shoot();
    int darker = 0;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const Rgba8 a = whole.At(x, y);
            const Rgba8 b = cracked.At(x, y);
            // The three channels together must drop by more than 60, about 20 each, so rounding is
            // not mistaken for a crack.
            darker += (a.r + a.g + a.b) - (b.r + b.g + b.b) > 60 ? 1 : 0;
        }
    EXPECT_GT(darker, 20) << "the crack strands darken the face";
    EXPECT_EQ(renderer->Stats().DrawCalls, 2) << "the block, then every crack in one draw";
    if (HasFailure()) {
        Keep(whole, "hm_model_crack_before.png");
        Keep(cracked, "hm_model_crack_after.png");
    }
}

TEST_F(ModelRenderTest, DroppedItemsShowAsBlocksAndCards) {
    ItemDefinition tool;
    tool.icon = "Textures/Icons/PickaxeIron";
    ItemDefinition block;
    block.voxelType = &stone;
    const Bitmap empty = Shoot();
    // A card faces along x; turned a quarter, it faces the camera.
    const Mat4 card = glm::rotate(glm::translate(Mat4(1.0f), Vec3(0.4f, 1.0f, 0.0f)),
                                  glm::radians(90.0f), Vec3(0, 1, 0));
    // The entry holds the address of the item definition, so `tool` and `block` are declared up
    // front and outlive every shot.
    renderer->Scene().Items.push_back({&tool, card, 0.6f, {}});
    const Bitmap withCard = Shoot();
    EXPECT_GT(Changed(empty, withCard), 20);
    renderer->Scene().Items.push_back(
        {&block, glm::translate(Mat4(1.0f), Vec3(-0.5f, 1.0f, 0.0f)), 0.4f, {}});
    const Bitmap withBoth = Shoot();
    // Measured against the picture that already has the card, so only the block's pixels count.
    EXPECT_GT(Changed(withCard, withBoth), 20);
    EXPECT_EQ(renderer->Stats().Items, 2);
    EXPECT_EQ(renderer->Stats().DrawCalls, 1) << "blocks and cards share the model draw";
    if (HasFailure())
        Keep(withBoth, "hm_model_drops_failed.png");
}

TEST_F(ModelRenderTest, ParticlesDrawThenExpire) {
    const Bitmap empty = Shoot();
    ParticleBurst burst;
    burst.Style = ParticleStyle::Explosion;
    burst.Position = DVec3(0.0, 1.0, 0.0);
    burst.Count = 50;
    burst.Intensity = 1.0f;
    // Start and end are the same red, so the colour does not depend on how old a particle is when
    // the picture is taken.
    burst.GradientStart = {1.0f, 0.0f, 0.0f, 1.0f};
    burst.GradientEnd = {1.0f, 0.0f, 0.0f, 1.0f};
    renderer->Particles().Spawn(burst, {});
    renderer->Particles().Update(0.05f);
    const Bitmap burning = Shoot();
    int red = 0;
    for (const Rgba8& p : burning.Pixels())
        red += p.r > 180 && p.g < 60 && p.b < 60 ? 1 : 0;
    EXPECT_GT(red, 20);
    EXPECT_EQ(renderer->Stats().DrawCalls, 1);
    // Three seconds in all, by which time the whole burst has run out and the picture must equal
    // the empty one again.
    for (int i = 0; i < 30; ++i)
        renderer->Particles().Update(0.1f);
    EXPECT_EQ(renderer->Particles().Count(), 0u);
    EXPECT_EQ(Changed(empty, Shoot()), 0);
    if (HasFailure())
        Keep(burning, "hm_model_particles_failed.png");
}

// Draws nothing and only notes the order in which the frame renderer calls it.
class RecordingChunks : public ChunkMeshRenderer {
public:
    void DrawOpaque(const WorldView&) override { Calls += "opaque;"; }
    void DrawTranslucent(const WorldView&) override { Calls += "water;"; }
    std::string Calls;
};

// Writes into the string of the chunks it was given, so the calls of both end up in one sequence.
// The chunks must therefore outlive the pass.
class RecordingPass : public WorldPassRenderer {
public:
    explicit RecordingPass(RecordingChunks& chunks) : _chunks(chunks) {}
    void DrawWorldPass(const WorldView&) override {
        _chunks.Calls += "pass;";
        // Read during the call, because the depth test setting that matters is the one in force
        // while a pass draws, not the one left after the frame.
        IsDepthTested = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    }
    bool IsDepthTested = false;

private:
    RecordingChunks& _chunks;
};

TEST_F(ModelRenderTest, WorldPassesComeBetweenTheOpaqueChunksAndWater) {
    RecordingChunks chunks;
    RecordingPass pass(chunks);
    frame->SetChunkRenderer(&chunks);
    frame->SetWorldPasses({&pass});
    Shoot();
    EXPECT_EQ(chunks.Calls, "opaque;pass;water;");
    EXPECT_TRUE(pass.IsDepthTested);
}

TEST_F(ModelRenderTest, AViewModelShowsThroughWhatStandsInFrontOfIt) {
    // A wall-like player right in front of the camera hides the one behind it; as a view model
    // (the first-person hands) the one behind is drawn over it instead.
    ModelDraw wall = Player();
    // At z = 1.5 it stands halfway between the camera at 3 and the other player at 0. Blue and red
    // tints tell from one pixel which of the two is on top.
    wall.World = glm::translate(Mat4(1.0f), Vec3(0.0f, 0.0f, 1.5f));
    wall.Tint = {0.0f, 0.0f, 1.0f, 1.0f};
    ModelDraw behind = Player();
    behind.Tint = {1.0f, 0.0f, 0.0f, 1.0f};
    renderer->Scene().AddModel() = wall;
    // Added after the wall, so if drawing order decided, this one would cover it. The expected
    // blue shows that depth does.
    renderer->Scene().AddModel() = behind;
    const Rgba8 hidden = Shoot().At(SIZE / 2, SIZE / 2);
    EXPECT_LT(hidden.r, 20) << "the nearer model is in front";
    EXPECT_GT(hidden.b, 20);

    renderer->Scene().Clear();
    // The positions and the order of adding stay as before; this flag is the only change between
    // the two pictures.
    behind.IsViewModel = true;
    renderer->Scene().AddModel() = wall;
    renderer->Scene().AddModel() = behind;
    const Bitmap picture = Shoot();
    const Rgba8 shown = picture.At(SIZE / 2, SIZE / 2);
    EXPECT_GT(shown.r, 20) << "the view model is drawn over the world";
    EXPECT_LT(shown.b, 20);
    // View models get a draw of their own after the world's models, so two players now take two
    // draws.
    EXPECT_EQ(renderer->Stats().DrawCalls, 2);
    if (HasFailure())
        Keep(picture, "hm_model_view_failed.png");
}

TEST_F(ModelRenderTest, TheAvatarViewDrawsOneModelOnAClearBackground) {
    std::string error;
    const std::unique_ptr<RenderTarget> avatar = RenderTarget::Create(SIZE, SIZE, error);
    ASSERT_TRUE(avatar) << error;
    // Goes straight to the given target, without the frame renderer or the scene, so neither sky
    // nor other models are in the picture.
    renderer->DrawAvatar(Player(), camera, *avatar, assets->Faces());
    const Bitmap picture = avatar->ReadPixels();
    // Leaves the avatar target before it is destroyed at the end of the test, so the screen is
    // bound again.
    RenderTarget::BindScreen(SIZE, SIZE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Alpha separates model from background: 255 where the player was drawn, 0 where the target
    // was only cleared. The right edge at half height must be clear too, as the body does not
    // reach that far.
    EXPECT_EQ(picture.At(SIZE / 2, SIZE / 2).a, 255);
    EXPECT_EQ(picture.At(0, 0).a, 0);
    EXPECT_EQ(picture.At(SIZE - 1, SIZE / 2).a, 0);
    if (HasFailure())
        Keep(picture, "hm_model_avatar_failed.png");
}

} // namespace
} // namespace hm
