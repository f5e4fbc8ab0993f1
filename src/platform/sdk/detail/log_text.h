// Outside text (addresses, identifiers) made safe to put inside one quoted log line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hm::detail {

// Printable ASCII is kept; quotes and backslashes are escaped and every other byte becomes
// \xNN, so a line break or a terminal control sequence can never reach the log. Text past
// `maxLength` bytes is cut and marked with "...".
std::string TextForLog(std::string_view text, std::size_t maxLength = 200);

} // namespace hm::detail
