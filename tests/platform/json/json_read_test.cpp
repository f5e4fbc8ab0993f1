// The saved-record reader: round trips, lenient numbers, unknown and missing members, and
// messages for damaged text that leave the record untouched.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/json/json.h"
#include "sample_records.h"

namespace hm::json::test {
namespace {

// Feeds text to Read and checks the record it fills, the result it returns and, for bad text, the
// message. FullSample supplies a record in which each member differs from its default, so a member
// that is dropped or overwritten shows up. Sample has no equality operator, so several tests use
// Write as the measure and compare the text before and after a read. A change in the writer can
// therefore make tests fail here too.
Sample FullSample() {
    Sample s;
    s.Flag = true;
    s.Count = 42;
    s.Ratio = 30.657f;
    s.Tint = Colour::Blue;
    s.Name = "tab\there \"quoted\" \xE2\x82\xAC";
    s.Items = {{1, "one"}, {-7, "minus"}};
    s.Link = std::make_shared<Inner>(Inner{3, "three"});
    // The seventh argument counts units of 100 nanoseconds and the last one minutes from UTC:
    // 2'500'000 is a quarter of a second and -480 is -08:00.
    s.When = DateTime::FromParts(2026, 12, 23, 4, 44, 17, 2'500'000, -480);
    s.Big = std::numeric_limits<std::int64_t>::min();
    s.Precise = 0.1 + 0.2;
    // Zero in an optional is a value, not an absence, so it must come back as 0 and not as null.
    s.Maybe = 0;
    s.Values = {-0.0f, 1e20f, 0.1f};
    s.Nested = {5, "five"};
    return s;
}

TEST(JsonRead, RoundTripKeepsEveryMember) {
    const Sample original = FullSample();
    const std::string text = Write(original);
    Sample back;
    const ReadResult result = Read(text, back);
    ASSERT_TRUE(result.IsOk()) << result.Error;
    // Equal text covers all described members at once; the checks below add what a fault shared by
    // writer and reader could hide.
    EXPECT_EQ(Write(back), text);
    EXPECT_EQ(back.Name, original.Name);
    EXPECT_EQ(back.When, original.When);
    // -0.0f compares equal to 0.0f, so the sign bit has to be asked for directly.
    EXPECT_TRUE(std::signbit(back.Values[0]));
    ASSERT_TRUE(back.Link);
    EXPECT_EQ(back.Link->B, "three");
}

TEST(JsonRead, ListOfRecordsRoundTrips) {
    const std::vector<Inner> list = {{1, "a"}, {2, "b"}};
    // Starts with an old element to show that reading replaces the list instead of appending to
    // it.
    std::vector<Inner> back = {{9, "old"}};
    ASSERT_TRUE(Read(Write(list), back).IsOk());
    EXPECT_EQ(Write(back), Write(list));
    ASSERT_TRUE(Read("[]", back).IsOk());
    EXPECT_TRUE(back.empty());
}

TEST(JsonRead, UnknownMembersAreIgnoredAndMissingOnesKeepTheirValues) {
    Sample sample;
    sample.Count = 11;
    sample.Name = "kept";
    const ReadResult result =
        Read(R"({"Extra":{"deep":[1,{"x":null}]},"Flag":true,"Other":"x","Nested":{"A":2,"Z":[]}})",
             sample);
    ASSERT_TRUE(result.IsOk()) << result.Error;
    EXPECT_TRUE(sample.Flag);
    EXPECT_EQ(sample.Count, 11);
    EXPECT_EQ(sample.Name, "kept");
    // Nested.B is absent from the text too, so the same rule holds one level down.
    EXPECT_EQ(sample.Nested.A, 2);
    EXPECT_EQ(Write(sample).find("Extra"), std::string::npos);
}

TEST(JsonRead, NullsEmptyReferencesAndOptionals) {
    Sample sample = FullSample();
    // FullSample filled all three members, so each null has to clear a value that is really there.
    ASSERT_TRUE(Read(R"({"Link":null,"When":null,"Maybe":null})", sample).IsOk());
    EXPECT_FALSE(sample.Link);
    EXPECT_FALSE(sample.When.has_value());
    EXPECT_FALSE(sample.Maybe.has_value());
}

TEST(JsonRead, NumbersAreLenientAcrossIntegerAndFraction) {
    Sample sample;
    const ReadResult result =
        Read(R"({"Count":7.0,"Ratio":3,"Precise":-12,"Big":9007199254740993,"Tint":1.0,)"
             R"("Values":[1,2.5,"NaN","-Infinity",-1e-3]})",
             sample);
    ASSERT_TRUE(result.IsOk()) << result.Error;
    EXPECT_EQ(sample.Count, 7);
    EXPECT_EQ(sample.Ratio, 3.0f);
    EXPECT_EQ(sample.Precise, -12.0);
    // This is 2^53 + 1, which a double cannot hold: a reader that went through double would give
    // 9007199254740992.
    EXPECT_EQ(sample.Big, 9007199254740993);
    EXPECT_EQ(sample.Tint, Colour::Green);
    ASSERT_EQ(sample.Values.size(), 5u);
    EXPECT_TRUE(std::isnan(sample.Values[2]));
    EXPECT_EQ(sample.Values[3], -std::numeric_limits<float>::infinity());
    EXPECT_EQ(sample.Values[4], -0.001f);
    // The largest float's text reads back although, as a double, it lies just above FLT_MAX.
    float largest = 0.0f;
    ASSERT_TRUE(Read("3.4028235E+38", largest).IsOk());
    EXPECT_EQ(largest, std::numeric_limits<float>::max());
}

TEST(JsonRead, DateTimesWithAndWithoutFractionAndOffsets) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // A fraction may have fewer than seven digits and is scaled up: .25 becomes 2'500'000 units
    // and .1234567 becomes 1'234'567. The offset turns into signed minutes, so -05:30 is -330, and
    // Z means the same as +00:00.
    const Case cases[] = {
        {R"("2026-12-23T04:44:17.25+03:00")",
         DateTime::FromParts(2026, 12, 23, 4, 44, 17, 2'500'000, 180)},
        {R"("2025-01-02T03:04:05+00:00")", DateTime::FromParts(2025, 1, 2, 3, 4, 5)},
        {R"("2025-01-02T03:04:05Z")", DateTime::FromParts(2025, 1, 2, 3, 4, 5)},
        {R"("1999-07-31T23:59:59.1234567-05:30")",
         DateTime::FromParts(1999, 7, 31, 23, 59, 59, 1'234'567, -330)},
    };
    for (const Case& c : cases) {
        std::optional<DateTime> value;
        ASSERT_TRUE(Read(c.text, value).IsOk()) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
}

// The error is a fragment looked for anywhere in the message, so a case may give just the part
// that matters.
struct BadCase {
    const char* text;
    const char* error;
};

TEST(JsonRead, DamagedTextGivesAMessageAndLeavesTheRecordAsItWas) {
    // Some cases fail late on purpose. In Items[1].A the first element is already good when the
    // second fails, so a reader that filled the record as it went would leave it half changed. The
    // Tint value is 2^32, whose low 32 bits are zero: narrowed before the range check, it would
    // pass as Red.
    const BadCase cases[] = {
        {"", "malformed JSON at line 1, column 1"},
        {R"({"Flag":tru)", "malformed JSON"},
        {R"({"Name":"open)", "malformed JSON"},
        {R"({"Flag":true)", "malformed JSON"},
        {R"({"Flag":true} trailing)", "malformed JSON"},
        {"{\"Name\":\"\xFF\"}", "malformed JSON"},
        {"[1,2]", "top level: expected an object, found an array"},
        {"null", "top level: expected an object, found null"},
        {R"({"Flag":1})", "Flag: expected a boolean, found an integer"},
        {R"({"Flag":null})", "Flag: expected a boolean, found null"},
        {R"({"Count":2.5})", "Count: expected an integer, found a number with a fraction"},
        {R"({"Count":"3"})", "Count: expected an integer, found a string"},
        {R"({"Count":3000000000})",
         "Count: 3000000000 is outside the member's range -2147483648..2147483647"},
        {R"({"Ratio":1e300})", "Ratio: 1.0E+300 is outside the range of a 32-bit float"},
        {R"({"Ratio":true})", "Ratio: expected a number, found a boolean"},
        {R"({"Tint":4294967296})", "Tint: 4294967296 is outside the member's range"},
        {R"({"Name":5})", "Name: expected a string, found an integer"},
        {R"({"Items":{}})", "Items: expected an array, found an object"},
        {R"({"Items":[{"A":1},{"A":"x"}]})", "Items[1].A: expected an integer, found a string"},
        {R"({"Values":[1.0,[]]})", "Values[1]: expected a number, found an array"},
        {R"({"Link":[]})", "Link: expected an object, found an array"},
        {R"({"Nested":{"B":false}})", "Nested.B: expected a string, found a boolean"},
        {R"({"When":"yesterday"})", "When: \"yesterday\" is not an ISO 8601 date-time"},
        {R"({"When":"2026-13-01T00:00:00+00:00"})", "is not an ISO 8601 date-time"},
        {R"({"When":20260101})", "When: expected an ISO 8601 date-time string, found an integer"},
    };
    for (const BadCase& c : cases) {
        // A new full record for each case keeps one failure from affecting the next comparison.
        Sample sample = FullSample();
        const std::string before = Write(sample);
        const ReadResult result = Read(c.text, sample);
        EXPECT_FALSE(result.IsOk()) << c.text;
        EXPECT_NE(result.Error.find(c.error), std::string::npos)
            << c.text << " gave: " << result.Error;
        EXPECT_EQ(Write(sample), before) << c.text;
        // Messages must stay printable ASCII even when the text held a byte such as 0xFF. The test
        // works whether char is signed or not: such a byte is either negative and below 0x20, or
        // above 0x7E.
        for (const char byte : result.Error)
            EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << "unprintable message for " << c.text;
    }
}

TEST(JsonRead, NestingBeyondTheLimitIsRefused) {
    // Deep enough that a reader which recursed once per bracket without a limit would be likely to
    // run out of stack.
    const int depth = 100000;
    std::string deep(depth, '[');
    deep += std::string(depth, ']');
    std::vector<Inner> list;
    const ReadResult result = Read(deep, list);
    EXPECT_NE(result.Error.find("nested deeper than 64 levels"), std::string::npos) << result.Error;

    // Sixty arrays inside one object make 61 levels, below the limit of 64, and they sit in an
    // unknown member, so skipped values may nest as well.
    std::string shallow = R"({"Extra":)" + std::string(60, '[') + std::string(60, ']') + "}";
    Sample sample;
    EXPECT_TRUE(Read(shallow, sample).IsOk());
}

} // namespace
} // namespace hm::json::test
