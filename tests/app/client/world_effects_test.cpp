// WorldEffects headless, on a real living world: visible box models are posed into the effects
// scene, a hit voxel shows its crack until it mends or breaks, a voxel broken by a hit bursts into
// debris that the particles pick up, and its drop is drawn.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/world_effects.h"
#include "platform/anim/animator.h"
#include "platform/model/box_model.h"
#include "platform/render/asset_manifest.h"
#include "platform/voxel/world/live_world_fixture.h"
#include "support/log_capture.h"

namespace hm {
namespace {

using test::LiveWorld;
using test::LiveWorldOptions;
using test::TempFolder;

// Builds a small living world with three box models and checks what the effects make of it. A
// frame steps the world and then lets Gather turn its state into models, cracks and items in the
// shared EffectsScene. Debris takes a shorter path: it enters the particle system during the
// damage call itself, provided an earlier Gather has taken the world on. Calling Gather with null
// for scene and world is how a test leaves the world.
LiveWorldOptions WithModels() {
    LiveWorldOptions options;
    options.Extra = [](LiveWorld&, Scene& scene) {
        GameObject& cow = scene.CreateObject("Cow");
        cow.GetTransform().SetPosition({3.0f, 80.0f, 3.0f});
        BoxModel& model = cow.AddComponent<BoxModel>();
        model.Rig = "Cow";
        model.AnimatorLink = Ref<Animator>(&cow.AddComponent<Animator>());
        // The pig and the dragon are left out for different reasons: the pig's mesh is switched
        // off, while the dragon is visible but names a rig the library does not have.
        BoxModel& hidden = scene.CreateObject("Hidden").AddComponent<BoxModel>();
        hidden.Rig = "Pig";
        hidden.IsMeshVisible = false;
        scene.CreateObject("Dragon").AddComponent<BoxModel>().Rig = "Dragon";
    };
    return options;
}

class WorldEffectsTest : public ::testing::Test {
protected:
    WorldEffectsTest()
        : w(folder.Path(), WithModels()), manifest(AssetManifest::Load(Resources::Default())),
          looks(manifest, std::make_shared<MeshKindTable>(
                              MeshKindTable::FromCatalogue(*test::GameCatalogue(), manifest))),
          particles(looks) {
        std::vector<std::string> problems;
        effects = std::make_unique<WorldEffects>(scene, particles, looks,
                                                 RigLibrary::Load(Resources::Default(), problems));
        EXPECT_TRUE(problems.empty());
        // Moved before the world fills, so the player is already well away from the cells near the
        // origin that the tests damage.
        w.Player->GetTransform().SetPosition({40.0f, 200.0f, 40.0f});
        w.StepUntilFilled();
    }

    // The step comes first, so Gather sees the state the world has at the end of this frame.
    void Frame() {
        w.Step();
        effects->Gather(w.World->GetScene().GetEngine().ActiveScene(), w.World, test::FRAME);
    }

    // Members are built in this order, and the order matters: the world needs the folder's path,
    // the looks need the manifest and the particles need the looks. The effects come last and are
    // therefore destroyed first, before the scene and particles they write to.
    TempFolder folder;
    LiveWorld w;
    AssetManifest manifest;
    ModelLooks looks;
    EffectsScene scene;
    ParticleSystem particles;
    std::unique_ptr<WorldEffects> effects;
};

TEST_F(WorldEffectsTest, VisibleModelsWithAKnownRigArePosedAndAnUnknownRigIsReportedOnce) {
    // Has to exist before the first frame, because the warning about the rig is logged while the
    // models are gathered.
    test::LogCapture log;
    Frame();
    // A second frame gives a repeated warning the chance to show up; with one frame the count of 1
    // would prove nothing.
    Frame();
    ASSERT_EQ(scene.Models().size(), 1u) << "the cow; not the hidden pig nor the dragon";
    const ModelDraw& cow = scene.Models()[0];
    EXPECT_EQ(cow.RigData, effects->Rigs().Find("Cow"));
    EXPECT_EQ(cow.Pose.Bones.size(), cow.RigData->Bones.size());
    // Column 3 of the matrix is the translation, and 80 is the height the cow was given in
    // WithModels.
    EXPECT_FLOAT_EQ(cow.World[3].y, 80.0f);
    int reports = 0;
    for (const std::string& line : log.Of(LogLevel::Warning))
        reports += line.find("'Dragon'") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

TEST_F(WorldEffectsTest, AHitVoxelIsCrackedUntilItMendsOrBreaks) {
    const IVec3 target = w.OpenGround(6, 6);
    const VoxelKind& kind = w.World->GetVoxelKind(target);
    // Above 2, half the points are at least 1 and still less than the whole: 3 / 2 = 1 cracks the
    // voxel without breaking it.
    ASSERT_GT(kind.ResistancePoints, 2);
    w.World->DamageVoxel(target, kind.ResistancePoints / 2, false, true);
    Frame();
    ASSERT_EQ(scene.Cracks.size(), 1u);
    const DVec3& pivot = w.World->GetOriginPivot();
    // Scene positions are taken relative to the world's origin pivot in x, while the height is
    // compared unshifted.
    EXPECT_FLOAT_EQ(scene.Cracks[0].SceneMin.x, static_cast<float>(target.x - pivot.x));
    EXPECT_FLOAT_EQ(scene.Cracks[0].SceneMin.y, static_cast<float>(target.y));
    EXPECT_EQ(scene.Cracks[0].Stage,
              ModelLooks::CrackStage(kind.ResistancePoints / 2, kind.ResistancePoints));
    EXPECT_GT(scene.Cracks[0].FaceLight[static_cast<std::size_t>(BoxFace::Top)].Sun, 0.9f)
        << "lit by the open sky above it, not by the solid voxel itself";

    // Damage is stored in the chunk by voxel index, so setting it to 0 there mends the voxel at
    // once, without waiting for time to pass.
    const VoxelLocation cracked = w.World->GetVoxelIndex(target);
    cracked.chunk->SetDamage(cracked.voxelIndex, 0);
    Frame();
    EXPECT_TRUE(scene.Cracks.empty());
    EXPECT_EQ(effects->CrackCandidates(), 0u) << "a mended voxel is no longer watched";

    EXPECT_EQ(particles.Count(), 0u);
    // The voxel was mended above, so it takes the full resistance again to break it. The particles
    // are counted before the next Frame, which shows that the burst does not wait for Gather.
    w.World->DamageVoxel(target, kind.ResistancePoints, false, true);
    EXPECT_GT(particles.Count(), 0u) << "the break's debris burst reached the particles";
    Frame();
    EXPECT_TRUE(scene.Cracks.empty());
    bool isDropDrawn = false;
    for (const ItemDraw& item : scene.Items)
        isDropDrawn |= item.Item == kind.Drop;
    // A kind without a drop has nothing to draw and passes as well.
    EXPECT_TRUE(isDropDrawn || kind.Drop == nullptr);

    effects->Gather(nullptr, nullptr, test::FRAME);
    EXPECT_EQ(particles.Count(), 0u) << "leaving the world ends its effects";
    EXPECT_TRUE(scene.Models().empty());
}

TEST_F(WorldEffectsTest, AWorldDestroyedUnderTheEffectsTakesItsCracksAndParticlesAlong) {
    // Two separate cells, so that one is still cracked while the other has burst when the world
    // goes.
    const IVec3 cracked = w.OpenGround(6, -6);
    const IVec3 broken = w.OpenGround(-6, -3);
    Frame(); // the effects take the world on
    w.World->DamageVoxel(cracked, w.World->GetVoxelKind(cracked).ResistancePoints / 2, false, true);
    w.World->DamageVoxel(broken, w.World->GetVoxelKind(broken).ResistancePoints, false, true);
    Frame();
    ASSERT_EQ(scene.Cracks.size(), 1u);
    ASSERT_GT(particles.Count(), 0u);

    // Gone without the client leaving it first, as when its scene is unloaded.
    Engine& engine = w.World->GetEngine();
    engine.DestroyImmediate(w.World->GetGameObject());
    // Null is passed because w.World still holds the address of the destroyed world. The effects
    // must let go of its cracks and particles without reading it.
    effects->Gather(nullptr, nullptr, test::FRAME);
    EXPECT_EQ(particles.Count(), 0u);
    EXPECT_TRUE(scene.Cracks.empty());
    EXPECT_EQ(effects->CrackCandidates(), 0u);
    // Cleared so that the fixture is not torn down with a pointer to the destroyed world.
    w.World = nullptr;
}

TEST_F(WorldEffectsTest, DamageFromASphereBurstsOnlyWhenAskedTo) {
    const IVec3 target = w.OpenGround(-6, 6);
    const DVec3 centre = DVec3(target) + DVec3(0.5);
    // The radius of 0.6 around the cell's centre reaches just past its faces, which are 0.5 away,
    // but not to the centres of the neighbours at 1.0. The second call differs only in its cell
    // and its fifth argument, which asks for the burst.
    w.World->DamageVoxelsInSphere(centre, 1000, 0.6f, false, false, false, false, false);
    Frame();
    EXPECT_EQ(particles.Count(), 0u);
    const IVec3 other = w.OpenGround(-6, -6);
    w.World->DamageVoxelsInSphere(DVec3(other) + DVec3(0.5), 1000, 0.6f, false, true, false, false,
                                  false);
    // No Frame is needed in between: the one above already took the world on, so the burst arrives
    // within the call.
    EXPECT_GT(particles.Count(), 0u);
}

} // namespace
} // namespace hm
