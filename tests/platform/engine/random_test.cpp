// Random: the same seed gives the same sequence, and integer ranges exclude the upper bound.
#include <climits>
#include <map>

#include <gtest/gtest.h>

#include "platform/engine/random.h"

namespace hm::test {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t va = a.NextU64();
        EXPECT_EQ(va, b.NextU64());
        // Once a difference is found, `||` skips c.NextU64(). That is harmless, since c serves
        // only to show that another seed gives another sequence.
        differs = differs || va != c.NextU64();
    }
    EXPECT_TRUE(differs);
    // Seeding again restarts both generators, so they also agree on integer ranges and floats.
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    EXPECT_EQ(a.Value(), b.Value());
}

struct RangeCase {
    int min;
    int max;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << "[" << c.min << ", " << c.max << ")";
}

class RandomIntRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomIntRange, CoversMinUpToButNotIncludingMax) {
    const auto [min, max] = GetParam();
    // The fixed seed makes every run draw the same 4000 numbers.
    Random random(1234);
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) {
        const int v = random.Range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LT(v, max);
        ++seen[v];
    }
    // Only narrow ranges can be expected to show every value. The subtraction is done in long long
    // because INT_MAX - INT_MIN does not fit in an int.
    if (static_cast<long long>(max) - min <= 16) {
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(max - min));
        EXPECT_EQ(seen.begin()->first, min);
        EXPECT_EQ(seen.rbegin()->first, max - 1);
    }
}

// {0, 1} and {-5, -4} hold a single value, {10, 26} is exactly at the limit of 16, and the INT_MIN
// case covers a width that overflows int.
INSTANTIATE_TEST_SUITE_P(Random, RandomIntRange,
                         ::testing::Values(RangeCase{0, 2}, RangeCase{0, 1}, RangeCase{-3, 3},
                                           RangeCase{10, 26}, RangeCase{INT_MIN, INT_MAX},
                                           RangeCase{-5, -4}));

// Neither call has a valid value to draw, so min comes back.
TEST(RandomTest, EmptyOrReversedRangeReturnsMin) {
    Random random;
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, FloatsStayInsideTheirClosedRange) {
    Random random(99);
    // Each starts at the opposite end, so the draws pull them apart.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = random.Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
    }
    // With even spread, about 40 of the 4000 draws fall in each outer hundredth.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

} // namespace
} // namespace hm::test
