// Easing curves: pinned ends, the In/Out/InOut relations of each family, known values.
#include <array>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/tween/ease.h"

namespace hm {
namespace {

// Checks the easing curves partly against each other and partly against fixed numbers. A table of
// families drives the relations: Out mirrors In, InOut is symmetric about its middle, and where
// flagged its first half is a squeezed In. The parameterised tests then fix single points, so an
// In curve that is wrong in a way its Out copies is still caught. The punch curve is checked by
// values alone.
constexpr float TOLERANCE = 1e-5f;

struct Family {
    const char* name;
    Ease in;
    Ease out;
    Ease inOut;
    // Back and Elastic use their own shape for InOut instead of a squeezed In.
    bool isInOutSqueezedIn;
};

// Linear has no In, Out and InOut forms and so no row. A family added to Ease needs a row here, or
// its relations go untested.
constexpr std::array<Family, 10> FAMILIES{{
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
}};

TEST(EaseTest, EveryEaseIsPinnedToZeroAndOneAtItsEnds) {
    // Goes by number, so a new ease is covered without a change here as long as the values run
    // from 0 to EASE_COUNT - 1.
    for (int i = 0; i < EASE_COUNT; ++i) {
        const Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        // Compared exactly, not within TOLERANCE. Times outside the range are clamped: -0.5 gives
        // 0 and 1.5 gives 1, even for curves that overshoot in between.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, OutMirrorsInAndInOutIsPointSymmetric) {
    for (const Family& family : FAMILIES) {
        SCOPED_TRACE(family.name);
        // Samples 0.05, 0.15 and so on up to 0.95, which steps over the middle; 0.5 gets its own
        // check after the loop.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // For Quad at 0.05, In(0.95) is 0.9025, so Out must be 0.0975.
            EXPECT_NEAR(EvaluateEase(family.out, t), 1.0f - EvaluateEase(family.in, 1.0f - t),
                        TOLERANCE);
            EXPECT_NEAR(EvaluateEase(family.inOut, t), 1.0f - EvaluateEase(family.inOut, 1.0f - t),
                        TOLERANCE);
            // For Quad at 0.25, InOut is half of In(0.5), 0.5 * 0.25 = 0.125. The second half
            // needs no check of its own, as it follows from the symmetry above.
            if (family.isInOutSqueezedIn && t < 0.5f) {
                EXPECT_NEAR(EvaluateEase(family.inOut, t), 0.5f * EvaluateEase(family.in, 2.0f * t),
                            TOLERANCE);
            }
        }
        EXPECT_NEAR(EvaluateEase(family.inOut, 0.5f), 0.5f, TOLERANCE);
    }
}

struct KnownValue {
    Ease ease;
    float t;
    float expected;
};

// GoogleTest finds this by the namespace of its argument, so it has to stay beside KnownValue;
// without it a failure would show the parameter as raw bytes.
void PrintTo(const KnownValue& v, std::ostream* os) {
    *os << "ease " << static_cast<int>(v.ease) << " at " << v.t;
}

class EaseValueTest : public ::testing::TestWithParam<KnownValue> {};

TEST_P(EaseValueTest, MatchesTheCurve) {
    const KnownValue& v = GetParam();
    EXPECT_NEAR(EvaluateEase(v.ease, v.t), v.expected, TOLERANCE);
}

// The In curves fix every family through the relations above; Back and Elastic's InOut too.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValueTest,
    ::testing::Values(
        KnownValue{Ease::Linear, 0.3f, 0.3f}, KnownValue{Ease::InSine, 0.5f, 0.2928932f},
        KnownValue{Ease::InQuad, 0.5f, 0.25f}, KnownValue{Ease::InCubic, 0.5f, 0.125f},
        KnownValue{Ease::InQuart, 0.5f, 0.0625f}, KnownValue{Ease::InQuint, 0.5f, 0.03125f},
        KnownValue{Ease::InExpo, 0.5f, 0.03125f}, KnownValue{Ease::InCirc, 0.5f, 0.1339746f},
        KnownValue{Ease::InBack, 0.5f, -0.0876975f}, KnownValue{Ease::InElastic, 0.5f, -0.015625f},
        KnownValue{Ease::InElastic, 0.3f, -0.0039062f}, KnownValue{Ease::InBounce, 0.5f, 0.234375f},
        KnownValue{Ease::InOutBack, 0.25f, -0.0996818f},
        KnownValue{Ease::InOutElastic, 0.25f, 0.0119694f}));

struct PunchPoint {
    int vibrations;
    float elasticity;
    float t;
    float expected;
};

void PrintTo(const PunchPoint& p, std::ostream* os) {
    *os << "vibrations " << p.vibrations << " elasticity " << p.elasticity << " at " << p.t;
}

class PunchCurveTest : public ::testing::TestWithParam<PunchPoint> {};

TEST_P(PunchCurveTest, PeaksDecayAndTheOtherSideScalesWithElasticity) {
    const PunchPoint& p = GetParam();
    EXPECT_NEAR(PunchCurve(p.t, p.vibrations, p.elasticity), p.expected, TOLERANCE);
}

// With three vibrations each half-wave lasts 0.2, so the peaks lie at 0.1, 0.3, 0.5, 0.7 and 0.9.
// The second one swings to the other side and is scaled by elasticity: -0.8 * 1, -0.8 * 0.5 and
// -0.8 * 0 give the three values at 0.3. The third is back on the first side and stays 0.6 even
// with elasticity 0. With one vibration, 0.25 is an eighth of a full sine wave, hence 0.7071068.
INSTANTIATE_TEST_SUITE_P(Shapes, PunchCurveTest,
                         ::testing::Values(
                             // One vibration: a single bump out and back.
                             PunchPoint{1, 0.0f, 0.0f, 0.0f},
                             PunchPoint{1, 0.0f, 0.25f, 0.7071068f},
                             PunchPoint{1, 0.0f, 0.5f, 1.0f}, PunchPoint{1, 0.0f, 1.0f, 0.0f},
                             // Three vibrations: five half-waves, amplitudes 1, 0.8, 0.6, 0.4, 0.2.
                             PunchPoint{3, 1.0f, 0.1f, 1.0f}, PunchPoint{3, 1.0f, 0.3f, -0.8f},
                             PunchPoint{3, 0.5f, 0.3f, -0.4f}, PunchPoint{3, 0.0f, 0.3f, 0.0f},
                             PunchPoint{3, 0.0f, 0.5f, 0.6f}, PunchPoint{3, 1.0f, 0.9f, 0.2f},
                             PunchPoint{3, 1.0f, 1.0f, 0.0f}));

} // namespace
} // namespace hm
