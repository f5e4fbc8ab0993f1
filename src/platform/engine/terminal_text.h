// Text from outside (world names, paths) made safe to print on a terminal: control bytes and
// escape sequences never reach it, and the printed text still tells the names apart.
#pragma once

#include <string>
#include <string_view>

namespace hm {

// Printable ASCII and UTF-8 stay as they are; '\\' becomes "\\\\", tab, newline and carriage
// return become "\t", "\n", "\r", and every other control byte (escape included) becomes
// "\xHH".
std::string EscapeForTerminal(std::string_view text);

} // namespace hm
