// Text of the saved form's scalars: booleans, integers, escaped strings and date-times.
#include "platform/json/detail/writer.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace hm::json::detail {

namespace {

template <class Int>
void AppendInteger(std::string& out, Int value) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

// Length of the well-formed UTF-8 sequence starting at `p` (the ranges a strict JSON parser
// accepts: no overlong forms, no surrogates, nothing past U+10FFFF), or 0.
std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t left) {
    const unsigned char lead = p[0];
    auto isIn = [&](std::size_t i, unsigned char low, unsigned char high) {
        return i < left && p[i] >= low && p[i] <= high;
    };
    if (lead >= 0xC2 && lead <= 0xDF)
        return isIn(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return isIn(1, low, high) && isIn(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return isIn(1, low, high) && isIn(2, 0x80, 0xBF) && isIn(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

void AppendEscaped(std::string& out, unsigned char c) {
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        break;
    }
    static constexpr char HEX[] = "0123456789abcdef";
    out += "\\u00";
    out += HEX[c >> 4];
    out += HEX[c & 0x0F];
}

} // namespace

void AppendBool(std::string& out, bool value) {
    out += value ? "true" : "false";
}

void AppendInt64(std::string& out, std::int64_t value) {
    AppendInteger(out, value);
}

void AppendUint64(std::string& out, std::uint64_t value) {
    AppendInteger(out, value);
}

void AppendString(std::string& out, std::string_view value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(value.data());
    const std::size_t size = value.size();
    out += '"';
    std::size_t i = 0;
    while (i < size) {
        // Copy the longest run that needs no attention in one go.
        std::size_t run = i;
        while (run < size && bytes[run] >= 0x20 && bytes[run] < 0x80 && bytes[run] != '"' &&
               bytes[run] != '\\')
            ++run;
        out.append(value.data() + i, run - i);
        i = run;
        if (i == size)
            break;
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            AppendEscaped(out, c);
            ++i;
        } else if (const std::size_t length = Utf8SequenceLength(bytes + i, size - i)) {
            out.append(value.data() + i, length);
            i += length;
        } else {
            // A byte outside any well-formed sequence would make the whole record unreadable;
            // it becomes U+FFFD so everything else in the record survives.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out += '"';
}

void AppendDateTime(std::string& out, const DateTime& value) {
    AppendString(out, value.ToIso8601());
}

} // namespace hm::json::detail
