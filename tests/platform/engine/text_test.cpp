// The one case-insensitive comparison: ASCII letters fold into each other and no other byte
// does, so names, language codes and schemes compare the same under every locale.
#include <string_view>

#include <gtest/gtest.h>

#include "platform/engine/text.h"

namespace hm {
namespace {

TEST(EqualsIgnoringCase, FoldsAsciiLettersOnly) {
    const struct {
        std::string_view A;
        std::string_view B;
        bool Equal;
    } CASES[] = {
        {"", "", true},
        {"https", "HTTPS", true},
        {"pt-BR", "PT-br", true},
        {"TrUe", "tRuE", true},
        {"http", "https", false}, // a prefix is not the word
        {"https", "http", false},
        {"a-b", "a_b", false},
        // '@' and '`' sit one step before 'A' and 'a', '[' and '{' one after 'Z' and 'z'.
        {"@", "`", false},
        {"[", "{", false},
        // Latin-1 and UTF-8 letters are bytes to compare, never folded by a locale's table.
        {"\xC0", "\xE0", false},
        {"\xC3\x84", "\xC3\xA4", false},
        {"\xC3\xA4", "\xC3\xA4", true},
    };
    for (const auto& c : CASES) {
        EXPECT_EQ(EqualsIgnoringCase(c.A, c.B), c.Equal) << "'" << c.A << "' vs '" << c.B << "'";
        EXPECT_EQ(EqualsIgnoringCase(c.B, c.A), c.Equal) << "'" << c.B << "' vs '" << c.A << "'";
    }
}

} // namespace
} // namespace hm
