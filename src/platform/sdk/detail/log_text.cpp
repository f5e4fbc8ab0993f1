// Escaping of outside text for log lines.
#include "platform/sdk/detail/log_text.h"

#include <cstdio>

namespace hm::detail {

// Copies at most maxLength input bytes, escaping them one by one, so the limit counts source bytes
// and the result can grow to four times that, plus the cut marker.
std::string TextForLog(std::string_view text, std::size_t maxLength) {
    std::string out;
    const std::size_t kept = text.size() < maxLength ? text.size() : maxLength;
    out.reserve(kept + 8);
    for (std::size_t i = 0; i < kept; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // Backslash, x, two hex digits and the terminator fill exactly five bytes; a newline
            // becomes \x0a.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    if (kept < text.size())
        out += "...";
    return out;
}

} // namespace hm::detail
