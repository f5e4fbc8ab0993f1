// BoxModel in a running scene: its clock follows the linked animator frame by frame, so poses
// exist headless; without an animator it keeps the rest pose.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/model/box_model.h"

namespace hm {
namespace {

// Runs two models in a real engine scene and reads their clocks after fixed frames of a sixtieth
// of a second. The fixture's scene callback builds a cow linked to an animator and a statue with
// none, and stores pointers to their components. Tests set animator flags, tick the engine, and
// then read what reached the model's clock and parameters.
constexpr float DT = 1.0f / 60.0f;

class BoxModelTest : public ::testing::Test {
protected:
    BoxModelTest() {
        engine.RegisterScene("Models", [this](Scene& scene) {
            GameObject& cow = scene.CreateObject("Cow");
            animator = &cow.AddComponent<Animator>();
            model = &cow.AddComponent<BoxModel>();
            model->Rig = "Cow";
            model->AnimatorLink = Ref<Animator>(animator);
            lone = &scene.CreateObject("Statue").AddComponent<BoxModel>();
            lone->Rig = "Player";
        });
        engine.LoadScene("Models");
        // One frame runs before each test body, so the comparisons start from a scene that has
        // already ticked.
        engine.Tick(DT);
    }

    Engine engine;
    Animator* animator = nullptr;
    BoxModel* model = nullptr;
    BoxModel* lone = nullptr;
};

TEST_F(BoxModelTest, TheClockStridesWhileTheAnimatorSaysWalkAndAttacksOnlyWhileItSaysSo) {
    const float before = model->Clock().WalkPhase;
    engine.Tick(DT);
    EXPECT_EQ(model->Clock().WalkPhase, before) << "a creature that is not told to walk stands";

    animator->SetBool("IsWalk", true);
    for (int i = 0; i < 20; ++i)
        engine.Tick(DT);
    EXPECT_NE(model->Clock().WalkPhase, before);
    EXPECT_GT(model->Clock().Stride, 0.3f);

    animator->SetBool("IsAttack", true);
    // Ten frames are about 0.17 seconds, which leaves room above the 0.1 asked for.
    for (int i = 0; i < 10; ++i)
        engine.Tick(DT);
    EXPECT_TRUE(model->Clock().IsAttacking);
    EXPECT_GT(model->Clock().AttackTime, 0.1f);
    animator->SetBool("IsAttack", false);
    engine.Tick(DT);
    EXPECT_FALSE(model->Clock().IsAttacking);

    animator->SetBool("IsDie", true);
    engine.Tick(DT);
    EXPECT_TRUE(model->Parameters().IsDeath);
    EXPECT_GT(model->Clock().DeathTime, 0.0f);
}

TEST_F(BoxModelTest, WithoutAnAnimatorTheModelKeepsItsRestPose) {
    for (int i = 0; i < 10; ++i)
        engine.Tick(DT);
    EXPECT_EQ(lone->Clock().Stride, 0.0f);
    EXPECT_FALSE(lone->Parameters().IsAttack);
    // The rig counts even without an animator: Player is a Body rig, and its pose set is still
    // reported.
    EXPECT_EQ(lone->Poses(), PoseSet::Body);
}

} // namespace
} // namespace hm
