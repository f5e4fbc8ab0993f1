// Golden texts of the saved-record writer: every member form, number text and escape.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/json/json.h"
#include "sample_records.h"

namespace hm::json::test {
namespace {

// Pins the exact text that Write produces, since saved records depend on it byte for byte. Tables
// of value and text cover the chosen edge cases, while two sweeps over many floats compare Write
// with detail::AppendFloatBySearch, the plain search that serves as reference. Several tests also
// pass the text back through Read, so writer and reader are held to the same format.
struct FloatCase {
    float value;
    const char* text;
};

TEST(JsonWrite, FloatsHaveAFractionAndTheShortestTextThatReadsBack) {
    // The cases stand on both sides of each switch to exponent form: 1e14 and 0.00001 are still
    // written out in full, 1e15 and 1e-6 are not. Whole values keep a fraction, as in 4.0, so they
    // still look like floats.
    const FloatCase cases[] = {
        {4.0f, "4.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {30.657f, "30.657"},
        {-2.5f, "-2.5"},
        {100.0f, "100.0"},
        {1.0f / 3.0f, "0.33333334"},
        {3.14159265f, "3.1415927"},
        {16777216.0f, "16777216.0"},
        // 123456789 is not a float; the nearest one prints with the fewest digits that name it.
        {123456789.0f, "123456790.0"},
        {1e14f, "100000000000000.0"},
        {0.00001f, "0.00001"},
        // Beyond the positional range: one digit, a fraction, E, sign, at least two digits.
        {1e15f, "1.0E+15"},
        {1e20f, "1.0E+20"},
        {-1.5e20f, "-1.5E+20"},
        {1e-6f, "1.0E-06"},
        {1.5e-7f, "1.5E-07"},
        {FLT_MAX, "3.4028235E+38"},
        {FLT_MIN, "1.1754944E-38"},
        {std::numeric_limits<float>::denorm_min(), "1.0E-45"},
        // Not numbers in JSON: written as strings that the reader takes back.
        {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
        {std::numeric_limits<float>::infinity(), "\"Infinity\""},
        {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(Write(c.value), c.text) << "for " << c.value;
}

// Significant digits of a number text: no sign, point, exponent, or zeros at either end.
int SignificantDigits(const std::string& text) {
    // Gathers the digits before any E, then measures from the first nonzero digit to the last. For
    // 100.0 that is 1000, which counts as one digit; for 1.1754944E-38 it is 11754944, which
    // counts as eight.
    std::string digits;
    for (const char c : text.substr(0, text.find('E'))) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    const auto first = digits.find_first_not_of('0');
    // Zero has no nonzero digit, so it counts as one digit and the caller skips its shortness
    // check.
    if (first == std::string::npos)
        return 1;
    return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

// The counter has 64 bits because a 32-bit one would wrap around and never pass the end value. The
// stride of 74565 tries about 57,600 patterns and steps over both infinities; a stride that landed
// on one would fail the check for a point or an E, since infinities are written as words.
TEST(JsonWrite, EveryFloatReadsBackToTheSameBits) {
    // A stride through the whole bit space: normals, subnormals, both signs.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFull; bits += 0x00012345ull) {
        const auto pattern = static_cast<std::uint32_t>(bits);
        float value;
        std::memcpy(&value, &pattern, sizeof value);
        // NaN is written as a word without its payload bits, so its pattern cannot be expected
        // back.
        if (std::isnan(value))
            continue;
        const std::string text = Write(value);
        float back = 0.0f;
        ASSERT_TRUE(Read(text, back).IsOk()) << text;
        std::uint32_t backBits;
        std::memcpy(&backBits, &back, sizeof back);
        // Bits are compared instead of values, so that losing the sign of -0.0 would count as a
        // failure.
        ASSERT_EQ(backBits, pattern) << text;
        ASSERT_NE(text.find_first_of(".E"), std::string::npos) << text;
        std::string searched;
        detail::AppendFloatBySearch(searched, value);
        ASSERT_EQ(text, searched);
        // Shortest: rounded to one significant digit fewer, the value names another float.
        const int digits = SignificantDigits(text);
        if (digits > 1) {
            char shorter[40];
            // The precision of %e counts digits after the point and one more stands before it, so
            // digits - 2 prints digits - 1 in total. For 0.33333334, with eight digits, this gives
            // 3.333333e-01, with seven. A text of one digit is left out above because its
            // precision would be negative, which printf treats as not given.
            std::snprintf(shorter, sizeof shorter, "%.*e", digits - 2, static_cast<double>(value));
            ASSERT_NE(std::strtof(shorter, nullptr), value) << text;
        }
    }
}

TEST(JsonWrite, ShortDecimalsMatchThePlainSearch) {
    // Values typed as short decimals take a quicker road that must give the same text.
    for (int scale : {10, 100, 1000, 10000, 100000}) {
        // Both operands are exact as floats, so the quotient is the float nearest to the decimal,
        // the same one a typed literal gives. The step of 7 shares no factor with 10, so the last
        // digit takes all ten values.
        for (int i = -30000; i <= 30000; i += 7) {
            const float value = static_cast<float>(i) / static_cast<float>(scale);
            std::string searched;
            detail::AppendFloatBySearch(searched, value);
            ASSERT_EQ(Write(value), searched);
        }
    }
}

TEST(JsonWrite, DoublesAndIntegers) {
    EXPECT_EQ(Write(0.1), "0.1");
    // The sum is not the double nearest to 0.3, and it takes 17 digits to tell the two apart.
    EXPECT_EQ(Write(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(Write(1e300), "1.0E+300");
    EXPECT_EQ(Write(-4.0), "-4.0");
    EXPECT_EQ(Write(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(Write(std::numeric_limits<std::int32_t>::max()), "2147483647");
    // The magnitude of this value does not fit in a positive int64, so negating it first would
    // overflow. The next line goes past the int64 range at the other end.
    EXPECT_EQ(Write(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(Write(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(Write(true), "true");
    EXPECT_EQ(Write(false), "false");
    // An enum is written as its underlying number, not as its name or position.
    EXPECT_EQ(Write(Colour::Blue), "7");
}

// The value is a std::string because one case contains a zero byte, which would end a plain C
// string.
struct StringCase {
    std::string value;
    const char* text;
};

TEST(JsonWrite, StringsAreEscapedAndInvalidUtf8IsReplaced) {
    // In the damaged cases each rejected byte gets its own U+FFFD: two for the overlong slash,
    // three for the surrogate, four for the code point above U+10FFFF. DEL and the slash pass
    // through unescaped.
    const StringCase cases[] = {
        {"", R"("")"},
        {"plain text", R"("plain text")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"\n\t\r\b\f", R"("\n\t\r\b\f")"},
        {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},
        {"/", R"("/")"},
        {"Zürich \xE2\x82\xAC \xF0\x9F\x8E\xAE", "\"Zürich \xE2\x82\xAC \xF0\x9F\x8E\xAE\""},
        // Bytes outside well-formed UTF-8 become U+FFFD; the rest of the text is kept.
        {"a\xFFz", "\"a\xEF\xBF\xBDz\""},
        {"end\xC3", "\"end\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                 // overlong '/'
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // a surrogate
        {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const StringCase& c : cases) {
        const std::string text = Write(c.value);
        EXPECT_EQ(text, c.text);
        std::string back;
        // Success is all that is asked for here, because replaced bytes cannot come back as they
        // were.
        EXPECT_TRUE(Read(text, back).IsOk()) << text;
    }
}

// Trailing zeros of the fraction are cut, so 2'500'000 units give .25, while a single unit needs
// all seven digits and zero drops the point as well. The offset is always written as hours and
// minutes: -330 becomes -05:30.
TEST(JsonWrite, DateTimesAreIso8601WithFractionAndOffset) {
    const DateTime withFraction = DateTime::FromParts(2026, 12, 23, 4, 44, 17, 2'500'000, 180);
    const DateTime whole = DateTime::FromParts(2025, 1, 2, 3, 4, 5, 0, 0);
    const DateTime west = DateTime::FromParts(1999, 7, 31, 23, 59, 59, 1, -330);
    EXPECT_EQ(Write(withFraction), R"("2026-12-23T04:44:17.25+03:00")");
    EXPECT_EQ(Write(whole), R"("2025-01-02T03:04:05+00:00")");
    EXPECT_EQ(Write(west), R"("1999-07-31T23:59:59.0000001-05:30")");
    EXPECT_EQ(Write(std::optional<DateTime>()), "null");
    EXPECT_EQ(Write(std::optional<DateTime>(whole)), R"("2025-01-02T03:04:05+00:00")");
}

TEST(JsonWrite, RecordMembersInDeclarationOrderWithoutWhitespace) {
    Sample sample;
    sample.Flag = true;
    sample.Count = -3;
    sample.Ratio = 0.5f;
    sample.Tint = Colour::Green;
    sample.Name = "Steve";
    sample.Items = {{1, "one"}, {2, ""}};
    sample.When = DateTime::FromParts(2026, 3, 1, 12, 0, 0, 1'230'000, 60);
    sample.Big = 9007199254740993;
    sample.Precise = 2.0;
    sample.Maybe = 5;
    sample.Values = {1.0f, 0.25f};
    sample.Nested = {9, "n"};
    // Describe is not a const member function, so writing through a const reference shows that
    // Write still accepts a constant record.
    const Sample& constant = sample;
    EXPECT_EQ(Write(constant),
              R"({"Flag":true,"Count":-3,"Ratio":0.5,"Tint":1,"Name":"Steve",)"
              R"("Items":[{"A":1,"B":"one"},{"A":2,"B":""}],"Link":null,)"
              R"("When":"2026-03-01T12:00:00.123+01:00","Big":9007199254740993,)"
              R"("Precise":2.0,"Maybe":5,"Values":[1.0,0.25],"Nested":{"A":9,"B":"n"}})");

    // Turns each member that can be empty to its other state: Link gains an object, the optionals
    // become null and the lists become []. None of them is left out of the text.
    sample.Link = std::make_shared<Inner>(Inner{4, "link"});
    sample.When.reset();
    sample.Maybe.reset();
    sample.Items.clear();
    sample.Values.clear();
    EXPECT_EQ(Write(sample),
              R"({"Flag":true,"Count":-3,"Ratio":0.5,"Tint":1,"Name":"Steve","Items":[],)"
              R"("Link":{"A":4,"B":"link"},"When":null,"Big":9007199254740993,"Precise":2.0,)"
              R"("Maybe":null,"Values":[],"Nested":{"A":9,"B":"n"}})");
}

TEST(JsonWrite, ListOfRecordsAtTopLevel) {
    EXPECT_EQ(Write(std::vector<Inner>{}), "[]");
    EXPECT_EQ(Write(std::vector<Inner>{{1, "a"}, {2, "b"}}),
              R"([{"A":1,"B":"a"},{"A":2,"B":"b"}])");
    // Members that hold their defaults are written too.
    EXPECT_EQ(Write(Inner{}), R"({"A":0,"B":""})");
}

} // namespace
} // namespace hm::json::test
