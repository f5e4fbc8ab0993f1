// Animator: parameter kinds, the change counter posers rely on, triggers, the damped float and
// the pose clock.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"

namespace hm {
namespace {

// Exercises one Animator on an object in the persistent scene, mostly by writing parameters and
// reading them back. Damped writes carry a speed from call to call, so tests that reuse a name
// first make a plain write, which sets the value and drops that speed. The pose clock is separate:
// it moves with engine ticks and starts again on Rebind, while the parameters stay. The two
// constants here are the bad inputs the animator has to refuse.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

class AnimatorTest : public ::testing::Test {
protected:
    // Damped steps of `dt` for `seconds` towards `target`.
    void Damp(const char* name, float target, float dampTime, float dt, float seconds) {
        // Rounded, not cut off: a quotient such as 0.2 / (1/30) can come out just under 6, and
        // truncation would lose a whole step.
        const int steps = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < steps; ++i)
            animator.SetFloat(name, target, dampTime, dt);
    }

    // Must be declared before the animator: members are built in this order, and the reference is
    // bound to a component that this engine creates.
    Engine engine;
    Animator& animator = engine.PersistentScene().CreateObject("Body").AddComponent<Animator>();
};

TEST_F(AnimatorTest, EachKindReadsBackAndUnknownNamesReadAsRest) {
    animator.SetBool("IsRun", true);
    animator.SetFloat("RunSpeed", 0.5f);
    animator.SetInteger("AttackType", 3);
    EXPECT_TRUE(animator.GetBool("IsRun"));
    EXPECT_FLOAT_EQ(animator.GetFloat("RunSpeed"), 0.5f);
    EXPECT_EQ(animator.GetInteger("AttackType"), 3);
    // Floats written as whole numbers read back as integers ("AttackType" is a float asset).
    animator.SetFloat("AttackType", 2.0f);
    // The kinds are not kept apart on reading: GetInteger gives the value last written by
    // SetFloat, replacing the 3 from above.
    EXPECT_EQ(animator.GetInteger("AttackType"), 2);

    EXPECT_FALSE(animator.HasParameter("IsDeath"));
    EXPECT_FALSE(animator.GetBool("IsDeath"));
    EXPECT_EQ(animator.GetFloat("Forward"), 0.0f);
    EXPECT_EQ(animator.GetInteger("Nothing"), 0);
    EXPECT_FALSE(animator.HasParameter("IsDeath")) << "reading does not create";
}

TEST_F(AnimatorTest, TheChangeCounterMovesOnlyWhenSomethingChanged) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> change;
        bool isChange;
    };
    // Each change is applied to the same start: IsRun true, RunSpeed 0.5 and Type 2. A write that
    // repeats one of these values must not count as a change, or posers would work again for
    // nothing.
    const std::vector<Case> cases{
        {"same bool", [](Animator& a) { a.SetBool("IsRun", true); }, false},
        {"other bool", [](Animator& a) { a.SetBool("IsRun", false); }, true},
        {"same float", [](Animator& a) { a.SetFloat("RunSpeed", 0.5f); }, false},
        {"other float", [](Animator& a) { a.SetFloat("RunSpeed", 1.0f); }, true},
        {"same integer", [](Animator& a) { a.SetInteger("Type", 2); }, false},
        {"damped at its target", [](Animator& a) { a.SetFloat("RunSpeed", 0.5f, 0.1f, 0.02f); },
         false},
        {"damped on its way", [](Animator& a) { a.SetFloat("RunSpeed", 1.0f, 0.1f, 0.02f); }, true},
        {"rebind", [](Animator& a) { a.Rebind(); }, true},
        {"trigger", [](Animator& a) { a.SetTrigger("Hit"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        animator.SetBool("IsRun", true);
        // A plain write also ends any glide left by an earlier case, so the damped cases start at
        // rest.
        animator.SetFloat("RunSpeed", 0.5f);
        animator.SetInteger("Type", 2);
        const unsigned before = animator.Version();
        c.change(animator);
        // Only a difference matters, not its size, so a change may move the counter by more than
        // one.
        EXPECT_EQ(animator.Version() != before, c.isChange);
    }
}

TEST_F(AnimatorTest, ATriggerIsTakenOnceAndResettingOneLeavesOtherKindsAlone) {
    animator.SetTrigger("Hit");
    EXPECT_TRUE(animator.ConsumeTrigger("Hit"));
    // Taking a trigger clears it, so one SetTrigger is answered at most once.
    EXPECT_FALSE(animator.ConsumeTrigger("Hit"));

    animator.SetTrigger("Hit");
    animator.ResetTrigger("Hit");
    EXPECT_FALSE(animator.ConsumeTrigger("Hit"));

    // A bool is not a trigger: neither consumed nor reset by the trigger calls.
    animator.SetBool("IsAttack", true);
    EXPECT_FALSE(animator.ConsumeTrigger("IsAttack"));
    animator.ResetTrigger("IsAttack");
    EXPECT_TRUE(animator.GetBool("IsAttack"));
    animator.SetFloat("Jump", 5.0f);
    animator.ResetTrigger("Jump");
    EXPECT_FLOAT_EQ(animator.GetFloat("Jump"), 5.0f);
}

TEST_F(AnimatorTest, ADampedFloatGlidesToItsTargetWithoutOvershoot) {
    constexpr float DAMP = 0.1f;
    constexpr float DT = 1.0f / 60.0f;
    float previous = 0.0f;
    // 60 steps of 1/60 s make one second, ten times the damp time. Each step must move forward or
    // stand still, and none may pass the target.
    for (int i = 0; i < 60; ++i) {
        animator.SetFloat("Forward", 1.0f, DAMP, DT);
        const float now = animator.GetFloat("Forward");
        EXPECT_GE(now, previous) << "step " << i;
        EXPECT_LE(now, 1.0f) << "step " << i;
        previous = now;
    }
    EXPECT_NEAR(animator.GetFloat("Forward"), 1.0f, 1e-3f) << "settled after ten damp times";

    // Halfway there within about one damp time, not in the first frame.
    animator.SetFloat("Turn", 0.0f);
    // The first damped step starts from rest, so it covers only a small part of the way.
    animator.SetFloat("Turn", 1.0f, DAMP, DT);
    EXPECT_LT(animator.GetFloat("Turn"), 0.2f);
    // 0.1 s at 60 frames a second is 6 more steps, 7 with the one above, or about 0.117 s in all.
    Damp("Turn", 1.0f, DAMP, DT, DAMP);
    EXPECT_GT(animator.GetFloat("Turn"), 0.4f);
    EXPECT_LT(animator.GetFloat("Turn"), 0.8f);
}

TEST_F(AnimatorTest, ADampedFloatDependsOnElapsedTimeNotOnTheFrameRate) {
    // For 0.2 s these come to 6, 29 and 2 steps, against 48 for the fast reference. Even two
    // coarse steps must end within 0.05 of it.
    for (float dt : {1.0f / 30.0f, 1.0f / 144.0f, 0.1f}) {
        SCOPED_TRACE(dt);
        animator.SetFloat("Slow", 0.0f);
        animator.SetFloat("Fast", 0.0f);
        Damp("Slow", 1.0f, 0.1f, dt, 0.2f);
        Damp("Fast", 1.0f, 0.1f, 1.0f / 240.0f, 0.2f);
        EXPECT_NEAR(animator.GetFloat("Slow"), animator.GetFloat("Fast"), 0.05f);
    }
    // A frame far longer than the damp time lands on the target instead of flying past it.
    animator.SetFloat("Stall", 0.0f);
    // 5 seconds is 50 damp times in a single step, where a simple speed times time would overshoot
    // by far.
    animator.SetFloat("Stall", 1.0f, 0.1f, 5.0f);
    EXPECT_NEAR(animator.GetFloat("Stall"), 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, AnUndampedWriteDropsTheGlideInProgress) {
    // Three steps of 0.02 s leave the value on its way with some speed, which is what the plain
    // write below has to clear.
    Damp("Forward", 1.0f, 0.1f, 0.02f, 0.06f);
    animator.SetFloat("Forward", 0.25f);
    // Damping towards where it already is: a leftover speed would carry it away.
    animator.SetFloat("Forward", 0.25f, 0.1f, 0.02f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Forward"), 0.25f);
}

TEST_F(AnimatorTest, BadNumbersAreRefusedAndLeaveTheValueAsItWas) {
    struct Case {
        const char* what;
        float value, dampTime, dt;
    };
    // Apart from a bad value, a bad damp time or step must be refused too, as one such number
    // would otherwise spread into the stored value and every later step. A step of zero is
    // harmless but must not move anything.
    const std::vector<Case> cases{
        {"value not a number", NOT_A_NUMBER, 0.1f, 0.02f},
        {"infinite value", INFINITE, 0.1f, 0.02f},
        {"step not a number", 1.0f, 0.1f, NOT_A_NUMBER},
        {"damp time not a number", 1.0f, NOT_A_NUMBER, 0.02f},
        {"no time passed", 1.0f, 0.1f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        animator.SetFloat("Forward", 0.5f);
        animator.SetFloat("Forward", c.value, c.dampTime, c.dt);
        EXPECT_FLOAT_EQ(animator.GetFloat("Forward"), 0.5f);
        animator.SetFloat("Forward", c.value);
        // The last three cases have a good value and bad timing. The plain write takes no timing,
        // so there the value 1 is accepted and there is no refusal to check.
        if (!std::isfinite(c.value)) {
            EXPECT_FLOAT_EQ(animator.GetFloat("Forward"), 0.5f);
        }
    }
    // No damp time: the value is there at once.
    animator.SetFloat("Forward", 1.0f, 0.0f, 0.02f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Forward"), 1.0f);
}

TEST_F(AnimatorTest, ThePoseClockRunsAtPlaybackSpeedAndRebindRestartsItKeepingTheValues) {
    constexpr float FRAME = 0.125f;
    struct Case {
        float speed;
        float expected; // state time after four frames
    };
    // Four frames of 0.125 s make 0.5 s, multiplied by the speed. A negative or non-finite speed
    // holds the clock at 0 and does not run it backwards or spoil it.
    const std::vector<Case> cases{
        {1.0f, 0.5f},  {2.0f, 1.0f},         {0.0f, 0.0f},
        {-1.0f, 0.0f}, {NOT_A_NUMBER, 0.0f}, {INFINITE, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // Brings the clock back to 0, so each case measures its own four frames and not a running
        // total.
        animator.Rebind();
        animator.Speed = c.speed;
        for (int i = 0; i < 4; ++i)
            engine.Tick(FRAME);
        EXPECT_FLOAT_EQ(animator.StateTime(), c.expected);
    }

    animator.Speed = 1.0f;
    animator.SetBool("IsRun", true);
    engine.Tick(FRAME);
    // The clock has moved by one frame and IsRun is set, so the checks below can tell a restarted
    // clock from wiped parameters.
    animator.Rebind();
    EXPECT_EQ(animator.StateTime(), 0.0f);
    EXPECT_TRUE(animator.GetBool("IsRun"));
}

} // namespace
} // namespace hm
