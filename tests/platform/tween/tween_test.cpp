// Single tweens through a real engine: eases, loops, delays, time, kills, links, callbacks.
#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween_shortcuts.h"
#include "tween_fixture.h"

namespace hm {
namespace {

// Plays single tweens frame by frame through a real engine and checks what they write, when their
// callbacks run and when their handles go dead. A test sets up tweens on a local Value or a scene
// object, calls Tick and compares. At the fixture's default of 0.125 s, eight ticks make one
// second without rounding, so many checks can be exact. Getters, setters and callbacks refer to
// locals of the test body, while the manager belongs to the fixture and outlives them, so no frame
// may run once the body has returned.
constexpr float NEAR = 1e-4f;

// Compares each axis on its own, so that a failure names the one that is off.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, NEAR);
    EXPECT_NEAR(actual.y, expected.y, NEAR);
    EXPECT_NEAR(actual.z, expected.z, NEAR);
}

using TweenTest = TweenFixture;

TEST_F(TweenTest, FollowsItsEaseAndCompletesOnce) {
    Value value;
    int completes = 0;
    const Tween tween =
        FloatTo(value, 10.0f, 1.0f).SetEase(Ease::OutQuad).OnComplete([&] { ++completes; });
    EXPECT_TRUE(tween.IsActive());
    // The engine can hand out the manager as a system, so code that holds only the engine reaches
    // the same one.
    EXPECT_EQ(engine.System<TweenManager>(), &tweens);

    // Halfway through, OutQuad gives 1 - (1 - 0.5)² = 0.75, so 7.5 of 10.
    Tick(4);
    EXPECT_FLOAT_EQ(value.current, 7.5f);
    Tick(4);
    // An exact comparison: the last write must be the end value itself, not something close to it.
    EXPECT_EQ(value.current, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens.LiveCount(), 0u);

    // From here on a finished tween must neither write again nor repeat its callback.
    const int writes = value.writes;
    Tick(3);
    EXPECT_EQ(value.writes, writes);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, EndsOnTheFrameThatReachesItsDurationWithInexactFrameTimes) {
    // 25 frames of 0.02f add up to slightly less than 0.5 in binary.
    Value value;
    const Tween tween = FloatTo(value, 1.0f, 0.5f);
    Tick(24, 0.02f);
    EXPECT_TRUE(tween.IsActive());
    // After this frame the summed time is still a hair short of 0.5. The tween must allow for
    // that, or it would end one frame late.
    Tick(1, 0.02f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(value.current, 1.0f);
}

// One way of looping and what it should show. A loops value of -1 repeats without end, and
// stepCompletes counts every finished loop, the last one included.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    // (seconds, value) after ticking to that moment, in order.
    std::vector<std::pair<float, float>> checkpoints;
    bool isActiveAtEnd;
    int stepCompletes;
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of the struct's
// raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenLoopTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, PlaysLaterLoopsAsTheLoopTypeSays) {
    const LoopCase& c = GetParam();
    Value value;
    int steps = 0;
    const Tween tween =
        FloatTo(value, 10.0f, 1.0f).SetEase(c.ease).SetLoops(c.loops, c.type).OnStepComplete([&] {
            ++steps;
        });
    // Quarters add up exactly, and every checkpoint is a multiple of 0.25, so now lands on each
    // moment and never passes it.
    constexpr float STEP = 0.25f;
    float now = 0.0f;
    for (const auto& [at, expected] : c.checkpoints) {
        // The clock runs on from one checkpoint to the next, which is why they have to be listed
        // in rising order.
        while (now < at) {
            Tick(1, STEP);
            now += STEP;
        }
        EXPECT_NEAR(value.current, expected, NEAR) << "at " << at << " s";
    }
    EXPECT_EQ(tween.IsActive(), c.isActiveAtEnd);
    EXPECT_EQ(steps, c.stepCompletes);
}

// Some values worked out: Yoyo at 1.25 s is a quarter into the way back, 10 × 0.75 = 7.5, and with
// InQuad it is 10 × 0.75² = 5.625. Incremental at 2.25 s has two full loops behind it, 20 + 2.5 =
// 22.5. Restart ends at 10 and does not jump back to 0 after its last loop. RestartForever has
// finished ten loops by 10.75 s and is still active.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{"Restart",
                               3,
                               LoopType::Restart,
                               Ease::Linear,
                               {{0.5f, 5.0f}, {1.25f, 2.5f}, {2.75f, 7.5f}, {3.0f, 10.0f}},
                               false,
                               3},
                      LoopCase{"Yoyo",
                               2,
                               LoopType::Yoyo,
                               Ease::Linear,
                               {{0.5f, 5.0f}, {1.25f, 7.5f}, {1.75f, 2.5f}, {2.0f, 0.0f}},
                               false,
                               2},
                      // The backward loop plays the ease backwards: InQuad at 0.75 on the way back.
                      LoopCase{"YoyoEasedBackwards",
                               2,
                               LoopType::Yoyo,
                               Ease::InQuad,
                               {{0.5f, 2.5f}, {1.25f, 5.625f}, {2.0f, 0.0f}},
                               false,
                               2},
                      LoopCase{"Incremental",
                               3,
                               LoopType::Incremental,
                               Ease::Linear,
                               {{0.5f, 5.0f}, {1.5f, 15.0f}, {2.25f, 22.5f}, {3.0f, 30.0f}},
                               false,
                               3},
                      LoopCase{"RestartForever",
                               -1,
                               LoopType::Restart,
                               Ease::Linear,
                               {{0.5f, 5.0f}, {10.5f, 5.0f}, {10.75f, 7.5f}},
                               true,
                               10}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DelayHoldsOffAndTheStartValueIsReadWhenItEnds) {
    Value value;
    int starts = 0;
    const Tween tween = FloatTo(value, 10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    // 0.25 s of the 0.5 s delay: no write yet, and no start callback.
    Tick(2);
    EXPECT_EQ(value.writes, 0);
    EXPECT_EQ(starts, 0);
    value.current = 4.0f; // someone else moves the value during the delay
    // The delay ends exactly on this frame. The tween reads 4 as its start and writes it back at
    // zero progress.
    Tick(2);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(value.current, 4.0f);
    // Half a second into the way from 4 to 10 gives 7; had the start been read at creation, it
    // would be 5.
    Tick(4);
    EXPECT_FLOAT_EQ(value.current, 7.0f);
    Tick(4);
    EXPECT_EQ(value.current, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotUnscaledOnes) {
    Value game;
    Value real;
    FloatTo(game, 1.0f, 1.0f);
    FloatTo(real, 1.0f, 1.0f).SetUnscaledTime();
    // The scale belongs to the engine's time, so it reaches every tween that has not asked for
    // unscaled time.
    engine.GetTime().timeScale = 0.0f;
    Tick(4);
    // A frozen tween does not even rewrite its current value.
    EXPECT_EQ(game.writes, 0);
    EXPECT_FLOAT_EQ(real.current, 0.5f);
    engine.GetTime().timeScale = 1.0f;
    // Now both advance: the frozen tween plays its first half second while the other finishes.
    Tick(4);
    EXPECT_FLOAT_EQ(game.current, 0.5f);
    EXPECT_EQ(real.current, 1.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsOrLandsOnTheEnd) {
    Value stopped, completed, delayed, endless;
    int completes = 0;
    // One counter for all four tweens, so the totals below show which kills also complete.
    const auto count = [&] { ++completes; };
    Tween a = FloatTo(stopped, 10.0f, 2.0f).OnComplete(count);
    Tween b = FloatTo(completed, 10.0f, 2.0f).OnComplete(count);
    Tween c = FloatTo(delayed, 10.0f, 1.0f).SetDelay(5.0f).OnComplete(count);
    Tween d = FloatTo(endless, 10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete(count);
    Tick(12); // 1.5 s: d is halfway back in its second loop

    // A plain Kill leaves the value where 1.5 of 2 seconds put it and skips OnComplete.
    a.Kill();
    EXPECT_FLOAT_EQ(stopped.current, 7.5f);
    EXPECT_EQ(completes, 0);
    b.Kill(true);
    EXPECT_EQ(completed.current, 10.0f);
    EXPECT_EQ(completes, 1);
    delayed.current = 3.0f;
    c.Kill(true); // never started: reads its start, then lands on the end
    EXPECT_EQ(delayed.current, 10.0f);
    EXPECT_FLOAT_EQ(endless.current, 5.0f);
    d.Kill(true); // the loop in progress runs backwards, so its end is the start value
    EXPECT_EQ(endless.current, 0.0f);
    // One each for b, c and d, which were killed with true. An endless tween completes as well
    // when it is ended that way.
    EXPECT_EQ(completes, 3);

    // The handle is already dead, so this must not complete b a second time.
    b.Kill(true);
    const int writes = stopped.writes + completed.writes + delayed.writes + endless.writes;
    Tick(8);
    EXPECT_EQ(stopped.writes + completed.writes + delayed.writes + endless.writes, writes);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(a.IsActive() || b.IsActive() || c.IsActive() || d.IsActive());
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksRunInPlayOrder) {
    Value value;
    std::vector<std::string> calls;
    FloatTo(value, 1.0f, 0.5f)
        .SetLoops(2)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); });
    // Two loops of 0.5 s take four frames; the fifth shows that nothing runs after "complete". On
    // the last frame of a loop the update comes before the step, and the step before the
    // completion.
    Tick(5, 0.25f);
    const std::vector<std::string> expected{"start",  "update", "update", "step",
                                            "update", "update", "step",   "complete"};
    EXPECT_EQ(calls, expected);
}

// A component with one plain field, there to test a tween whose target is a component and not a
// whole object.
struct Blinker : Component {
    float effect = 0.0f;
};

TEST_F(TweenTest, DestroyedTargetEndsItsTweensWithoutAnotherWrite) {
    GameObject& star = MakeObject("Star");
    GameObject& enemy = MakeObject("Enemy");
    Blinker& blinker = enemy.AddComponent<Blinker>();
    int completes = 0;
    // No SetLink here: the shortcut itself has to tie the tween to the transform's object.
    const Tween scale =
        TweenLocalScale(tweens, star.GetTransform(), Vec3(2.0f), 1.0f).OnComplete([&] {
            ++completes;
        });
    Value value;
    const Tween linked = FloatTo(value, 1.0f, 1.0f).SetLink(star).OnComplete([&] { ++completes; });
    // Tied to the component, since below only the blinker is destroyed while its object lives on.
    const Tween blink = TweenField(tweens, blinker, blinker.effect, 1.0f, 1.0f);
    Tick(2);
    EXPECT_FLOAT_EQ(blinker.effect, 0.25f);

    engine.Destroy(star);
    engine.Destroy(blinker);
    Tick(1); // destruction happens at the end of this frame
    // Counted after the frame in which the targets go, because the tween may still write during
    // that frame.
    const int writes = value.writes;
    Tick(8); // a write into the freed transform or component would trip the sanitizer
    EXPECT_EQ(value.writes, writes);
    EXPECT_FALSE(scale.IsActive() || linked.IsActive() || blink.IsActive());
    // Losing the target is an end but not a completion, so OnComplete stays silent.
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(TweenTest, KillTargetEndsOnlyThatTargetsTweens) {
    GameObject& b = MakeObject("B");
    GameObject& c = MakeObject("C");
    Value x, y, z;
    int completes = 0;
    FloatTo(x, 1.0f, 1.0f).SetLink(b);
    FloatTo(y, 1.0f, 1.0f).SetLink(b).OnComplete([&] { ++completes; });
    const Tween other = FloatTo(z, 1.0f, 1.0f).SetLink(c);
    // Returns how many tweens it ended. Passing true lands both on their end value at once,
    // without a tick, and completes them; only y has a callback, so the count is 1.
    EXPECT_EQ(tweens.KillTarget(b, true), 2);
    EXPECT_EQ(x.current, 1.0f);
    EXPECT_EQ(y.current, 1.0f);
    EXPECT_EQ(completes, 1);
    Tick(4);
    EXPECT_FLOAT_EQ(z.current, 0.5f);
    EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillTweensIncludingTheirOwn) {
    Value a, b, c, d;
    Tween tb, tc, td;
    int dCompletes = 0;
    // The callbacks read captured heap state after the kill: freeing a running callback would
    // show up as a use after free.
    std::string seen;
    // Long enough that common string implementations keep it on the heap, where a read after
    // freeing can be caught.
    const std::string label(64, 'x');
    // ta is created first and so updates before tb. The lambda refers to the variable tb, which is
    // still empty here and filled on the next line.
    const Tween ta = FloatTo(a, 1.0f, 1.0f).OnUpdate([&] { tb.Kill(); });
    tb = FloatTo(b, 1.0f, 1.0f);
    // label is captured by copy, so the string belongs to the callback and would be freed along
    // with it.
    tc = FloatTo(c, 1.0f, 1.0f).OnUpdate([&, label] {
        tc.Kill();
        seen = label;
    });
    // A stop routine run from the tween's own completion: killing again repeats nothing.
    td = FloatTo(d, 1.0f, 0.25f).OnComplete([&, label] {
        ++dCompletes;
        td.Kill(true);
        td.Reset();
        // Adds to the manager while it is in the middle of an update, after the running tween's
        // handle has been dropped.
        tweens.CallAfter(1.0f, [] {});
        seen = label;
    });
    Tick(1);
    EXPECT_EQ(b.writes, 0); // killed earlier in the same frame, before its turn
    EXPECT_EQ(c.writes, 1);
    EXPECT_FALSE(tc.IsActive());
    Tick(2);
    EXPECT_EQ(dCompletes, 1);
    EXPECT_EQ(d.current, 1.0f);
    // Three frames of 0.125 s: the kills around it have not cost ta any time.
    EXPECT_FLOAT_EQ(a.current, 0.375f);
    EXPECT_TRUE(ta.IsActive());
    EXPECT_EQ(seen, label);

    Value x, y;
    int completes = 0;
    FloatTo(x, 1.0f, 2.0f).OnComplete([&] { ++completes; });
    FloatTo(y, 1.0f, 2.0f).OnComplete([&] { ++completes; });
    // Ends everything from inside a callback the manager is running. x and y have played only 0.25
    // of their 2 seconds, yet they land on their ends and complete once each.
    tweens.CallAfter(0.25f, [&] { tweens.KillAll(true); });
    Tick(2);
    EXPECT_EQ(x.current, 1.0f);
    EXPECT_EQ(y.current, 1.0f);
    EXPECT_EQ(completes, 2);
    // Also covers what the first half left alive: ta and the one-second call made from d's
    // completion.
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(TweenTest, TweensCreatedInCallbacksStartOnTheNextFrame) {
    Value first, second;
    Tween next;
    FloatTo(first, 1.0f, 0.25f).OnComplete([&] { next = FloatTo(second, 1.0f, 0.5f); });
    // The second frame completes first and creates next, which must not get a turn within that
    // same frame.
    Tick(2);
    EXPECT_TRUE(next.IsActive());
    EXPECT_EQ(second.writes, 0);
    Tick(1);
    // One frame of 0.125 s out of 0.5 s is a quarter, so no time was carried over from the frame
    // that created it.
    EXPECT_FLOAT_EQ(second.current, 0.25f);
    Tick(3);
    EXPECT_EQ(second.current, 1.0f);
    EXPECT_FALSE(next.IsActive());
}

TEST_F(TweenTest, OldHandlesNeverReachTheTweenThatReusesTheirSlot) {
    Value a, b;
    Tween old = FloatTo(a, 1.0f, 1.0f);
    old.Kill();
    const Tween fresh = FloatTo(b, 1.0f, 1.0f);
    // A fatal check, because the rest proves something only if the new tween really took over the
    // old slot.
    ASSERT_EQ(old.Id().index, fresh.Id().index);
    EXPECT_FALSE(old.IsActive());
    // Both handles carry the same index, so the index alone cannot decide: the old one must be
    // refused and the new tween left running.
    old.Kill(true);
    old.Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    Tick(4);
    EXPECT_FLOAT_EQ(b.current, 0.5f);

    Tween orphan;
    {
        // The manager dies at the end of this block while the handle lives on, so the handle must
        // be able to tell that its manager is gone.
        TweenManager other(engine);
        orphan = other.To([&a] { return a.current; }, [&a](float v) { a.current = v; }, 1.0f, 1.0f);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill(true);
    // The engine has to survive a frame after that second manager's destruction without calling
    // into it.
    Tick(1);
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
    Value value;
    Tween tween = FloatTo(value, 1.0f, 1.0f);
    Tick(2);
    tween.Pause();
    // Half a second passes that must not count: the value stays at 0.25, and playing resumes from
    // there.
    Tick(4);
    EXPECT_FLOAT_EQ(value.current, 0.25f);
    EXPECT_TRUE(tween.IsActive());
    // Paused and finished are different states: the handle is still active, only not playing.
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Tick(2);
    EXPECT_FLOAT_EQ(value.current, 0.5f);
}

TEST_F(TweenTest, PunchedScaleSwellsOnceAndSettlesOnItsStart) {
    // A star lighting up: one vibration, no swing past the start.
    Transform& star = MakeObject("Star").GetTransform();
    const Tween punch = PunchLocalScale(tweens, star, Vec3(0.25f), 0.5f, 1, 0.0f);
    // Follows the smallest scale over all frames, since a dip below 1 between the start and the
    // end would otherwise go unnoticed.
    float lowest = 1.0f;
    for (int frame = 1; frame <= 4; ++frame) {
        Tick(1);
        lowest = std::min(lowest, star.LocalScale().x);
        // The middle of the 0.5 s punch, where its single swell peaks at 1 + 0.25.
        if (frame == 2)
            ExpectNear(star.LocalScale(), Vec3(1.25f));
    }
    EXPECT_EQ(star.LocalScale(), Vec3(1.0f));
    EXPECT_GE(lowest, 1.0f);
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(TweenTest, RotateByTurnsFullCirclesWithoutFoldingBack) {
    Transform& shine = MakeObject("Shine").GetTransform();
    // A full turn ends in the orientation it began with, so blending between the two orientations
    // would not move at all. The angle itself has to be animated.
    TweenLocalRotateBy(tweens, shine, Vec3(0.0f, 0.0f, 360.0f), 1.0f).SetLoops(-1);
    // A quarter of a second is 90 degrees about z, which carries the right axis to up.
    Tick(2);
    ExpectNear(shine.Rotation() * VEC3_RIGHT, VEC3_UP);
    Tick(2);
    ExpectNear(shine.Rotation() * VEC3_RIGHT, -VEC3_RIGHT);
    Tick(2);
    ExpectNear(shine.Rotation() * VEC3_RIGHT, -VEC3_UP);
    Tick(6); // 1.5 s: halfway round the second turn
    ExpectNear(shine.Rotation() * VEC3_RIGHT, -VEC3_RIGHT);
}

TEST_F(TweenTest, PositionHelpersMoveInWorldOrLocalSpace) {
    Transform& parent = MakeObject("Panel").GetTransform();
    // Offsets the parent so that world and local positions differ: a mix-up of the two shows as an
    // error of 10 in x.
    parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
    Transform& icon = engine.PersistentScene().CreateObject("Icon", &parent).GetTransform();
    Transform& other = MakeObject("Other").GetTransform();
    other.SetLocalPosition({1.0f, 1.0f, 1.0f});

    TweenPosition(tweens, icon, {10.0f, 4.0f, 0.0f}, 1.0f);
    // SetRelative makes the target an offset from the start: (1, 1, 1) + (2, 0, 0) = (3, 1, 1).
    TweenLocalPosition(tweens, other, {2.0f, 0.0f, 0.0f}, 1.0f).SetRelative();
    Tick(4);
    ExpectNear(icon.Position(), {10.0f, 2.0f, 0.0f});
    Tick(4);
    // World (10, 4, 0) less the parent's (10, 0, 0) is (0, 4, 0) in local space.
    ExpectNear(icon.LocalPosition(), {0.0f, 4.0f, 0.0f});
    ExpectNear(other.LocalPosition(), {3.0f, 1.0f, 1.0f});
}

TEST_F(TweenTest, EveryValueKindInterpolatesEachComponent) {
    Vec2 offset{0.0f, 10.0f};
    Color tint{1.0f, 0.0f, 0.0f, 0.0f};
    // x rises while y falls, so a component that used another's start or end would miss the
    // halfway point (2, 5).
    tweens.To([&] { return offset; }, [&](Vec2 v) { offset = v; }, Vec2(4.0f, 0.0f), 1.0f);
    tweens.To([&] { return tint; }, [&](const Color& c) { tint = c; },
              Color{0.0f, 1.0f, 0.5f, 1.0f}, 1.0f);
    Tick(4);
    EXPECT_FLOAT_EQ(offset.x, 2.0f);
    EXPECT_FLOAT_EQ(offset.y, 5.0f);
    // Halves and quarters are exact in binary, so the colours can be compared with plain equality.
    EXPECT_EQ(tint, (Color{0.5f, 0.5f, 0.25f, 0.5f}));
    Tick(4);
    EXPECT_EQ(tint, (Color{0.0f, 1.0f, 0.5f, 1.0f}));
}

} // namespace
} // namespace hm
