// GameTime: float hundredth steps, carries and their events, the stop flag, the text form.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_time.h"

namespace hm {
namespace {

// Each test drives a GameTime through its public setters and step calls, then reads the counters,
// the raise count, the text or the running total back. The table-driven part sets a start value,
// subscribes a counting listener, makes one step up or down and compares everything the step may
// change. Later tests use several calls on one timer, because the kept fraction, the total and the
// stop flag only show between calls.
struct Clock3 {
    int minute;
    int second;
    int hundredths;
};

struct StepCase {
    const char* name;
    Clock3 start;
    bool isAdd;
    float deltaTime;
    Clock3 expected;
    int expectedEvents;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of StepCase. A failing case is then printed by its name.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class GameTimeTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(GameTimeTest, StepsCarriesAndRaisesPerCarry) {
    const StepCase& c = GetParam();
    GameTime timer;
    timer.SetMinute(c.start.minute);
    timer.SetSecond(c.start.second);
    timer.SetMillisecond(c.start.hundredths);
    int events = 0;
    // Subscribing after the setters means that the count holds nothing but raises from the step
    // below.
    timer.OnChangeSeconds.Subscribe([&] { ++events; });

    if (c.isAdd)
        timer.AddTime(c.deltaTime);
    else
        timer.SubstractTime(c.deltaTime);

    EXPECT_EQ(timer.Minute(), c.expected.minute);
    EXPECT_EQ(timer.Second(), c.expected.second);
    EXPECT_EQ(timer.Millisecond(), c.expected.hundredths);
    EXPECT_EQ(events, c.expectedEvents);
    // The total takes the raw seconds, not the counted hundredths: 0.004 leaves the counters alone
    // but still gives 0.004 here, and a step down gives a positive value too.
    EXPECT_FLOAT_EQ(timer.CompareValue(), c.deltaTime);
}

// The last argument turns the case name into part of the test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameTimeTest,
    ::testing::Values(
        // Second carry, then minute carry, from one and a half hundredths.
        StepCase{"DownAcrossMinute", {2, 0, 0}, false, 0.015f, {1, 59, 99}, 2},
        // 25 hundredths on 90: one carry, the 15 beyond it are dropped.
        StepCase{"UpAcrossMinuteDropsExtra", {0, 59, 90}, true, 0.25f, {1, 0, 0}, 2},
        StepCase{"UpExactHundredthCarriesSecond", {0, 0, 99}, true, 0.01f, {0, 1, 0}, 1},
        StepCase{"UpWithinSecondIsSilent", {0, 0, 10}, true, 0.02f, {0, 0, 12}, 0},
        StepCase{"DownBelowZero", {0, 0, 0}, false, 0.01f, {-1, 59, 99}, 2},
        StepCase{"LessThanHundredthCountsNothing", {0, 30, 50}, true, 0.004f, {0, 30, 50}, 0},
        // A long frame down: the second carry only happens once.
        StepCase{"DownLongFrameCarriesOnce", {0, 10, 5}, false, 2.5f, {0, 9, 99}, 1}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// What a listener reads at each raise: counting up, the minute carry raises before the minute
// grows; counting down, after it shrinks.
TEST(GameTimeEvents, ListenersSeeTheCountersOfEachCarryStep) {
    struct Case {
        const char* name;
        Clock3 start;
        bool isAdd;
        float deltaTime;
        std::vector<std::string> seen;
    };
    // Going up from 00:59:90, the first raise comes with seconds at 60 and hundredths at zero, the
    // second with seconds reset but the minute still 0. Going down from 02:00:00, the first raise
    // shows second -1, printed as "0-1", and the second shows the finished 01:59:99.
    const Case cases[] = {
        {"up", {0, 59, 90}, true, 0.25f, {"00:60:00", "00:00:00"}},
        {"down", {2, 0, 0}, false, 0.015f, {"02:0-1:99", "01:59:99"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameTime timer;
        timer.SetMinute(c.start.minute);
        timer.SetSecond(c.start.second);
        timer.SetMillisecond(c.start.hundredths);
        std::vector<std::string> seen;
        timer.OnChangeSeconds.Subscribe([&] { seen.push_back(timer.FormattedTime(true)); });
        if (c.isAdd)
            timer.AddTime(c.deltaTime);
        else
            timer.SubstractTime(c.deltaTime);
        EXPECT_EQ(seen, c.seen);
    }
}

TEST(GameTimeState, KeepsTheUncountedFractionBetweenCalls) {
    GameTime timer;
    // Half a hundredth is not counted yet, but it is kept: the second 0.005 completes one
    // hundredth.
    timer.AddTime(0.005f);
    EXPECT_EQ(timer.Millisecond(), 0);
    timer.AddTime(0.005f);
    EXPECT_EQ(timer.Millisecond(), 1);

    GameTime down;
    down.SetSecond(1);
    // Two steps of 0.6 hundredths make 1.2, so one whole hundredth is taken from 0:01:00, which
    // borrows from the second and leaves 0:00:99.
    down.SubstractTime(0.006f);
    down.SubstractTime(0.006f);
    EXPECT_EQ(down.Second(), 0);
    EXPECT_EQ(down.Millisecond(), 99);
}

TEST(GameTimeState, CompareValueGrowsInBothDirections) {
    GameTime timer;
    timer.AddTime(0.5f);
    timer.SubstractTime(0.25f);
    EXPECT_FLOAT_EQ(timer.CompareValue(), 0.75f);
}

TEST(GameTimeState, StoppedTimerChangesNothing) {
    GameTime timer;
    timer.SetMinute(1);
    timer.SetSecond(59);
    timer.SetMillisecond(99);
    int events = 0;
    timer.OnChangeSeconds.Subscribe([&] { ++events; });
    timer.StopTimer = true;

    // At 1:59:99 a single counted hundredth would carry into both second and minute, so a leak
    // through the stop flag would show in the counters and in the events.
    timer.AddTime(5.0f);
    timer.SubstractTime(5.0f);

    EXPECT_EQ(timer.Minute(), 1);
    EXPECT_EQ(timer.Second(), 59);
    EXPECT_EQ(timer.Millisecond(), 99);
    EXPECT_EQ(timer.CompareValue(), 0.0f);
    EXPECT_EQ(events, 0);

    // Resuming starts from a clean fraction: nothing fed while stopped was kept.
    timer.StopTimer = false;
    timer.AddTime(0.01f);
    EXPECT_EQ(timer.FormattedTime(true), "02:00:00");
    // One raise is for the second carry and one for the minute carry.
    EXPECT_EQ(events, 2);
}

struct FormatCase {
    Clock3 value;
    bool withHundredths;
    const char* expected;
};

TEST(GameTimeFormat, PadsEachNumberAndKeepsANegativeMinute) {
    const std::vector<FormatCase> cases = {
        {{2, 5, 0}, false, "02:05"},      {{2, 5, 7}, true, "02:05:07"},
        {{12, 34, 56}, true, "12:34:56"}, {{10, 0, 10}, true, "10:00:10"},
        {{123, 59, 99}, false, "123:59"}, {{-1, 59, 99}, true, "0-1:59:99"},
    };
    GameTime timer;
    // One timer for every case: the reused buffers must not leak a previous text.
    for (const FormatCase& c : cases) {
        timer.SetMinute(c.value.minute);
        timer.SetSecond(c.value.second);
        timer.SetMillisecond(c.value.hundredths);
        EXPECT_EQ(timer.FormattedTime(c.withHundredths), c.expected);
    }
}

TEST(GameTimeFormat, ZeroAdderRefillsTheGivenBuilder) {
    std::string builder = "stale text";
    std::string& result = GameTime::ZeroAdder(builder, 7);
    // The returned reference is the caller's own string, which allows the call to be used directly
    // in an expression.
    EXPECT_EQ(&result, &builder);
    EXPECT_EQ(builder, "07");
    EXPECT_EQ(GameTime::ZeroAdder(builder, 42), "42");
    EXPECT_EQ(GameTime::ZeroAdder(builder, -3), "0-3");
}

TEST(GameTimeCompare, PicksTheSmallerTotalAndTheSecondOnATie) {
    GameTime a;
    GameTime b;
    a.AddTime(1.0f);
    b.SubstractTime(2.0f);
    // Comparing addresses proves that one of the two arguments comes back, not a copy. The totals
    // are 1 and 2, although the larger one was counted downwards.
    EXPECT_EQ(&GameTime::Compare(a, b), &a);
    EXPECT_EQ(&GameTime::Compare(b, a), &a);

    GameTime c;
    GameTime d;
    c.AddTime(1.0f);
    d.SubstractTime(1.0f);
    EXPECT_EQ(&GameTime::Compare(c, d), &d);
    EXPECT_EQ(&GameTime::Compare(d, c), &c);
}

} // namespace
} // namespace hm
