// The model batch without GL: the rigs' skin parts and face textures exist in the generated
// assets, boxes painted with faces take them from the face array, hidden heads and worn armour
// change what is written, positions are relative to the camera, items pick block, card or flat
// looks, crack stages follow damage, and particles fall, land and expire.
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/model/rig_library.h"
#include "platform/render/asset_manifest.h"
#include "platform/render/camera.h"
#include "platform/render/model_batch.h"
#include "platform/render/model_looks.h"
#include "platform/render/particle_system.h"
#include "platform/voxel/catalogue/voxel_kind.h"
#include "platform/voxel/items/item_definition.h"
#include "render_test_paths.h"

namespace hm {
namespace {

// These tests check the vertices and counts that models, items and particles produce, with no GL
// context involved. The generated manifest, the rigs and a small table of voxel kinds are loaded
// once and shared by the whole suite. Each test builds a ModelLooks from them, which resolves
// names to texture layers, and passes it to a ModelBatch or a ParticleSystem. Models, items and
// particles all end up as ModelVertex quads in a batch, four vertices each, and the expectations
// are read from there.
class ModelBatchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        manifest = new AssetManifest(AssetManifest::Load(test::GeneratedResources()));
        std::vector<std::string> problems;
        rigs = new RigLibrary(RigLibrary::Load(test::GeneratedResources(), problems));
        auto table = std::make_shared<MeshKindTable>();
        // The Index of each kind must equal the slot its mesh kind is stored under, because items
        // and particles hold a VoxelKind and the look is found through the table.
        stone.Index = 1;
        MeshKind cube;
        cube.Shape = MeshShape::Cube;
        cube.Top = cube.Side = cube.Bottom =
            static_cast<std::uint16_t>(*manifest->FaceLayer("stone"));
        table->Set(stone.Index, cube);
        flower.Index = 2;
        // A cross shape has no cube to show, so an item of this kind has to fall back to its icon.
        // The item test depends on that.
        MeshKind cross;
        cross.Shape = MeshShape::Cross;
        table->Set(flower.Index, cross);
        // The table is filled through a local pointer first, since the shared member only gives
        // const access.
        kinds = table;
    }
    // The manifest and rigs are raw pointers owned by the suite, so they are freed here, after the
    // last test. The looks and batches that use them are locals of the tests and are gone by then.
    static void TearDownTestSuite() {
        delete manifest;
        delete rigs;
        kinds.reset();
    }

    // Default pose parameters and a default clock give the same pose on every run. An unknown rig
    // is reported but does not stop the test, as a function that returns a value cannot use
    // ASSERT; the null check then avoids posing a missing rig.
    ModelDraw Draw(const char* rig) const {
        ModelDraw draw;
        draw.RigData = rigs->Find(rig);
        EXPECT_NE(draw.RigData, nullptr) << rig;
        if (draw.RigData != nullptr)
            draw.Pose = ComputePose(*draw.RigData, PoseParameters{}, PoseClock{});
        draw.SkinLayer = 0;
        return draw;
    }

    static inline AssetManifest* manifest = nullptr;
    static inline RigLibrary* rigs = nullptr;
    static inline std::shared_ptr<const MeshKindTable> kinds;
    static inline VoxelKind stone;
    static inline VoxelKind flower;
};

TEST_F(ModelBatchTest, EverySkinPartAndFaceTextureTheRigsNameIsGenerated) {
    const ModelLooks looks(*manifest, kinds);
    for (const Rig& rig : rigs->Rigs()) {
        for (const RigBox& box : rig.Boxes) {
            // Skin parts, faces and the rig's skin are all optional. An empty name means none is
            // wanted and is skipped, while a name that is given must resolve.
            if (!box.SkinPart.empty()) {
                EXPECT_NE(looks.SkinPart(box.SkinPart), nullptr)
                    << rig.Name << ": " << box.SkinPart;
            }
            for (const std::string& face : box.Faces) {
                if (!face.empty()) {
                    EXPECT_TRUE(manifest->FaceLayer(face).has_value()) << rig.Name << ": " << face;
                }
            }
        }
        if (!rig.Skin.empty()) {
            EXPECT_GE(looks.SkinLayer(rig.Skin), 0) << rig.Name << ": " << rig.Skin;
        }
    }
    // A skin may be named by its resource path or by its bare name, and both must lead to the same
    // layer. An unknown one gives -1, which is why the loop above asks for at least 0.
    EXPECT_EQ(looks.SkinLayer("Textures/Skins/Explorer.png"), looks.SkinLayer("Explorer"));
    EXPECT_EQ(looks.SkinLayer("NoSuchSkin"), -1);
    for (int stage = 0; stage < ModelLooks::CRACK_STAGES; ++stage)
        EXPECT_GE(looks.CrackLayer(stage), 0) << stage;
}

TEST_F(ModelBatchTest, HiddenHeadsWornArmourAndHeldItemsChangeWhatIsDrawn) {
    const ModelLooks looks(*manifest, kinds);
    ItemDefinition block;
    block.voxelType = &stone;
    // A new batch for every draw, so the count belongs to that one model and two counts can be
    // subtracted.
    const auto vertices = [&](const ModelDraw& draw) {
        ModelBatch batch(looks);
        batch.AddModel(draw);
        return batch.Vertices().size();
    };
    const ModelDraw plain = Draw("Player");
    ModelDraw headless = plain;
    headless.IsHeadVisible = false;
    ModelDraw helmeted = plain;
    helmeted.Armor[static_cast<std::size_t>(ArmorSlot::Helm)] = ArmorLookOf("HelmetIron");
    ModelDraw helmetedHeadless = helmeted;
    helmetedHeadless.IsHeadVisible = false;
    ModelDraw holding = plain;
    holding.HeldItem = &block;
    // Six faces of four corners. Every expectation below is a whole number of boxes more or less
    // than the plain player.
    const std::size_t box = 24;
    EXPECT_EQ(vertices(headless), vertices(plain) - 2 * box) << "head and head cover";
    EXPECT_EQ(vertices(helmeted), vertices(plain) + box);
    EXPECT_EQ(vertices(helmetedHeadless), vertices(headless)) << "the helm goes with the head";
    EXPECT_EQ(vertices(holding), vertices(plain) + box);
    ModelDraw broken = plain;
    // With one bone fewer the pose no longer fits the rig, and boxes could point at a bone that is
    // not there. The batch has to leave out the whole model instead of drawing part of it.
    broken.Pose.Bones.pop_back();
    EXPECT_EQ(vertices(broken), 0u) << "a pose of another rig is not drawn";
}

TEST_F(ModelBatchTest, FaceTexturedBoxesDrawVoxelFacesAndAnUnknownFaceItsColour) {
    const ModelLooks looks(*manifest, kinds);
    std::string error;
    // A box of 16 pixels a side, exactly one block. Side and Front name real faces, Top names one
    // that does not exist, and Bottom is not mentioned at all.
    const std::optional<Rig> rig = Rig::Parse(
        R"({"Poses": "Creature", "Bones": [{"Name": "Root"}], "Boxes": [{"Bone": "Root",
            "From": [-8, 0, -8], "Size": [16, 16, 16], "Color": "#ff0000",
            "Faces": {"Side": "chest_side", "Front": "chest_front", "Top": "no_such_face"}}]})",
        error);
    ASSERT_TRUE(rig) << error;
    ModelDraw draw;
    draw.RigData = &*rig;
    draw.Pose = ComputePose(*rig, PoseParameters{}, PoseClock{});
    draw.SkinLayer = 0; // a skin is at hand, yet a box without a SkinPart does not take it

    std::vector<std::string> warnings;
    // The sink refers to `warnings`, a local, so the former sink must be back before this test
    // returns. There is no ASSERT between here and the restore, because a failing one would return
    // early and leave the sink pointing at a dead vector.
    auto previous = Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning)
            warnings.emplace_back(text);
    });
    ModelBatch batch(looks);
    batch.AddModel(draw);
    // Added a second time to show that the warning is not repeated. This also doubles the vertex
    // count checked below, to 2 * 6 * 4 = 48.
    batch.AddModel(draw);
    Log::SetSink(std::move(previous));

    const auto layer = [&](const char* face) {
        return static_cast<float>(*manifest->FaceLayer(face));
    };
    struct Case {
        BoxFace Face;
        ModelSource Source;
        float Layer;
    };
    // Right and Bottom both take the Side face, as neither has an entry of its own. Top has one
    // that cannot be found, so it falls back to the flat colour and layer 0.
    const Case cases[] = {
        {BoxFace::Front, ModelSource::Faces, layer("chest_front")},
        {BoxFace::Right, ModelSource::Faces, layer("chest_side")},
        {BoxFace::Bottom, ModelSource::Faces, layer("chest_side")},
        {BoxFace::Top, ModelSource::Flat, 0.0f},
    };
    ASSERT_EQ(batch.Vertices().size(), 2u * BOX_FACE_COUNT * 4u);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Face));
        // Faces are written in BoxFace order with four vertices each, so face f starts at f * 4.
        // This looks at the first of the two models.
        const ModelVertex& v = batch.Vertices()[static_cast<std::size_t>(c.Face) * 4u];
        EXPECT_EQ(v.UvLayerSource.w, static_cast<float>(c.Source));
        EXPECT_EQ(v.UvLayerSource.z, c.Layer);
        // Textured faces are not tinted by the flat colour; the flat one is that colour.
        EXPECT_EQ(v.ColorRgba[1], c.Source == ModelSource::Flat ? 0 : 255);
        EXPECT_EQ(v.ColorRgba[0], 255);
    }
    // The whole face array tile spreads over a face, top left first.
    const ModelVertex* front = &batch.Vertices()[0];
    EXPECT_EQ(Vec2(front[0].UvLayerSource), Vec2(0.0f, 0.0f));
    // Corners 0 and 2 are opposite each other, so these two are enough to fix the whole rectangle.
    EXPECT_EQ(Vec2(front[2].UvLayerSource), Vec2(1.0f, 1.0f));
    ASSERT_EQ(warnings.size(), 1u) << "an unknown face is reported once, not every frame";
    EXPECT_NE(warnings[0].find("no_such_face"), std::string::npos) << warnings[0];
}

TEST_F(ModelBatchTest, ABoxSmallerThanABlockShowsThePartOfTheTileItCovers) {
    const ModelLooks looks(*manifest, kinds);
    struct Case {
        const char* Name;
        const char* Box;
        BoxFace Face;
        Vec4 Uv; // top left u, v, bottom right u, v
    };
    // A block spans -8 to 8 across and 0 to 16 upwards, in pixels, and v runs down from the top.
    // The chest front starts at x = -7, giving u = (8 - 7) / 16, and ends at height 14, giving v =
    // (16 - 14) / 16.
    const Case cases[] = {
        // A carpet: the top is the whole tile, an edge the bottom strip of it.
        {"carpet top", R"("From": [-8, 0, -8], "Size": [16, 1, 16])", BoxFace::Top,
         Vec4(0.0f, 0.0f, 1.0f, 1.0f)},
        {"carpet edge", R"("From": [-8, 0, -8], "Size": [16, 1, 16])", BoxFace::Front,
         Vec4(0.0f, 15.0f / 16.0f, 1.0f, 1.0f)},
        // A chest a pixel in from each side and two below the top.
        {"chest front", R"("From": [-7, 0, -7], "Size": [14, 14, 14])", BoxFace::Front,
         Vec4(1.0f / 16.0f, 2.0f / 16.0f, 15.0f / 16.0f, 1.0f)},
        // Taller than the block: the whole tile, stretched as before.
        {"tall pillar", R"("From": [-2, 0, -2], "Size": [4, 24, 4])", BoxFace::Right,
         Vec4(0.0f, 0.0f, 1.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string error;
        // Only the box's From and Size differ between cases; they are pasted into otherwise
        // identical rig text.
        const std::optional<Rig> rig =
            Rig::Parse(std::string(R"({"Poses": "Creature", "Bones": [{"Name": "Root"}],
                "Boxes": [{"Bone": "Root", )") +
                           c.Box + R"(, "Faces": {"Side": "chest_side"}}]})",
                       error);
        ASSERT_TRUE(rig) << error;
        ModelDraw draw;
        draw.RigData = &*rig;
        draw.Pose = ComputePose(*rig, PoseParameters{}, PoseClock{});
        ModelBatch batch(looks);
        batch.AddModel(draw);
        ASSERT_EQ(batch.Vertices().size(), BOX_FACE_COUNT * 4u);
        const ModelVertex* quad = &batch.Vertices()[static_cast<std::size_t>(c.Face) * 4u];
        constexpr float E = 1e-5f;
        EXPECT_NEAR(quad[0].UvLayerSource.x, c.Uv.x, E);
        EXPECT_NEAR(quad[0].UvLayerSource.y, c.Uv.y, E);
        EXPECT_NEAR(quad[2].UvLayerSource.x, c.Uv.z, E);
        EXPECT_NEAR(quad[2].UvLayerSource.y, c.Uv.w, E);
    }
}

TEST_F(ModelBatchTest, PositionsAreRelativeToTheCameraFarFromTheOrigin) {
    const ModelLooks looks(*manifest, kinds);
    ModelDraw draw = Draw("Cow");
    // At 30000 neighbouring floats are about 0.002 apart, so vertices kept in world coordinates
    // would visibly jitter. Subtracting the origin leaves small numbers.
    const Vec3 far(30000.0f, 70.0f, -25000.0f);
    draw.World = glm::translate(Mat4(1.0f), far);
    ModelBatch batch(looks);
    // Set before the model is added, so that its vertices are written relative to this origin.
    batch.SetOrigin(far);
    batch.AddModel(draw);
    ASSERT_FALSE(batch.IsEmpty());
    float low = std::numeric_limits<float>::max();
    for (const ModelVertex& v : batch.Vertices()) {
        EXPECT_LT(glm::length(v.Position), 2.0f);
        low = std::min(low, v.Position.y);
    }
    EXPECT_NEAR(low, 0.0f, 0.01f) << "the cow stands on its origin";
}

TEST_F(ModelBatchTest, ItemsAreBlocksCardsOrFlatCubes) {
    const ModelLooks looks(*manifest, kinds);
    ItemDefinition block;
    block.voxelType = &stone;
    ItemDefinition tool;
    tool.icon = "Textures/Icons/PickaxeIron";
    ItemDefinition plant;
    // Has both a voxel and an icon. The voxel's shape decides: a cube would be drawn as a block,
    // but a cross gives way to the icon.
    plant.voxelType = &flower;
    plant.icon = "Textures/Icons/PickaxeIron";
    ItemDefinition nothing;
    nothing.icon = "Textures/Icons/NoSuchIcon";
    struct Case {
        const char* What;
        const ItemDefinition* Item;
        ItemLook::Shape Form;
        ModelSource Source;
    };
    const Case cases[] = {
        {"cube voxel", &block, ItemLook::Shape::Block, ModelSource::Faces},
        {"tool", &tool, ItemLook::Shape::Card, ModelSource::Atlas},
        {"plant voxel shows its icon", &plant, ItemLook::Shape::Card, ModelSource::Atlas},
        {"no picture at all", &nothing, ItemLook::Shape::Flat, ModelSource::Flat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The look and the batch are checked separately: Form is what was chosen, and the source
        // on the first vertex is what was really written.
        EXPECT_EQ(looks.Item(*c.Item).Form, c.Form);
        ModelBatch batch(looks);
        batch.AddItem(*c.Item, Mat4(1.0f), 0.5f, {});
        ASSERT_FALSE(batch.IsEmpty());
        EXPECT_EQ(static_cast<int>(batch.Vertices()[0].UvLayerSource.w),
                  static_cast<int>(c.Source));
        // The item has size 0.5 and is centred on its transform, so no coordinate may be more than
        // 0.25 from the origin, whichever form it takes.
        for (const ModelVertex& v : batch.Vertices())
            EXPECT_LE(
                std::max({std::abs(v.Position.x), std::abs(v.Position.y), std::abs(v.Position.z)}),
                0.25f + 1e-5f);
    }
}

TEST_F(ModelBatchTest, CrackStagesFollowTheShareOfResistanceLost) {
    struct Case {
        int Damage;
        int Resistance;
        int Stage;
    };
    // The expected stages are eight times the share lost, rounded down and kept within 0 to 7. For
    // 2 of 10 that is 1.6, so stage 1; for 10 of 10 it is 8, held at 7. A resistance of 0 and
    // negative damage both give stage 0.
    const Case cases[] = {{0, 10, 0},  {1, 10, 0},  {2, 10, 1}, {5, 10, 4},  {9, 10, 7},
                          {10, 10, 7}, {40, 10, 7}, {3, 0, 0},  {-2, 10, 0}, {1, 2, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(ModelLooks::CrackStage(c.Damage, c.Resistance), c.Stage)
            << c.Damage << " of " << c.Resistance;
}

TEST_F(ModelBatchTest, ParticlesFallLandAndExpire) {
    const ModelLooks looks(*manifest, kinds);
    ParticleSystem particles(looks);
    ParticleBurst debris;
    debris.Position = DVec3(100.5, 11.5, -40.5);
    debris.Material = &stone;
    debris.Count = 12;
    particles.Spawn(debris, {});
    ASSERT_EQ(particles.Count(), 12u);
    // Solid below y = 11, half a block under the burst at 11.5.
    const auto ground = [](const DVec3& p) { return p.y < 11.0; };
    // Thirty steps of 1/60 s make half a second, enough to fall and land but too short for debris
    // to expire.
    for (int i = 0; i < 30; ++i)
        particles.Update(1.0f / 60.0f, ground);
    ModelBatch batch(looks);
    // The pivot is taken off every position, so x is expected around 100.5 - 96 = 4.5. Its y is 0,
    // so heights can be compared with the ground directly.
    const DVec3 pivot(96.0, 0.0, -48.0);
    particles.Build(batch, Camera{}, pivot);
    ASSERT_EQ(batch.Vertices().size(), particles.Count() * 4);
    for (const ModelVertex& v : batch.Vertices()) {
        EXPECT_GT(v.Position.y, 11.0f - 0.1f) << "stopped by the ground";
        EXPECT_NEAR(v.Position.x, 100.5f - 96.0f, 3.0f) << "at the burst, less the pivot";
        EXPECT_EQ(static_cast<int>(v.UvLayerSource.w), static_cast<int>(ModelSource::Faces));
    }
    // Two more seconds, 2.5 in total, which is beyond the longest debris life of 1.2 s.
    for (int i = 0; i < 120; ++i)
        particles.Update(1.0f / 60.0f, ground);
    EXPECT_EQ(particles.Count(), 0u) << "a debris piece lives about a second";
}

TEST_F(ModelBatchTest, AFullPoolGivesUpItsOldestParticlesFirst) {
    const ModelLooks looks(*manifest, kinds);
    ParticleSystem particles(looks);
    ParticleBurst debris; // lives 0.6 to 1.2 s
    // The largest burst allowed, so the pool fills in few calls and the final count can be given
    // in whole bursts.
    debris.Count = ParticleSystem::MAX_PER_BURST;
    while (particles.Count() < ParticleSystem::CAPACITY)
        particles.Spawn(debris, {});
    // Some debris is gone, the rest is old.
    particles.Update(0.7f);
    ParticleBurst smoke = debris; // lives 1 to 2 s
    smoke.Style = ParticleStyle::Smoke;
    for (int i = 0; i < 3; ++i)
        particles.Spawn(smoke, {});
    // More debris ends, from the middle of the list.
    particles.Update(0.05f);
    for (int i = 0; i < 4; ++i)
        particles.Spawn(smoke, {});
    // The pool must be full here, otherwise nothing had to be given up and the last check would
    // prove little.
    ASSERT_EQ(particles.Count(), ParticleSystem::CAPACITY);
    // Every debris piece has run out by now and no smoke has: all the fresh ones survived.
    particles.Update(0.6f);
    // By now debris is 0.7 + 0.05 + 0.6 = 1.35 s old, past its 1.2 s limit, while the oldest smoke
    // is 0.65 s old and lives at least 1 s. What remains is the 3 + 4 smoke bursts, complete.
    EXPECT_EQ(particles.Count(), 7u * ParticleSystem::MAX_PER_BURST);
}

TEST_F(ModelBatchTest, DamagedBurstsCannotFloodOrPoisonThePool) {
    const ModelLooks looks(*manifest, kinds);
    ParticleSystem particles(looks);
    ParticleBurst burst;
    burst.Style = ParticleStyle::Explosion;
    burst.Count = -5;
    particles.Spawn(burst, {});
    EXPECT_EQ(particles.Count(), 0u);
    // The count is valid again in this step, so only the NaN position can be the reason that
    // nothing is added.
    burst.Position.x = std::numeric_limits<double>::quiet_NaN();
    burst.Count = 10;
    particles.Spawn(burst, {});
    EXPECT_EQ(particles.Count(), 0u);
    burst.Position = DVec3(0.0);
    // Each burst is cut down to the per-burst limit, and repeating it 40 times runs into the
    // pool's capacity. The count must then stay there.
    burst.Count = 1 << 30;
    for (int i = 0; i < 40; ++i)
        particles.Spawn(burst, {});
    EXPECT_EQ(particles.Count(), ParticleSystem::CAPACITY);
    particles.Update(0.1f);
    EXPECT_LE(particles.Count(), ParticleSystem::CAPACITY);
}

} // namespace
} // namespace hm
