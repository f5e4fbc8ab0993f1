// Frame time: scaled and unscaled deltas, the frame count, fixed steps from the accumulator
// and the clamp on a stalled frame.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace hm::test {
namespace {

// Feeds chosen real deltas to Engine::Tick and checks the Time values and fixed steps that result.
// Each TickCase row runs through TimeTicks, which loads a one-probe scene, sets the scale and
// counts the probe's FixedUpdate lines per frame. Two further tests build their own engine, one to
// read the delta inside a fixed step and one to change the clamp.
struct TickCase {
    const char* name;
    float timeScale;
    std::vector<float> realDeltas;
    float expectedDelta;         // of the last frame
    float expectedUnscaled;      // of the last frame
    std::vector<int> fixedSteps; // per frame
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of the struct's raw bytes.
void PrintTo(const TickCase& c, std::ostream* os) {
    *os << c.name;
}

class TimeTicks : public EngineFixture, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TimeTicks, DeltasAndFixedStepsFollowTheRealTime) {
    Probe* probe = nullptr;
    Load([&](Scene& s) { probe = &AddProbe(s.CreateObject("Go"), "A"); });
    Time& time = engine.GetTime();
    // Set after Load, whose own tick has already used its 0.02 in one fixed step. The step counts
    // in the table rely on the accumulator starting empty here.
    time.timeScale = GetParam().timeScale;
    const std::uint64_t frameBefore = time.frameCount;
    const double timeBefore = time.time;
    const double unscaledBefore = time.unscaledTime;
    double scaledSum = 0.0;
    double unscaledSum = 0.0;
    std::vector<int> steps;
    for (float dt : GetParam().realDeltas) {
        // Clearing before each tick makes the count below belong to that frame alone.
        journal.Clear();
        engine.Tick(dt);
        steps.push_back(static_cast<int>(journal.CountOf("A:FixedUpdate")));
        // Summing the deltas the engine reports, not the ones passed in, keeps the totals right
        // for clamped and NaN frames.
        scaledSum += time.deltaTime;
        unscaledSum += time.unscaledDeltaTime;
    }
    EXPECT_FLOAT_EQ(time.deltaTime, GetParam().expectedDelta);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime, GetParam().expectedUnscaled);
    EXPECT_EQ(time.frameCount, frameBefore + GetParam().realDeltas.size());
    EXPECT_NEAR(time.time - timeBefore, scaledSum, 1e-9);
    EXPECT_NEAR(time.unscaledTime - unscaledBefore, unscaledSum, 1e-9);
    EXPECT_EQ(steps, GetParam().fixedSteps);
}

constexpr float NAN_DT = std::numeric_limits<float>::quiet_NaN();

// With a step of 0.02, four frames of 0.016 accumulate to 0.016, 0.032, 0.028 and 0.024 after each
// earlier step is taken off, giving 0, 1, 1, 1 steps. The stalled frame is cut to 1/3, which holds
// 16 whole steps. A scaled delta of 2.0 from 0.02 real means the scale is held at 100, hence 100
// steps.
INSTANTIATE_TEST_SUITE_P(
    Time, TimeTicks,
    ::testing::Values(TickCase{"OneStepPerFixedFrame", 1.0f, {0.02f, 0.02f}, 0.02f, 0.02f, {1, 1}},
                      TickCase{"AccumulatesShortFrames",
                               1.0f,
                               {0.016f, 0.016f, 0.016f, 0.016f},
                               0.016f,
                               0.016f,
                               {0, 1, 1, 1}},
                      TickCase{"SeveralStepsInALongFrame", 1.0f, {0.1f}, 0.1f, 0.1f, {5}},
                      TickCase{"HalfSpeed", 0.5f, {0.04f, 0.04f}, 0.02f, 0.04f, {1, 1}},
                      TickCase{"FrozenGameTime", 0.0f, {0.05f, 0.05f}, 0.0f, 0.05f, {0, 0}},
                      TickCase{
                          "StalledFrameIsClamped", 1.0f, {5.0f}, 1.0f / 3.0f, 1.0f / 3.0f, {16}},
                      TickCase{"NegativeDeltaIsZero", 1.0f, {-1.0f}, 0.0f, 0.0f, {0}},
                      TickCase{"NotANumberIsZero", 1.0f, {NAN_DT, 0.02f}, 0.02f, 0.02f, {0, 1}},
                      // A scale from a bad script or record must not make one frame endless.
                      TickCase{"InfiniteScaleIsHeldAtTheLimit",
                               std::numeric_limits<float>::infinity(),
                               {0.02f},
                               2.0f,
                               0.02f,
                               {100}},
                      TickCase{"HugeScaleIsHeldAtTheLimit", 1e30f, {0.02f}, 2.0f, 0.02f, {100}},
                      TickCase{"NotANumberScaleFreezes", NAN_DT, {0.05f}, 0.0f, 0.05f, {0}},
                      TickCase{"NegativeScaleFreezes", -1.0f, {0.05f}, 0.0f, 0.05f, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Per-step code reads the step as its delta; the frame's own delta is back afterwards.
struct StepDeltaProbe : Component {
    std::vector<float> seen;
    void FixedUpdate() override { seen.push_back(GetTime().deltaTime); }
};

TEST(TimeTest, FixedStepsSeeTheStepAsTheirDelta) {
    Engine engine;
    engine.RegisterScene("S",
                         [](Scene& s) { s.CreateObject("Go").AddComponent<StepDeltaProbe>(); });
    engine.LoadScene("S");
    engine.Tick(0.02f);
    auto* probe = engine.ActiveScene()->FindFirstActiveComponent<StepDeltaProbe>();
    ASSERT_NE(probe, nullptr);
    // Drops what the loading frame recorded. The next frame of 0.05 holds two steps of 0.02, and
    // 0.01 stays in the accumulator.
    probe->seen.clear();
    engine.Tick(0.05f);
    EXPECT_EQ(probe->seen, (std::vector<float>{0.02f, 0.02f}));
    EXPECT_FLOAT_EQ(engine.GetTime().deltaTime, 0.05f);
}

TEST(TimeTest, MaximumDeltaTimeIsAdjustable) {
    Engine engine;
    engine.GetTime().maximumDeltaTime = 0.05f;
    // No scene is loaded, yet the frame still counts and its delta is cut from 1.0 to 0.05.
    engine.Tick(1.0f);
    EXPECT_FLOAT_EQ(engine.GetTime().unscaledDeltaTime, 0.05f);
    EXPECT_EQ(engine.GetTime().frameCount, 1u);
}

} // namespace
} // namespace hm::test
