// Escaping of outside text before it is printed on a terminal.
#include "platform/engine/terminal_text.h"

namespace hm {

std::string EscapeForTerminal(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            // 0x7F and the C0 controls start or end escape sequences; bytes of UTF-8 are >= 0x80.
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\x";
                out += HEX[byte >> 4];
                out += HEX[byte & 0xF];
            } else {
                out += c;
            }
        }
    }
    return out;
}

} // namespace hm
