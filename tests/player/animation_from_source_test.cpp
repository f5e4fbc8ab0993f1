// AnimationFromSource: the held item copies the source's motion step by step on top of its own
// pose, and goes back to its recorded pose on stop when asked to.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "player/animation_from_source.h"
#include "player/cache_object_transform.h"

namespace hm {
namespace {

constexpr Vec3 ITEM_POSITION{0.2f, -0.3f, 0.5f};
constexpr Vec3 ITEM_EULER{0.0f, 0.0f, 10.0f};
constexpr Vec3 ITEM_SCALE{0.5f, 0.5f, 0.5f};

// The difference is measured as a length, so the 1e-4 limit covers x, y and z together.
bool Near(Vec3 a, Vec3 b) {
    return glm::length(a - b) < 1e-4f;
}
bool Near(Quat a, Quat b) {
    // A quaternion and its negative describe the same rotation, hence the absolute value. A dot
    // product above 0.99999 means the two rotations differ by about half a degree at most.
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

class AnimationFromSourceTest : public ::testing::Test {
protected:
    // One fixed step per tick.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            engine.Tick(engine.GetTime().fixedDeltaTime);
    }
    Transform& Item() { return item.GetTransform(); }
    Transform& Hand() { return source.GetTransform(); }

    Engine engine;
    GameObject& holder = engine.PersistentScene().CreateObject("Holder");
    GameObject& source = engine.PersistentScene().CreateObject("Hand");
    // Members are built in declaration order, so engine and holder exist by now. The pose is set
    // inside the initializer, which means cache and follow are attached to an item that already
    // stands in it.
    GameObject& item = [this]() -> GameObject& {
        GameObject& go = engine.PersistentScene().CreateObject("Item", &holder.GetTransform());
        go.GetTransform().SetLocalPosition(ITEM_POSITION);
        go.GetTransform().SetLocalEulerAngles(ITEM_EULER);
        go.GetTransform().SetLocalScale(ITEM_SCALE);
        return go;
    }();
    CacheObjectTransform& cache = item.AddComponent<CacheObjectTransform>();
    AnimationFromSource& follow = [this]() -> AnimationFromSource& {
        AnimationFromSource& f = item.AddComponent<AnimationFromSource>();
        f.Source = source;
        f.CachedLocalTransform = cache;
        return f;
    }();
};

TEST_F(AnimationFromSourceTest, CopiesTheSourcesMovesAndTurnsOnTopOfItsOwnPose) {
    // The hand is far from the item before Play, so copying its absolute position would show at
    // once. The expected move is just 1.5 - 1.0 = 0.5 upwards.
    Hand().SetPosition({5.0f, 1.0f, 0.0f});
    follow.Play();
    const Quat turn = QuatFromEulerDegrees({0.0f, 30.0f, 0.0f});
    Hand().SetPosition({5.0f, 1.5f, 0.0f});
    Hand().SetRotation(turn);
    Step();
    EXPECT_TRUE(Near(Item().LocalPosition(), ITEM_POSITION + Vec3(0.0f, 0.5f, 0.0f)));
    // The source's turn is multiplied on the left of the item's own rotation. Swapping the factors
    // gives a different result, because the item is already rolled by 10 degrees.
    EXPECT_TRUE(Near(Item().LocalRotation(), turn * QuatFromEulerDegrees(ITEM_EULER)));
    // Only the change since the last step: a still source leaves the item where it is.
    Step(3);
    EXPECT_TRUE(Near(Item().LocalPosition(), ITEM_POSITION + Vec3(0.0f, 0.5f, 0.0f)));
    EXPECT_TRUE(Near(Item().LocalScale(), ITEM_SCALE));
}

TEST_F(AnimationFromSourceTest, NothingIsCopiedBeforePlayOrAcrossANewBaseFrame) {
    Hand().SetPosition({1.0f, 0.0f, 0.0f});
    Step();
    EXPECT_TRUE(Near(Item().LocalPosition(), ITEM_POSITION)) << "not playing";

    follow.Play();
    Hand().SetPosition({9.0f, 9.0f, 9.0f}); // the hand was re-parented elsewhere
    // Takes (9, 9, 9) as the new reference, so the next step copies one unit up. Measured from the
    // hand's place at Play, the item would jump by (8, 10, 9).
    follow.SetBaseFrame();
    Hand().SetPosition({9.0f, 10.0f, 9.0f});
    Step();
    EXPECT_TRUE(Near(Item().LocalPosition(), ITEM_POSITION + Vec3(0.0f, 1.0f, 0.0f)));
}

TEST_F(AnimationFromSourceTest, StopRestoresTheRecordedPoseOnlyWhenAsked) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset after stop" : "kept after stop");
        // The first pass leaves the item moved and scaled to 2, so the second needs the recorded
        // pose put back first.
        cache.Restore();
        follow.ResetLocalTransformAfterStop = reset;
        follow.Play();
        Hand().SetPosition(Hand().Position() + Vec3(0.0f, 0.0f, 2.0f));
        Step();
        // Following the hand leaves the scale alone, so the test changes it by hand to show that
        // the reset covers scale as well as position.
        Item().SetLocalScale(Vec3(2.0f));
        follow.Stop();
        EXPECT_FALSE(follow.IsPlaying());
        const Vec3 moved = ITEM_POSITION + Vec3(0.0f, 0.0f, 2.0f);
        EXPECT_TRUE(Near(Item().LocalPosition(), reset ? ITEM_POSITION : moved));
        EXPECT_TRUE(Near(Item().LocalScale(), reset ? ITEM_SCALE : Vec3(2.0f)));
        Hand().SetPosition(Hand().Position() + Vec3(1.0f, 0.0f, 0.0f));
        Step();
        EXPECT_TRUE(Near(Item().LocalPosition(), reset ? ITEM_POSITION : moved)) << "stopped";
    }
}

} // namespace
} // namespace hm
