// The client's streaming budget: it grows while frames are short, halves when they run long, and
// stays within its bounds however long either lasts.
#include <vector>

#include <gtest/gtest.h>

#include "app/client/streaming_budget.h"

namespace hm {
namespace {

TEST(StreamingBudgetTest, FollowsTheFrameTime) {
    const struct {
        const char* Name;
        std::vector<double> Frames; // milliseconds
        std::vector<int> Budgets;   // after each frame
    } cases[] = {
        {"short frames add a quarter, at least one", {5, 5, 5, 5}, {20, 25, 31, 38}},
        {"a long frame halves it", {40, 40}, {8, 4}},
        {"just over the target leaves it", {18, 20}, {16, 16}},
        {"growth, then a stall, then growth again", {5, 30, 5}, {20, 10, 12}},
    };
    for (const auto& c : cases) {
        StreamingBudget budget;
        ASSERT_EQ(budget.Chunks(), StreamingBudget::START_CHUNKS) << c.Name;
        std::vector<int> got;
        for (const double ms : c.Frames)
            got.push_back(budget.Next(ms));
        EXPECT_EQ(got, c.Budgets) << c.Name;
    }
}

TEST(StreamingBudgetTest, StaysWithinItsBounds) {
    StreamingBudget budget;
    for (int i = 0; i < 100; ++i)
        budget.Next(1.0);
    EXPECT_EQ(budget.Chunks(), StreamingBudget::MAX_CHUNKS);
    for (int i = 0; i < 100; ++i)
        budget.Next(500.0);
    EXPECT_EQ(budget.Chunks(), StreamingBudget::MIN_CHUNKS);
    // From the floor it still climbs back one chunk at a time.
    EXPECT_EQ(budget.Next(1.0), StreamingBudget::MIN_CHUNKS + 1);
}

} // namespace
} // namespace hm
