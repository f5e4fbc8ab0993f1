// UTF-8 decoding: valid sequences of every length, and bad bytes that must not swallow text.
#include <gtest/gtest.h>

#include "platform/render/utf8.h"

namespace hm {
namespace {

// A table of byte strings is decoded and compared with the expected code points, mostly to pin
// down how decoding recovers after bad input.
TEST(Utf8Test, DecodesValidAndReplacesMalformedSequences) {
    constexpr char32_t R = REPLACEMENT_CHARACTER;
    // Each malformed byte gives its own replacement, and decoding resumes at the next byte: ED A0
    // 80 'z' becomes three replacements and 'z'. Some literals are split because a hex escape
    // would otherwise take the following letter as another digit.
    const struct {
        const char* Name;
        std::string Bytes;
        std::u32string Expected;
    } cases[] = {
        {"ascii", "Ok!", U"Ok!"},
        {"two bytes", "\xC3\xA9\xD0\x96", U"\u00E9\u0416"}, // é Ж
        {"three bytes", "\xE2\x82\xAC", U"\u20AC"},         // €
        {"four bytes", "\xF0\x9F\x99\x82", U"\U0001F642"},
        {"overlong slash",
         "a\xC0\xAF"
         "b",
         {U'a', R, R, U'b'}},
        {"truncated at the end", "a\xE2\x82", {U'a', R, R}},
        {"surrogate", "\xED\xA0\x80z", {R, R, R, U'z'}},
        {"stray continuation", "\x80x", {R, U'x'}},
        {"invalid lead", "\xFFy", {R, U'y'}},
        {"beyond unicode", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"lead then ascii",
         "\xC3"
         "A",
         {R, U'A'}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeUtf8(c.Bytes), c.Expected) << c.Name;
}

} // namespace
} // namespace hm
