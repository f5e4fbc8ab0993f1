// Placeholder filling: order, repeats, escapes and the faults that must stay visible.
#include <string>

#include <gtest/gtest.h>

#include "platform/loc/text_format.h"

namespace hm {
namespace {

TEST(TextFormatTest, FillsPlaceholders) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // The first row pair to study is the doubled brace: "{{0}} is {0}" reads "{{" as a literal
    // brace, so its 0 is plain text and only the last 0 is filled.
    const Case cases[] = {
        {"Hollowmere 3D {0}", "Hollowmere 3D 0.1.0"},
        {"{1} / {0}", "ten / 0.1.0"},
        {"{0}{0}", "0.1.00.1.0"},
        {"{{0}} is {0}", "{0} is 0.1.0"},
        {"}} {{", "} {"},
        {"{2} stays", "{2} stays"},
        {"{x} {} { {0", "{x} {} { {0"},
        {"{99999999999999999999}", "{99999999999999999999}"},
        {"{", "{"},
        {"", ""},
    };
    // The same two arguments serve each row, so 0 and 1 are the valid indices and {2} is out of
    // range.
    for (const Case& c : cases)
        EXPECT_EQ(FormatText(c.pattern, "0.1.0", std::string("ten")), c.expected) << c.pattern;
}

TEST(TextFormatTest, IntegersAreWrittenInFull) {
    EXPECT_EQ(FormatText("{0} {1}/{2}", "Worlds", 3, 10u), "Worlds 3/10");
    // Spelled as a subtraction because 2147483648 does not fit a 32-bit int.
    EXPECT_EQ(FormatText("{0}", -2147483647 - 1), "-2147483648");
}

} // namespace
} // namespace hm
