// Sequences through a real engine: placement, loops of each kind, the timeline's ease, kills,
// destroyed targets and refused placements.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/tween/tween_shortcuts.h"
#include "tween_fixture.h"

namespace hm {
namespace {

// Drives sequences through the engine in small frames and compares the animated values with ones
// worked out by hand. A test builds its sequence, moves on with TickTo to chosen moments, and then
// looks at the values, the number of writes and the callbacks recorded so far. LiveCount shows at
// the end of several tests that no tween is left behind. Quarter seconds are exact in binary, so
// the frame times add up without drift.
constexpr float NEAR = 1e-4f;
constexpr float QUARTER = 0.25f;

class SequenceTest : public TweenFixture {
protected:
    // Ticks in quarter seconds up to `seconds` since the test began.
    void TickTo(float seconds) {
        // The time is absolute, so asking for a moment already reached does nothing, and one
        // between two frames runs on to the later frame: 0.3 stops at 0.5. The small margin
        // prevents an extra frame when the target is a rounding error above the current time.
        while (_now + 1e-4f < seconds) {
            // Moved on before the tick, so a callback that asks for Frame gets the frame now being
            // run.
            _now += QUARTER;
            Tick(1, QUARTER);
        }
    }
    // Adding a half rounds to the nearest frame, so 1.0 s gives 4 even if the quotient falls
    // slightly short.
    int Frame() const { return static_cast<int>(_now / QUARTER + 0.5f); }

private:
    float _now = 0.0f;
};

TEST_F(SequenceTest, PlacesChildrenAndCallbacksOnTheTimeline) {
    Value a, b, c, d;
    std::vector<std::string> calls;
    Sequence sequence = tweens.CreateSequence();
    sequence
        .Append(FloatTo(a, 1.0f, 1.0f))        // 0 .. 1
        .Join(FloatTo(b, 1.0f, 0.5f))          // 0 .. 0.5
        .AppendInterval(0.5f)                  // 1 .. 1.5
        .Append(FloatTo(c, 1.0f, 1.0f))        // 1.5 .. 2.5
        .Insert(0.25f, FloatTo(d, 1.0f, 0.5f)) // 0.25 .. 0.75
        .AppendCallback([&] { calls.push_back("end@" + std::to_string(Frame())); })
        .InsertCallback(1.0f, [&] { calls.push_back("one@" + std::to_string(Frame())); })
        .OnComplete([&] { calls.push_back("complete@" + std::to_string(Frame())); });
    // 1 + 0.5 + 1: the joined and the inserted tweens end within this span and add nothing.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);

    TickTo(0.25f);
    EXPECT_FLOAT_EQ(a.current, 0.25f);
    EXPECT_FLOAT_EQ(b.current, 0.5f);
    // This tween starts at exactly 0.25, so it has made no progress yet.
    EXPECT_FLOAT_EQ(d.current, 0.0f);
    TickTo(0.5f);
    EXPECT_FLOAT_EQ(b.current, 1.0f);
    EXPECT_FLOAT_EQ(d.current, 0.5f);
    TickTo(1.25f);
    EXPECT_EQ(a.current, 1.0f);
    EXPECT_EQ(d.current, 1.0f);
    // Its start at 1.5 is still ahead, and a child must not write to its target before its turn.
    EXPECT_EQ(c.writes, 0);
    TickTo(2.0f);
    EXPECT_FLOAT_EQ(c.current, 0.5f);
    TickTo(2.5f);
    EXPECT_EQ(c.current, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
    // Callbacks run by their place on the timeline, not in the order they were added: "one" was
    // added after "end" but comes six frames earlier. At 2.5 s, frame 10, the last callback still
    // precedes the completion.
    const std::vector<std::string> expected{"one@4", "end@10", "complete@10"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(SequenceTest, BreathingScaleLoopsForeverFromTheRememberedScale) {
    Transform& icon = MakeObject("Icon").GetTransform();
    const float remembered = icon.LocalScale().x;
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(TweenLocalScale(tweens, icon, Vec3(0.8f), 0.5f))
        .Append(TweenLocalScale(tweens, icon, Vec3(1.2f), 0.5f))
        .Append(TweenLocalScale(tweens, icon, Vec3(remembered), 0.5f))
        .SetLoops(-1);
    // Taken with the loop fully built, to compare after many rounds: looping must neither pile up
    // tweens nor lose any.
    const std::size_t live = tweens.LiveCount();

    // A round lasts 1.5 s, and 31.75 is 21 rounds plus 0.25, so the scale must again be 0.9 as at
    // 0.25. The late rows would show a drift that the first rounds hide.
    const float checkpoints[][2] = {{0.25f, 0.9f},  {0.75f, 1.0f},  {1.25f, 1.1f},
                                    {1.5f, 1.0f},   {1.75f, 0.9f},  {2.25f, 1.0f},
                                    {31.75f, 0.9f}, {32.25f, 1.0f}, {32.75f, 1.1f}};
    for (const auto& [at, expected] : checkpoints) {
        TickTo(at);
        EXPECT_NEAR(icon.LocalScale().x, expected, NEAR) << "at " << at << " s";
    }
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_EQ(tweens.LiveCount(), live);
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwardsAndCallbacksOnlyForwards) {
    Value a, b;
    int calls = 0;
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(FloatTo(a, 1.0f, 1.0f))
        .Append(FloatTo(b, 1.0f, 1.0f))
        .InsertCallback(1.5f, [&] { ++calls; })
        .SetLoops(3, LoopType::Yoyo);

    // The second loop runs from 2 to 4 s in reverse, so 2.5 s stands at 1.5 on the timeline, with
    // a finished and b halfway.
    TickTo(2.5f);
    EXPECT_EQ(a.current, 1.0f);
    EXPECT_FLOAT_EQ(b.current, 0.5f);
    TickTo(3.5f);
    EXPECT_EQ(b.current, 0.0f);
    EXPECT_FLOAT_EQ(a.current, 0.5f);
    TickTo(4.0f);
    EXPECT_EQ(a.current, 0.0f);
    // The callback at 1.5 is passed at 1.5 s going forwards and at 2.5 s going backwards, and only
    // the first counts. The third loop passes it again at 5.5 s, which makes two.
    EXPECT_EQ(calls, 1);
    TickTo(5.5f);
    EXPECT_EQ(a.current, 1.0f);
    EXPECT_FLOAT_EQ(b.current, 0.5f);
    EXPECT_EQ(calls, 2);
    TickTo(6.0f);
    EXPECT_EQ(b.current, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, IncrementalLoopsContinueFromWhereTheLastLoopEnded) {
    // Way points 1 and 3: every loop moves the whole path on by 3.
    Value position;
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(FloatTo(position, 1.0f, 1.0f))
        .Append(FloatTo(position, 3.0f, 1.0f))
        .SetLoops(3, LoopType::Incremental);
    // The second loop starts from 3, so 2.5 s gives 3 + 0.5 and 3.5 s gives 3 + 2. Three loops of
    // 3 end at 9.
    const float checkpoints[][2] = {{0.5f, 0.5f}, {1.5f, 2.0f}, {2.0f, 3.0f}, {2.5f, 3.5f},
                                    {3.5f, 5.0f}, {4.0f, 6.0f}, {6.0f, 9.0f}};
    for (const auto& [at, expected] : checkpoints) {
        TickTo(at);
        EXPECT_NEAR(position.current, expected, NEAR) << "at " << at << " s";
    }
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ItsEaseShapesTheWholeTimeline) {
    Value value;
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(FloatTo(value, 1.0f, 1.0f))
        .Append(FloatTo(value, 2.0f, 1.0f))
        .SetEase(Ease::InQuad);
    TickTo(1.0f); // half the time, a quarter of the timeline
    EXPECT_FLOAT_EQ(value.current, 0.5f);
    TickTo(1.5f);
    // 0.75 squared is 0.5625, which on a timeline of 2 s is 1.125: the first child is done and the
    // second is an eighth of the way from 1 to 2.
    EXPECT_FLOAT_EQ(value.current, 1.125f);
    TickTo(2.0f);
    EXPECT_EQ(value.current, 2.0f);
}

TEST_F(SequenceTest, KillLeavesChildrenWhereTheyAreOrPlaysTheRestAtOnce) {
    Value a, b;
    int calls = 0;
    Sequence stopped = tweens.CreateSequence();
    stopped.Append(FloatTo(a, 1.0f, 1.0f))
        .AppendCallback([&] { ++calls; })
        .Append(FloatTo(b, 1.0f, 1.0f))
        .OnComplete([&] { ++calls; });

    // A shine: grow, one full turn, shrink, then switch off.
    Transform& shine = MakeObject("Shine").GetTransform();
    shine.SetLocalScale(Vec3(0.0f));
    std::vector<std::string> shineCalls;
    Sequence effect = tweens.CreateSequence();
    effect.Append(TweenLocalScale(tweens, shine, Vec3(1.0f), 0.5f).SetEase(Ease::OutSine))
        .Append(TweenLocalRotateBy(tweens, shine, {0.0f, 0.0f, 360.0f}, 1.3f))
        .Append(TweenLocalScale(tweens, shine, Vec3(0.0f), 0.5f).SetEase(Ease::InSine))
        .AppendCallback([&] { shineCalls.push_back("last step"); })
        .OnComplete([&] { shineCalls.push_back("complete"); });

    TickTo(0.5f);
    // A plain Kill stops everything where it is. Kill(true) below instead takes the remaining
    // steps to their ends at once, callbacks and completion included.
    stopped.Kill();
    effect.Kill(true);
    EXPECT_FLOAT_EQ(a.current, 0.5f);
    EXPECT_EQ(shine.LocalScale(), Vec3(0.0f));
    // Compares a rotated direction rather than the quaternion, which may come back negated after a
    // full turn and still mean the same rotation.
    EXPECT_NEAR((shine.LocalRotation() * VEC3_RIGHT).x, 1.0f, NEAR);
    const std::vector<std::string> expected{"last step", "complete"};
    EXPECT_EQ(shineCalls, expected);

    // Runs past the natural end of both sequences, to show that nothing of them fires or writes
    // later, and that the completed one does not report twice.
    TickTo(3.0f);
    EXPECT_FLOAT_EQ(a.current, 0.5f);
    EXPECT_EQ(b.writes, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(shineCalls.size(), 2u);
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequenceWithOrWithoutCompleting) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        Value a, b;
        int completes = 0;
        // The callback refers to this variable itself, so it has to stay alive until the ticks
        // below are over.
        Sequence sequence = tweens.CreateSequence();
        sequence.Append(FloatTo(a, 1.0f, 0.5f))
            .AppendCallback([&, complete] { sequence.Kill(complete); })
            .Append(FloatTo(b, 1.0f, 0.5f))
            .OnComplete([&] { ++completes; });
        Tick(4);
        EXPECT_EQ(a.current, 1.0f);
        EXPECT_EQ(b.current, complete ? 1.0f : 0.0f);
        // Completing from inside the callback takes b to its end in a single write; a plain kill
        // never touches it.
        EXPECT_EQ(b.writes, complete ? 1 : 0);
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_FALSE(sequence.IsActive());
        EXPECT_EQ(tweens.LiveCount(), 0u);
    }
}

TEST_F(SequenceTest, DestroyedTargetsEndAChildOrTheirLinkedSequence) {
    GameObject& icon = MakeObject("Icon");
    GameObject& panel = MakeObject("Panel");
    Value after, inLinked;
    int completes = 0;
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(TweenLocalScale(tweens, icon.GetTransform(), Vec3(2.0f), 1.0f))
        .Append(FloatTo(after, 1.0f, 1.0f))
        .OnComplete([&] { ++completes; });
    Sequence linked = tweens.CreateSequence();
    linked.Append(FloatTo(inLinked, 1.0f, 2.0f)).SetLink(panel).OnComplete([&] { ++completes; });

    TickTo(0.5f);
    engine.Destroy(icon);
    engine.Destroy(panel);
    TickTo(0.75f); // both objects go at the end of this frame
    // Taken after the frame that removed the panel, because the linked tween may still write
    // during that frame.
    const int linkedWrites = inLinked.writes;
    TickTo(2.0f);
    EXPECT_EQ(after.current, 1.0f);
    // Losing the icon ends only its own child, and the sequence goes on to complete. The linked
    // sequence would also have finished at 2 s, so a count of 2 would mean that the link was
    // ignored.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(inLinked.writes, linkedWrites);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(SequenceTest, RefusedPlacementsAreReportedAndChangeNothing) {
    CaptureLog();
    Value nested, ran, endless, late;
    Sequence inner = tweens.CreateSequence();
    inner.Append(FloatTo(nested, 1.0f, 1.0f));
    const Tween running = FloatTo(ran, 1.0f, 1.0f);
    // Lets the running tween start, which is what makes it unfit for placing in a sequence later.
    TickTo(0.25f);

    // Built within one frame, as sequences are meant to be: an empty one would end at once.
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(inner);
    sequence.Append(running);
    sequence.Append(FloatTo(endless, 1.0f, 0.5f).SetLoops(-1));
    // Neither the nested sequence nor the running tween adds any length. The endless tween is
    // reported too, but it is accepted and counts as one loop of 0.5 s.
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    TickTo(0.5f);
    const Tween refused = FloatTo(late, 1.0f, 0.5f);
    // The sequence has already started by now, so even a fresh tween is refused.
    sequence.Append(refused);
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);

    // One line each for the nested sequence, the running tween, the endless loop and the late
    // placement.
    ASSERT_EQ(logLines.size(), 4u);
    for (const std::string& line : logLines)
        EXPECT_NE(line.find("tween: "), std::string::npos) << line;
    TickTo(0.75f);
    EXPECT_EQ(endless.current, 1.0f); // played its loop once
    // Refused tweens carry on undisturbed from their own start: this one and the nested one began
    // at 0 s and are at 0.75.
    EXPECT_FLOAT_EQ(ran.current, 0.75f);
    EXPECT_FLOAT_EQ(nested.current, 0.75f);
    EXPECT_FLOAT_EQ(late.current, 0.5f); // refused, so it plays on its own
    // It began at 0.25 s and lasts 0.5 s, so it is over exactly now.
    EXPECT_FALSE(sequence.IsActive());
}

} // namespace
} // namespace hm
