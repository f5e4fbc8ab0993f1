// Euler angle helpers: degrees to quaternion and back, including pitch at and near +-90.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/math/math.h"

namespace hm::test {
namespace {

// Degrees of the rotation that takes `a` to `b`; the atan2 form stays exact for tiny angles,
// where acos of a dot product near 1 would not.
float AngleBetween(Quat a, Quat b) {
    const Quat rel = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    const float s = glm::length(Vec3(rel.x, rel.y, rel.z));
    return 2.0f * std::atan2(s, std::abs(rel.w)) * 180.0f / 3.14159265f;
}

// Difference of two angles in degrees, folded into [0, 180].
float AngleDiff(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

struct EulerCase {
    Vec3 degrees;
    // Away from straight up or down the angles themselves come back, not only the rotation.
    bool anglesComeBack;
};

void PrintTo(const EulerCase& c, std::ostream* os) {
    *os << "(" << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z << ")";
}

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, DegreesToQuaternionAndBack) {
    const Vec3 in = GetParam().degrees;
    const Quat q = QuatFromEulerDegrees(in);
    const Vec3 out = EulerDegreesFromQuat(q);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(out[i], 0.0f);
        EXPECT_LT(out[i], 360.0f);
    }
    EXPECT_LT(AngleBetween(QuatFromEulerDegrees(out), q), 0.01f)
        << "in " << in.x << "," << in.y << "," << in.z << " out " << out.x << "," << out.y << ","
        << out.z;
    if (GetParam().anglesComeBack) {
        for (int i = 0; i < 3; ++i)
            EXPECT_LT(AngleDiff(out[i], in[i]), 0.01f) << "axis " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Math, EulerRoundTrip,
    ::testing::Values(EulerCase{{0, 0, 0}, true}, EulerCase{{30, 0, 0}, true},
                      EulerCase{{0, 45, 0}, true}, EulerCase{{0, 0, 60}, true},
                      EulerCase{{10, 20, 30}, true}, EulerCase{{-30, 200, -45}, true},
                      EulerCase{{80, 359, 1}, true}, EulerCase{{89, 10, 20}, true},
                      EulerCase{{89.9f, 10, 20}, true}, EulerCase{{-89.9f, 250, 5}, true},
                      EulerCase{{89.99f, 33, 0}, false}, EulerCase{{90, 0, 0}, true},
                      EulerCase{{90, 40, 0}, true}, EulerCase{{-90, 40, 0}, true},
                      EulerCase{{90, 40, 25}, false}, EulerCase{{-90, 10, 70}, false},
                      EulerCase{{270, 0, 0}, true}, EulerCase{{0, 720, 0}, true}));

TEST(MathTest, EulerAxesFollowTheCameraConvention) {
    // Yaw turns forward towards +x, pitch turns forward down, roll turns right up.
    const Vec3 forward{0, 0, 1};
    const Vec3 yawed = QuatFromEulerDegrees({0, 90, 0}) * forward;
    EXPECT_NEAR(yawed.x, 1.0f, 1e-6f);
    const Vec3 pitched = QuatFromEulerDegrees({90, 0, 0}) * forward;
    EXPECT_NEAR(pitched.y, -1.0f, 1e-6f);
    const Vec3 rolled = QuatFromEulerDegrees({0, 0, 90}) * Vec3(1, 0, 0);
    EXPECT_NEAR(rolled.y, 1.0f, 1e-6f);
}

TEST(MathTest, SmallHelpers) {
    EXPECT_FLOAT_EQ(Clamp01(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Clamp01(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Clamp01(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    const Color c = LerpColor({0, 0, 0, 0}, {1, 1, 1, 1}, 0.5f);
    EXPECT_EQ(c, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    const Rect r{0, 0, 10, 5};
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 0}));
    EXPECT_FALSE(r.Contains({0, 5}));
}

} // namespace
} // namespace hm::test
