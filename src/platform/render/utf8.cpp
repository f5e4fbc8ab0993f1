// UTF-8 decoding.
#include "platform/render/utf8.h"

namespace hm {

// Decodes by reading the sequence length from the lead byte, checking that enough bytes remain
// before touching them, and testing the finished value against the smallest one that length may
// encode; the index must be inside the text on entry.
char32_t NextCodePoint(std::string_view text, std::size_t& index) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++index;
        return REPLACEMENT_CHARACTER;
    }
    if (index + static_cast<std::size_t>(length) > text.size()) {
        ++index;
        return REPLACEMENT_CHARACTER;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(index + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++index;
            return REPLACEMENT_CHARACTER;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++index;
        return REPLACEMENT_CHARACTER;
    }
    index += static_cast<std::size_t>(length);
    return code;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // One code point uses at least one byte, so the byte count is always enough room.
    out.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size())
        out += NextCodePoint(text, index);
    return out;
}

} // namespace hm
