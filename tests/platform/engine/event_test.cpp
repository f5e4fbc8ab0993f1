// Event<Args...>: tokens, changes to the handler list during a raise, reference arguments,
// Subscription ownership.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/event.h"

namespace hm::test {
namespace {

using Calls = std::vector<std::string>;

// A token names one subscription, so two handlers on the same event get different tokens, and
// removing one leaves the other in place.
TEST(EventTest, TokensIdentifyOneSubscriptionEach) {
    Event<int> event;
    Calls calls;
    const EventToken a = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    const EventToken b = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    EXPECT_TRUE(a);
    EXPECT_NE(a, b);
    // A default-constructed token tests false, so it can stand for "no subscription".
    EXPECT_FALSE(EventToken{});
    EXPECT_EQ(event.Count(), 2u);

    event.Raise(1);
    event.Unsubscribe(a);
    // Removing the same token twice, or an empty token, must do nothing. Raise(2) still reaches b,
    // and Count() drops from 2 to 1 only.
    event.Unsubscribe(a);
    event.Unsubscribe(EventToken{});
    event.Raise(2);
    EXPECT_EQ(calls, (Calls{"a1", "b1", "b2"}));
    EXPECT_EQ(event.Count(), 1u);
    event.UnsubscribeAll();
    EXPECT_TRUE(event.IsEmpty());
}

// Three handlers A, B, C; `during` runs inside one of them in the first raise only.
struct RaiseCase {
    // Becomes the suffix of the generated test name, so it must be unique in the suite and hold
    // only letters, digits or underscores.
    const char* name;
    char inHandler;
    // The tokens arrive in subscription order: t[0] is A, t[1] is B and t[2] is C.
    std::function<void(Event<>&, std::vector<EventToken>&, Calls&)> during;
    Calls firstRaise;
    Calls secondRaise;
};

class EventChangedDuringRaise : public ::testing::TestWithParam<RaiseCase> {};

// Raises twice, so each case pins down both what a change does to the raise in progress and what
// it leaves for the next one.
TEST_P(EventChangedDuringRaise, ChangesTakeEffectAsDocumented) {
    Event<> event;
    Calls calls;
    std::vector<EventToken> tokens;
    bool first = true;
    for (char name : {'A', 'B', 'C'}) {
        // `name` is captured by value because the loop variable is gone by the time of the raise;
        // the other locals outlive both raises.
        tokens.push_back(event.Subscribe([&, name] {
            calls.push_back(std::string(1, name));
            if (first && name == GetParam().inHandler) {
                // Cleared before `during` runs. Otherwise the case that raises from inside B would
                // enter `during` again at each nested raise and never end.
                first = false;
                GetParam().during(event, tokens, calls);
            }
        }));
    }
    event.Raise();
    EXPECT_EQ(calls, GetParam().firstRaise);
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, GetParam().secondRaise);
}

// A handler removed before its turn is skipped in the running raise, while one added in a raise
// first runs in the next.
INSTANTIATE_TEST_SUITE_P(
    Event, EventChangedDuringRaise,
    ::testing::Values(
        RaiseCase{"UnsubscribesItself",
                  'A',
                  [](Event<>& e, std::vector<EventToken>& t, Calls&) { e.Unsubscribe(t[0]); },
                  {"A", "B", "C"},
                  {"B", "C"}},
        RaiseCase{"UnsubscribesALaterHandler",
                  'A',
                  [](Event<>& e, std::vector<EventToken>& t, Calls&) { e.Unsubscribe(t[2]); },
                  {"A", "B"},
                  {"A", "B"}},
        RaiseCase{"UnsubscribesAnEarlierHandler",
                  'C',
                  [](Event<>& e, std::vector<EventToken>& t, Calls&) { e.Unsubscribe(t[0]); },
                  {"A", "B", "C"},
                  {"B", "C"}},
        RaiseCase{"SubscribesANewHandler",
                  'B',
                  [](Event<>& e, std::vector<EventToken>&, Calls& c) {
                      // Runs in the second raise, after `during` has returned. That works because
                      // `c` refers to the test's own vector, not to a local copy.
                      e.Subscribe([&c] { c.push_back("D"); });
                  },
                  {"A", "B", "C"},
                  {"A", "B", "C", "D"}},
        RaiseCase{"SubscribesThenUnsubscribesANewHandler",
                  'B',
                  [](Event<>& e, std::vector<EventToken>&, Calls& c) {
                      e.Unsubscribe(e.Subscribe([&c] { c.push_back("D"); }));
                  },
                  {"A", "B", "C"},
                  {"A", "B", "C"}},
        RaiseCase{"UnsubscribesEveryone",
                  'A',
                  [](Event<>& e, std::vector<EventToken>&, Calls&) { e.UnsubscribeAll(); },
                  {"A"},
                  {}},
        RaiseCase{"RaisesAgainFromInside",
                  'B',
                  [](Event<>& e, std::vector<EventToken>& t, Calls&) {
                      // The outer raise calls A and B, B removes C, and the nested raise calls A
                      // and B again. Back in the outer raise C is gone, which gives A, B, A, B.
                      e.Unsubscribe(t[2]);
                      e.Raise();
                  },
                  {"A", "B", "A", "B"},
                  {"A", "B"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventTest, ReferenceArgumentsReachTheCaller) {
    Event<float&> onDamage;
    onDamage.Subscribe([](float& damage) { damage *= 0.5f; });
    // Handlers run in subscription order on the same float: 10 * 0.5 = 5, then 5 - 1 = 4. The
    // reverse order would give 4.5.
    onDamage.Subscribe([](float& damage) { damage -= 1.0f; });
    float damage = 10.0f;
    onDamage.Raise(damage);
    EXPECT_FLOAT_EQ(damage, 4.0f);

    Event<const std::string&, int> onNamed;
    std::string seen;
    onNamed.Subscribe(
        [&](const std::string& name, int count) { seen = name + std::to_string(count); });
    onNamed.Raise(std::string("Sword"), 2);
    EXPECT_EQ(seen, "Sword2");
}

TEST(EventTest, SubscriptionUnsubscribesWhenDroppedOrReset) {
    Event<> event;
    int calls = 0;
    {
        Subscription sub(event, [&] { ++calls; });
        EXPECT_TRUE(sub.IsActive());
        event.Raise();
    }
    // The subscription went out of scope with the block, so this raise must leave the count at 1.
    event.Raise();
    EXPECT_EQ(calls, 1);

    Subscription moved;
    {
        Subscription sub(event, [&] { ++calls; });
        // The move hands over ownership, so the end of sub's scope must not unsubscribe the
        // handler. The next raise therefore brings the count to 2.
        moved = std::move(sub);
        EXPECT_FALSE(sub.IsActive());
    }
    event.Raise();
    EXPECT_EQ(calls, 2);
    moved.Reset();
    EXPECT_FALSE(moved.IsActive());
    event.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(event.IsEmpty());
}

TEST(EventTest, SubscriptionMayOutliveItsEvent) {
    Subscription sub;
    {
        // Held on the heap in an inner block so that the event is destroyed while `sub` still
        // refers to it. Reset() afterwards must cope with the missing event.
        auto event = std::make_unique<Event<int>>();
        sub = Subscription(*event, [](int) {});
    }
    sub.Reset();
    EXPECT_FALSE(sub.IsActive());
}

TEST(EventTest, AThrowingHandlerLeavesTheEventUsable) {
    Event<> event;
    Calls calls;
    const EventToken thrower = event.Subscribe([] { throw std::runtime_error("boom"); });
    // The exception leaves Raise() and reaches the caller. The event must not stay in a "raising"
    // state after that, or the removal and the new subscription below might not take effect.
    EXPECT_THROW(event.Raise(), std::runtime_error);
    event.Unsubscribe(thrower);
    event.Subscribe([&] { calls.push_back("after"); });
    event.Raise();
    EXPECT_EQ(calls, (Calls{"after"}));
    EXPECT_EQ(event.Count(), 1u);
}

} // namespace
} // namespace hm::test
