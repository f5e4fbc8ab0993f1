// Clock and DateTime: a frozen "now", advancing it, and the ISO 8601 text form.
#include <gtest/gtest.h>

#include "platform/engine/clock.h"

namespace hm::test {
namespace {

TEST(ClockTest, FrozenNowOnlyMovesWhenAdvanced) {
    Clock clock;
    EXPECT_FALSE(clock.IsFrozen());
    // The last argument is the offset in minutes, so 180 is +03:00. The time is 30 seconds before
    // midnight so that the advance below has to carry into the next day.
    const DateTime moment = DateTime::FromParts(2026, 12, 23, 23, 59, 30, 0, 180);
    clock.SetNow(moment);
    EXPECT_TRUE(clock.IsFrozen());
    EXPECT_EQ(clock.Now(), moment);
    EXPECT_EQ(clock.Now(), moment);
    // 23:59:30 plus 45.5 seconds is 00:00:15.5 on the 24th. The half second is exact in binary,
    // which keeps the text comparison free of rounding.
    clock.Advance(45.5);
    const DateTime later = clock.Now();
    EXPECT_DOUBLE_EQ(later.SecondsSince(moment), 45.5);
    EXPECT_EQ(later.ToIso8601(), "2026-12-24T00:00:15.5+03:00");
    // The same instant at offset zero: three hours earlier on the wall clock, which puts it back
    // on the 23rd. `SecondsSince` compares instants and not fields, so the difference is 0.
    const DateTime utc = clock.UtcNow();
    EXPECT_EQ(utc.offsetMinutes, 0);
    EXPECT_EQ(utc.ToIso8601(), "2026-12-23T21:00:15.5+00:00");
    EXPECT_DOUBLE_EQ(utc.SecondsSince(later), 0.0);
    clock.UseSystemTime();
    EXPECT_FALSE(clock.IsFrozen());
    // The real time is unknown to the test, so it only checks for a plausible year.
    EXPECT_GT(clock.Now().Year(), 2000);
}

TEST(ClockTest, UnixSecondsRoundTrip) {
    const DateTime epoch = DateTime::FromUnixSeconds(0.0);
    EXPECT_EQ(epoch.ToIso8601(), "1970-01-01T00:00:00+00:00");
    // The offset changes how the instant is shown, not the instant: this is 22:13:20 UTC, and 300
    // minutes less gives 17:13:20, while `ToUnixSeconds` still returns the input.
    const DateTime t = DateTime::FromUnixSeconds(1'700'000'000.25, -300);
    EXPECT_DOUBLE_EQ(t.ToUnixSeconds(), 1'700'000'000.25);
    EXPECT_EQ(t.ToIso8601(), "2023-11-14T17:13:20.25-05:00");
}

struct IsoCase {
    const char* text;
    const char* written; // how it is written back
    int year, month, day, hour, minute, second;
    // Ticks are ten-millionths of a second, so .25 is 2'500'000 and a single tick is the seventh
    // decimal.
    std::int64_t fractionTicks;
    // Signed as a whole, minutes included: -09:30 is -(9 * 60 + 30) = -570.
    int offsetMinutes;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter as its
// text.
void PrintTo(const IsoCase& c, std::ostream* os) {
    *os << c.text;
}

class ClockIsoRoundTrip : public ::testing::TestWithParam<IsoCase> {};

TEST_P(ClockIsoRoundTrip, ParsesTheFieldsAndWritesThemBack) {
    const IsoCase& c = GetParam();
    const auto parsed = DateTime::ParseIso8601(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(parsed->Year(), c.year);
    EXPECT_EQ(parsed->Month(), c.month);
    EXPECT_EQ(parsed->Day(), c.day);
    EXPECT_EQ(parsed->Hour(), c.hour);
    EXPECT_EQ(parsed->Minute(), c.minute);
    EXPECT_EQ(parsed->Second(), c.second);
    EXPECT_EQ(parsed->FractionTicks(), c.fractionTicks);
    EXPECT_EQ(parsed->offsetMinutes, c.offsetMinutes);
    EXPECT_EQ(parsed->ToIso8601(), c.written);
    // Parses the written form and not the input again, so the two may differ in spelling (Z
    // against +00:00, trailing zeros dropped) and must still mean the same value.
    EXPECT_EQ(DateTime::ParseIso8601(parsed->ToIso8601()), parsed);
}

// Nine decimals are cut to seven, not rounded: .123456789 becomes .1234567, where rounding would
// give .1234568. The other rows cover a leap day, the first day of year 1, a negative half-hour
// offset and the +14:00 limit.
INSTANTIATE_TEST_SUITE_P(
    Clock, ClockIsoRoundTrip,
    ::testing::Values(
        IsoCase{"2026-12-23T04:44:17.25+03:00", "2026-12-23T04:44:17.25+03:00", 2026, 12, 23, 4, 44,
                17, 2'500'000, 180},
        IsoCase{"2026-01-02T03:04:05Z", "2026-01-02T03:04:05+00:00", 2026, 1, 2, 3, 4, 5, 0, 0},
        IsoCase{"1999-12-31T23:59:59.9999999-09:30", "1999-12-31T23:59:59.9999999-09:30", 1999, 12,
                31, 23, 59, 59, 9'999'999, -570},
        IsoCase{"2024-02-29T12:00:00.000+14:00", "2024-02-29T12:00:00+14:00", 2024, 2, 29, 12, 0, 0,
                0, 840},
        IsoCase{"2025-06-30T00:00:00.123456789+00:00", "2025-06-30T00:00:00.1234567+00:00", 2025, 6,
                30, 0, 0, 0, 1'234'567, 0},
        IsoCase{"0001-01-01T00:00:00.0000001+00:00", "0001-01-01T00:00:00.0000001+00:00", 1, 1, 1,
                0, 0, 0, 1, 0}));

class ClockIsoRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(ClockIsoRejects, BadTextIsRejected) {
    EXPECT_FALSE(DateTime::ParseIso8601(GetParam()).has_value()) << GetParam();
}

// The rows cover text that stops early or has no offset, fields out of range (29 February in a
// common year, second 60, an offset of +15:00), wrong spelling of the separator or offset, and
// characters left over at the end. The last two put a letter and a sign where a year digit
// belongs.
INSTANTIATE_TEST_SUITE_P(
    Clock, ClockIsoRejects,
    ::testing::Values("", "2026", "2026-12-23", "2026-12-23T04:44", "2026-12-23T04:44:17",
                      "2026-12-23 04:44:17Z", "2026-13-01T00:00:00Z", "2026-00-10T00:00:00Z",
                      "2026-02-30T00:00:00Z", "2025-02-29T00:00:00Z", "2026-04-31T00:00:00Z",
                      "2026-12-32T00:00:00Z", "2026-12-23T24:00:00Z", "2026-12-23T23:60:00Z",
                      "2026-12-23T23:59:60Z", "2026-12-23T04:44:17.Z", "2026-12-23T04:44:17+3:00",
                      "2026-12-23T04:44:17+0300", "2026-12-23T04:44:17+15:00",
                      "2026-12-23T04:44:17+03:60", "2026-12-23T04:44:17Zjunk",
                      "2026-12-23T04:44:17z", "2026-12-23T04:44:17+03:00 ", "20x6-12-23T04:44:17Z",
                      "-026-12-23T04:44:17Z"));

} // namespace
} // namespace hm::test
