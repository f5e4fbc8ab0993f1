// FillCrosshair: a linear fill to the load size that empties when it completes, is not restarted
// while running, and stops with its component.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_manager.h"
#include "player/fill_crosshair.h"

namespace hm {
namespace {

class FillCrosshairTest : public ::testing::Test {
protected:
    // An eighth of a second is exact in binary, so the ticks add up without rounding error: 8 of
    // them make exactly one second.
    static constexpr float FRAME = 0.125f;
    void StepSeconds(float seconds) {
        // Adding a half rounds to the nearest tick instead of cutting down, so 0.25 seconds gives
        // 2 ticks even if the division lands slightly below 2.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i)
            engine.Tick(FRAME);
    }
    float Scale() const { return object.GetTransform().LocalScale().x; }

    Engine engine;
    // Built from engine, so it must be declared after it.
    TweenManager tweens{engine};
    GameObject& object = engine.PersistentScene().CreateObject("FillCrosshair");
    FillCrosshair& fill = [this]() -> FillCrosshair& {
        object.GetTransform().SetLocalScale(Vec3(0.0f));
        return object.AddComponent<FillCrosshair>();
    }();
};

TEST_F(FillCrosshairTest, FillsLinearlyToTheLoadSizeThenEmpties) {
    fill.ChangeScale(2.0f);
    StepSeconds(1.0f);
    EXPECT_NEAR(Scale(), 0.48f, 1e-4f) << "half the time, half of 0.96";
    EXPECT_TRUE(fill.IsFilling());
    StepSeconds(1.0f);
    EXPECT_FALSE(fill.IsFilling());
    EXPECT_EQ(object.GetTransform().LocalScale(), Vec3(0.0f)) << "emptied at the end";
}

TEST_F(FillCrosshairTest, AFillAlreadyRunningIsNotRestarted) {
    fill.ChangeScale(2.0f);
    StepSeconds(1.0f);
    // Had this shorter fill taken over, it would be finished and empty after the next half second.
    // Instead the first goes on: 1.5 of 2 seconds gives 0.75 x 0.96 = 0.72.
    fill.ChangeScale(0.25f);
    StepSeconds(0.5f);
    EXPECT_NEAR(Scale(), 0.72f, 1e-4f) << "still the first fill, three quarters through";
    StepSeconds(0.5f);
    EXPECT_EQ(Scale(), 0.0f);

    // Once it has ended, a new fill starts.
    fill.ChangeScale(1.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(Scale(), 0.48f, 1e-4f);
}

TEST_F(FillCrosshairTest, StoppingOrDisablingEmptiesItAndANewFillStartsFromEmpty) {
    for (bool byDisabling : {false, true}) {
        SCOPED_TRACE(byDisabling ? "disabled" : "stopped");
        fill.ChangeScale(1.0f);
        StepSeconds(0.5f);
        if (byDisabling)
            object.SetActive(false);
        else
            fill.StopChangeScale();
        EXPECT_EQ(Scale(), 0.0f);
        EXPECT_FALSE(fill.IsFilling());
        // Switched back on before stepping, so that a tween left behind would show in the scale.
        object.SetActive(true);
        StepSeconds(0.5f);
        EXPECT_EQ(Scale(), 0.0f) << "nothing left running";
        fill.ChangeScale(1.0f);
        StepSeconds(0.25f);
        // A quarter of 0.96. Starting from the earlier 0.48 would give more.
        EXPECT_NEAR(Scale(), 0.24f, 1e-4f);
        // A fill still running would block the first ChangeScale of the next pass.
        fill.StopChangeScale();
    }
}

TEST_F(FillCrosshairTest, AFillKilledFromOutsideDoesNotBlockTheNextOne) {
    fill.ChangeScale(1.0f);
    StepSeconds(0.25f);
    // Ends the tween without telling the component, which must notice this by itself or it would
    // ignore the next request as already filling.
    tweens.KillTarget(object);
    fill.ChangeScale(1.0f);
    EXPECT_TRUE(fill.IsFilling());
}

} // namespace
} // namespace hm
