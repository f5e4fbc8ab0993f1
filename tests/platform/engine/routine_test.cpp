// Routines: each wait resumes at its point in the frame, nested routines, stopping with the
// owner (locals destroyed), routines that stop or start others, errors inside a routine.
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace hm::test {
namespace {

using Lines = std::vector<std::string>;

// Sets a flag while alive, so a test sees when a routine's frame is destroyed.
struct Alive {
    // The flag must outlive the object, since the destructor writes through the same pointer.
    // Tests keep it as a local and read it after the frame is gone.
    explicit Alive(bool* flag) : _flag(flag) { *_flag = true; }
    ~Alive() { *_flag = false; }
    // Copying is deleted because a destroyed copy would clear the flag while the original still
    // lives in its frame.
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;

private:
    bool* _flag;
};

// Runs a callback when destroyed (a local whose destructor reaches the scheduler).
struct OnExit {
    // May be empty, in which case the destructor does nothing. The callable must not throw,
    // because a destructor is noexcept by default and an exception leaving it would end the
    // process.
    std::function<void()> run;
    ~OnExit() {
        if (run)
            run();
    }
};

// `wait` is taken by value so that the callable lives in this coroutine's frame across the
// suspension. `time` and `frame` are plain pointers into the test and must stay valid until the
// resume. The frame number is written in the same step in which the inner routine finishes.
Routine WaitThenRecord(std::function<Routine()> wait, const Time* time, std::uint64_t* frame) {
    co_await wait();
    *frame = time->frameCount;
}

// The overloads wrap each kind of wait in a Routine, so that one std::function type in WaitCase
// can hold them all.
Routine Await(WaitSeconds w) {
    co_await w;
}
Routine Await(WaitRealSeconds w) {
    co_await w;
}
Routine Await(NextFrame w) {
    co_await w;
}
Routine Await(WaitUntil w) {
    co_await w;
}

struct WaitCase {
    const char* name;
    // Applied after the scene is loaded and before the routine starts, so it covers the whole
    // wait.
    float timeScale;
    // Real seconds passed to each Tick, before the time scale is applied.
    float dt;
    // Called in the routine's first step, with the engine's Time, so a case can work out its due
    // frame from the frame in which the wait begins.
    std::function<Routine(const Time&)> wait;
    // Frames after the start at which the routine resumes; 0 means "not within ten frames".
    std::uint64_t framesLater;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of WaitCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineWaits : public EngineFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeInTheExpectedFrame) {
    Probe* owner = nullptr;
    Load([&](Scene& s) { owner = &AddProbe(s.CreateObject("Go"), "A"); });
    engine.GetTime().timeScale = GetParam().timeScale;
    const Time& time = engine.GetTime();
    const std::uint64_t startFrame = time.frameCount;
    // Zero stands for "not resumed yet". It cannot clash with a real result, because a resume
    // happens inside a Tick and the frame count is at least 1 by then.
    std::uint64_t resumed = 0;
    const auto wait = GetParam().wait;
    owner->StartRoutine(WaitThenRecord([&] { return wait(time); }, &time, &resumed));
    // Stops at the first resume, or after ten ticks for a wait that is not expected to end.
    for (int i = 0; i < 10 && resumed == 0; ++i)
        engine.Tick(GetParam().dt);
    EXPECT_EQ(resumed == 0 ? 0 : resumed - startFrame, GetParam().framesLater);
}

// With 0.05 s frames a wait of 0.09 s is still open after one frame (0.05) and over after two
// (0.10). At half speed a frame adds 0.025 s, so it takes four. At four times speed a game-time
// wait would end after one frame (0.20), so the expected two shows that WaitRealSeconds ignores
// the scale.
INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineWaits,
    ::testing::Values(WaitCase{"GameSeconds", 1.0f, 0.05f,
                               [](const Time&) { return Await(WaitSeconds{0.09f}); }, 2},
                      WaitCase{"GameSecondsAtHalfSpeed", 0.5f, 0.05f,
                               [](const Time&) { return Await(WaitSeconds{0.09f}); }, 4},
                      WaitCase{"GameSecondsFrozen", 0.0f, 0.05f,
                               [](const Time&) { return Await(WaitSeconds{0.09f}); }, 0},
                      WaitCase{"ZeroSecondsIsNextFrame", 1.0f, 0.05f,
                               [](const Time&) { return Await(WaitSeconds{0.0f}); }, 1},
                      WaitCase{"RealSecondsWhileFrozen", 0.0f, 0.05f,
                               [](const Time&) { return Await(WaitRealSeconds{0.09f}); }, 2},
                      WaitCase{"RealSecondsAtFourTimesSpeed", 4.0f, 0.05f,
                               [](const Time&) { return Await(WaitRealSeconds{0.09f}); }, 2},
                      WaitCase{"NextFrameWhileFrozen", 0.0f, 0.05f,
                               [](const Time&) { return Await(NextFrame{}); }, 1},
                      WaitCase{"WaitUntil", 1.0f, 0.05f,
                               [](const Time& t) {
                                   // Computed once, when the wait begins, and captured by value.
                                   // Reading the frame count plus three inside the predicate would
                                   // move the target along with every frame.
                                   const std::uint64_t due = t.frameCount + 3;
                                   return Await(
                                       WaitUntil{[&t, due] { return t.frameCount >= due; }});
                               },
                               3}),
    [](const auto& info) { return std::string(info.param.name); });

// The first note is written inside StartRoutine, since a routine runs up to its first wait at
// once. Each later note marks the point of the frame at which the wait before it resumes.
Routine FrameSteps(Probe& p) {
    p.Note("begin");
    co_await EndOfFrame{};
    p.Note("end");
    co_await NextFrame{};
    p.Note("next");
    co_await EndOfFrame{};
    p.Note("end2");
}

class RoutineTest : public EngineFixture {
protected:
    // Builds a scene with one probe and drops what loading wrote to the journal, so tests see only
    // their own entries. `owner` is dereferenced right after Load, which relies on Load running
    // the builder before it returns.
    Probe& LoadOne(const char* name = "A") {
        Probe* owner = nullptr;
        Load([&](Scene& s) { owner = &AddProbe(s.CreateObject("Go"), name); });
        journal.Clear();
        return *owner;
    }
};

// NextFrame resumes after Update and before FixedUpdate and LateUpdate, while EndOfFrame resumes
// after LateUpdate. The lists hold one FixedUpdate per tick, so DT has to give exactly one fixed
// step in both ticks. The second list has no "A:begin", so the test also relies on `onUpdate` not
// starting another routine in the second Update.
TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeAtTheirPointsInTheFrame) {
    Probe& a = LoadOne();
    a.onUpdate = [](Probe& p) { p.StartRoutine(FrameSteps(p)); };
    engine.Tick(DT);
    EXPECT_EQ(journal.Take(),
              (Lines{"A:Update", "A:begin", "A:FixedUpdate", "A:LateUpdate", "A:end"}));
    engine.Tick(DT);
    EXPECT_EQ(journal.Take(),
              (Lines{"A:Update", "A:next", "A:FixedUpdate", "A:LateUpdate", "A:end2"}));
}

// The guard is a local of the nested frame, so its flag tells apart the end of this routine from
// the end of the caller.
Routine Inner(Probe& p, bool* alive) {
    Alive guard(alive);
    p.Note("inner begin");
    co_await NextFrame{};
    p.Note("inner end");
}

// Throws after a wait, so the exception leaves a step resumed by the scheduler and not the first
// call. It still has to reach the routine that awaits this one.
Routine Failing(Probe& p) {
    p.Note("failing");
    co_await NextFrame{};
    throw std::runtime_error("inner failure");
}

Routine Outer(Probe& p, bool* innerAlive) {
    p.Note("outer begin");
    co_await Inner(p, innerAlive);
    p.Note("outer after");
    try {
        // The exception thrown inside the nested routine is rethrown here, at the co_await, so an
        // ordinary try block catches it.
        co_await Failing(p);
    } catch (const std::runtime_error& e) {
        p.Note(std::string("caught ") + e.what());
    }
    // This wait stands after the handler because C++ does not allow co_await inside a catch block.
    co_await NextFrame{};
    p.Note("outer end");
}

// Starting runs both routines up to the wait in Inner. The first tick ends Inner, goes on in Outer
// and enters Failing, all in one step. The second tick throws, catches and reaches Outer's last
// wait, and the third one finishes it. A nested routine ending therefore costs the caller no extra
// frame.
TEST_F(RoutineTest, ANestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    Probe& a = LoadOne();
    bool innerAlive = false;
    const RoutineHandle handle = a.StartRoutine(Outer(a, &innerAlive));
    EXPECT_TRUE(a.IsRoutineRunning(handle));
    EXPECT_EQ(journal.Take(), (Lines{"A:outer begin", "A:inner begin"}));
    EXPECT_TRUE(innerAlive);
    engine.Tick(DT);
    EXPECT_EQ(journal.Only("inner end").size(), 1u);
    EXPECT_FALSE(innerAlive);
    EXPECT_EQ(journal.CountOf("A:outer after"), 1u);
    EXPECT_EQ(journal.CountOf("A:failing"), 1u);
    journal.Clear();
    engine.Tick(DT);
    EXPECT_EQ(journal.CountOf("A:caught inner failure"), 1u);
    EXPECT_EQ(journal.CountOf("A:outer end"), 0u);
    engine.Tick(DT);
    EXPECT_EQ(journal.CountOf("A:outer end"), 1u);
    // The handle belongs to the outermost routine, so it stays valid through all the nested waits
    // and stops being reported as running once Outer returns.
    EXPECT_FALSE(a.IsRoutineRunning(handle));
}

// Counts before it waits, so the counter is 1 after the start and grows by one per resumed frame.
Routine ForeverInner(bool* alive, int* steps) {
    Alive guard(alive);
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}

// Never completes by itself, so both flags can be cleared only by destroying the frames. The inner
// Routine is a temporary of the co_await expression and lives in this frame, so destroying this
// one must take the inner one along.
Routine Forever(bool* alive, bool* innerAlive, int* steps) {
    Alive guard(alive);
    co_await ForeverInner(innerAlive, steps);
}

// `stop` is called between ticks, from outside the routine. Stopping from within is covered by
// SelfStopCase.
struct StopCase {
    const char* name;
    std::function<void(Engine&, Probe&, RoutineHandle)> stop;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineStops : public EngineFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStops, StoppingDestroysTheRoutineAndItsLocals) {
    Probe* owner = nullptr;
    Load([&](Scene& s) {
        // The extra parent lets a case switch the owner off through the hierarchy without touching
        // the owner itself.
        GameObject& parent = s.CreateObject("Parent");
        owner = &AddProbe(s.CreateObject("Go", &parent.GetTransform()), "A");
    });
    bool alive = false;
    bool innerAlive = false;
    int steps = 0;
    const RoutineHandle handle = owner->StartRoutine(Forever(&alive, &innerAlive, &steps));
    ASSERT_TRUE(handle);
    engine.Tick(DT);
    // One step at the start and one in the tick. This makes sure the routine is suspended in the
    // nested frame when it is stopped.
    ASSERT_EQ(steps, 2);
    // Turns false once the component is destroyed. Some cases destroy the owner, so the raw
    // pointer may be used after the stop only when this still holds.
    Ref<Probe> ownerRef(owner);
    GetParam().stop(engine, *owner, handle);
    // Destroy may take effect only during a tick, so the flags are read after one has passed.
    engine.Tick(DT);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(innerAlive);
    const int stepsWhenStopped = steps;
    if (ownerRef) {
        EXPECT_FALSE(owner->IsRoutineRunning(handle));
        // Switches on again whatever the case switched off. A routine that was merely paused would
        // start counting again in the two ticks below.
        owner->SetEnabled(true);
        owner->GetGameObject().GetTransform().Parent()->GetGameObject().SetActive(true);
    }
    engine.Tick(DT);
    engine.Tick(DT);
    EXPECT_EQ(steps, stepsWhenStopped) << "a stopped routine never comes back";
    // No entry may be left in the scheduler, not even an idle one.
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineStops,
    ::testing::Values(
        StopCase{"ComponentDisabled",
                 [](Engine&, Probe& p, RoutineHandle) { p.SetEnabled(false); }},
        StopCase{"ParentDeactivated",
                 [](Engine&, Probe& p, RoutineHandle) {
                     p.GetGameObject().GetTransform().Parent()->GetGameObject().SetActive(false);
                 }},
        StopCase{"ObjectDestroyed",
                 [](Engine& e, Probe& p, RoutineHandle) { e.Destroy(p.GetGameObject()); }},
        StopCase{"ComponentDestroyed", [](Engine& e, Probe& p, RoutineHandle) { e.Destroy(p); }},
        StopCase{"ObjectDestroyedNow",
                 [](Engine& e, Probe& p, RoutineHandle) { e.DestroyImmediate(p.GetGameObject()); }},
        StopCase{"StopAllRoutines", [](Engine&, Probe& p, RoutineHandle) { p.StopAllRoutines(); }},
        StopCase{"StopRoutineByHandle",
                 [](Engine&, Probe& p, RoutineHandle h) { p.StopRoutine(h); }}),
    [](const auto& info) { return std::string(info.param.name); });

// `stop` may destroy `p` at once, so what follows the call uses the frame's own data and the
// test's pointers but not `p`. The frame itself has to survive the stop, because it is still
// executing.
Routine StopsOwnerFromInside(Probe& p, std::function<void(Probe&)> stop, bool* alive, int* after) {
    Alive guard(alive);
    co_await NextFrame{};
    stop(p);
    // The rest of this step still runs; the routine ends at its next wait.
    ++*after;
    // The second increment is reached only if the scheduler resumes the routine after its owner
    // was stopped, which would turn `after` into 2.
    co_await NextFrame{};
    ++*after;
}

struct SelfStopCase {
    const char* name;
    std::function<void(Probe&)> stop;
};

void PrintTo(const SelfStopCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineStopsItsOwner : public EngineFixture,
                             public ::testing::WithParamInterface<SelfStopCase> {};

// The first tick runs the stop and the rest of that step, giving `after` = 1. The other three
// ticks leave room for a wrong resume and for destruction that is put off. `owner` is not used
// after the loop, since two of the cases destroy it.
TEST_P(RoutineStopsItsOwner, TheRoutineEndsAtItsNextWait) {
    Probe* owner = nullptr;
    Load([&](Scene& s) { owner = &AddProbe(s.CreateObject("Go"), "A"); });
    bool alive = false;
    int after = 0;
    owner->StartRoutine(StopsOwnerFromInside(*owner, GetParam().stop, &alive, &after));
    for (int i = 0; i < 4; ++i)
        engine.Tick(DT);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineStopsItsOwner,
    ::testing::Values(
        SelfStopCase{"Disables", [](Probe& p) { p.SetEnabled(false); }},
        SelfStopCase{"Deactivates", [](Probe& p) { p.GetGameObject().SetActive(false); }},
        SelfStopCase{"StopsAll", [](Probe& p) { p.StopAllRoutines(); }},
        SelfStopCase{"Destroys", [](Probe& p) { p.GetEngine().Destroy(p.GetGameObject()); }},
        SelfStopCase{"DestroysNow",
                     [](Probe& p) { p.GetEngine().DestroyImmediate(p.GetGameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// `name` is taken by value because callers pass literals. The temporary string made from one is
// gone after the call, and a reference to it would dangle from the first wait on. The first note
// is written during StartRoutine.
Routine Ticker(Probe& p, std::string name, bool* alive) {
    Alive guard(alive);
    for (;;) {
        p.Note(name);
        co_await NextFrame{};
    }
}

// Runs `body` once, in the first frame after the start, and then keeps waiting, so the routine
// itself stays in the scheduler.
Routine Runs(std::function<void()> body) {
    for (;;) {
        co_await NextFrame{};
        if (body) {
            // The callable is moved out before the call, so `body` is already empty while it runs
            // and the next pass skips it.
            auto once = std::exchange(body, {});
            once();
        }
    }
}

// The co_return makes this a coroutine although it never waits. It finishes within its first step.
Routine Immediate(Probe& p) {
    p.Note("immediate");
    co_return;
}

// Routines resume in the order they were started. "early" has had its turn and noted once when the
// middle routine runs, while "late" is stopped before its turn and notes nothing. Both flags are
// false after the same tick, so stopping from inside a pass frees the other frames within that
// tick.
TEST_F(RoutineTest, RoutinesStopOthersFromInside) {
    Probe& a = LoadOne();
    bool earlyAlive = false;
    bool lateAlive = false;
    // Declared ahead of the lambda, which captures them by reference. `late` is assigned only
    // after the middle routine has started, which works because the body first runs in the tick.
    RoutineHandle early;
    RoutineHandle late;
    early = a.StartRoutine(Ticker(a, "early", &earlyAlive));
    // The middle routine stops the one after it and the one before it in the same pass.
    a.StartRoutine(Runs([&] {
        a.StopRoutine(late);
        a.StopRoutine(early);
    }));
    late = a.StartRoutine(Ticker(a, "late", &lateAlive));
    journal.Clear();
    engine.Tick(DT);
    EXPECT_EQ(journal.CountOf("A:early"), 1u);
    EXPECT_EQ(journal.CountOf("A:late"), 0u);
    EXPECT_FALSE(earlyAlive);
    EXPECT_FALSE(lateAlive);
    engine.Tick(DT);
    EXPECT_EQ(journal.CountOf("A:early"), 1u);
}

// In the first tick the new routine writes the note of its first step but is not resumed again in
// the same pass, so the count is 1 and not 2. The second tick brings it to 2.
TEST_F(RoutineTest, ARoutineStartedFromARoutineResumesFromTheNextFrame) {
    Probe& a = LoadOne();
    bool startedAlive = false;
    a.StartRoutine(Runs([&] { a.StartRoutine(Ticker(a, "started", &startedAlive)); }));
    engine.Tick(DT);
    EXPECT_EQ(journal.CountOf("A:started"), 1u);
    engine.Tick(DT);
    EXPECT_EQ(journal.CountOf("A:started"), 2u);
    EXPECT_TRUE(startedAlive);
    a.StopAllRoutines();
    EXPECT_FALSE(startedAlive);
}

// The endless loop means that `onExit` runs only when the frame is destroyed from outside, that
// is, while the scheduler is in the middle of stopping this routine.
Routine StopsOnExit(std::function<void()> onExit) {
    OnExit exit{std::move(onExit)};
    for (;;)
        co_await NextFrame{};
}

// The routines are started in the order a, b, a. Disabling `a` destroys its first frame, whose
// local stops the routine of `b` lying between the two. The sweep must cope with the list changing
// under it and still reach the sibling.
TEST_F(RoutineTest, ALocalThatStopsAnotherRoutineDoesNotSpareItsSiblings) {
    Probe* a = nullptr;
    Probe* b = nullptr;
    Load([&](Scene& s) {
        a = &AddProbe(s.CreateObject("A"), "A");
        b = &AddProbe(s.CreateObject("B"), "B");
    });
    bool otherAlive = false;
    bool siblingAlive = false;
    RoutineHandle other;
    a->StartRoutine(StopsOnExit([&] { b->StopRoutine(other); }));
    other = b->StartRoutine(Ticker(*b, "other", &otherAlive));
    a->StartRoutine(Ticker(*a, "sibling", &siblingAlive));
    a->SetEnabled(false);
    // Checked without a tick in between: disabling the owner destroys the frames within the call.
    EXPECT_FALSE(otherAlive);
    EXPECT_FALSE(siblingAlive) << "every routine of a disabled owner stops";
    journal.Clear();
    engine.Tick(DT);
    EXPECT_EQ(journal.CountOf("A:sibling"), 0u);
}

TEST_F(RoutineTest, ARoutineThatEndsInItsFirstStepGivesAnEmptyHandle) {
    Probe& a = LoadOne();
    const RoutineHandle handle = a.StartRoutine(Immediate(a));
    EXPECT_FALSE(handle);
    EXPECT_EQ(journal.Take(), (Lines{"A:immediate"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
    // Ending inside another routine's step is no different.
    RoutineHandle inner{1};
    a.StartRoutine(Runs([&] { inner = a.StartRoutine(Immediate(a)); }));
    engine.Tick(DT);
    EXPECT_FALSE(inner);
}

// A refused start gives an empty handle and leaves no live frame behind, which is what `alive`
// shows.
TEST_F(RoutineTest, AnInactiveOwnerCannotStartRoutines) {
    Probe* a = nullptr;
    Load([&](Scene& s) { a = &AddProbe(s.CreateObject("Go"), "A"); });
    bool alive = false;
    a->SetEnabled(false);
    EXPECT_FALSE(a->StartRoutine(Ticker(*a, "tick", &alive)));
    EXPECT_FALSE(alive);
    // Enabled again so that the destruction below passes through OnDisable as well as OnDestroy.
    a->SetEnabled(true);

    // Nor can a component that is being disabled or destroyed.
    RoutineHandle fromDisable{1};
    RoutineHandle fromDestroy{1};
    a->onDisable = [&](Probe& p) { fromDisable = p.StartRoutine(Ticker(p, "disable", &alive)); };
    a->onDestroy = [&](Probe& p) { fromDestroy = p.StartRoutine(Ticker(p, "destroy", &alive)); };
    engine.Destroy(a->GetGameObject());
    journal.Clear();
    // The first tick lets the destruction finish. The second would resume a routine that had been
    // started during it.
    engine.Tick(DT);
    engine.Tick(DT);
    EXPECT_FALSE(fromDisable);
    EXPECT_FALSE(fromDestroy);
    EXPECT_EQ(journal.CountOf("A:disable"), 0u);
    EXPECT_EQ(journal.CountOf("A:destroy"), 0u);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

// With 0 the exception leaves the first step, inside StartRoutine. With n it leaves the n-th
// resume, inside Tick.
Routine ThrowsAfter(int frames) {
    for (int i = 0; i < frames; ++i)
        co_await NextFrame{};
    throw std::runtime_error("boom");
}

// An error in the first step is logged, does not leave StartRoutine and gives an empty handle. An
// error in a later step is logged by the tick. The other routine notes once at its start and once
// in each of two ticks, which makes 3, and the owner stays enabled.
TEST_F(RoutineTest, AnErrorIsLoggedAndStopsOnlyThatRoutine) {
    Probe& a = LoadOne();
    LogCapture log;
    bool tickerAlive = false;
    a.StartRoutine(Ticker(a, "tick", &tickerAlive));
    EXPECT_FALSE(a.StartRoutine(ThrowsAfter(0)));
    const RoutineHandle later = a.StartRoutine(ThrowsAfter(1));
    EXPECT_EQ(log.Lines().size(), 1u);
    engine.Tick(DT);
    EXPECT_FALSE(a.IsRoutineRunning(later));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("boom"));
    engine.Tick(DT);
    EXPECT_TRUE(tickerAlive);
    EXPECT_EQ(journal.CountOf("A:tick"), 3u);
    EXPECT_TRUE(a.IsActiveAndEnabled());
    a.StopAllRoutines();
    EXPECT_FALSE(tickerAlive);
}

} // namespace
} // namespace hm::test
