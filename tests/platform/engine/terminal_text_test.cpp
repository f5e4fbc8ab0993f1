// Outside text printed on the terminal: control bytes and escape sequences are shown, never sent.
#include <gtest/gtest.h>

#include "platform/engine/terminal_text.h"

namespace hm {
namespace {

TEST(TerminalText, ControlBytesAreShownAsEscapes) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"My World", "My World"},
        {"Wörld ☃", "Wörld ☃"},
        {"two\nlines", "two\\nlines"},
        {"tab\there\r", "tab\\there\\r"},
        {"\x1b[2Jcleared", "\\x1B[2Jcleared"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7F"},
        // A backslash is doubled, so "\\n" typed by the player is not read as a newline.
        {"back\\nslash", "back\\\\nslash"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeForTerminal(c.in), c.out) << c.out;
}

} // namespace
} // namespace hm
