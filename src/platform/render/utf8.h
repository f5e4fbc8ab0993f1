// UTF-8 decoding for text drawing: every byte sequence decodes, bad bytes as U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hm {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Decodes the code point starting at `index` and moves `index` past it. A malformed, truncated,
// overlong or surrogate sequence yields REPLACEMENT_CHARACTER and advances by one byte, so the
// rest of the text still decodes.
char32_t NextCodePoint(std::string_view text, std::size_t& index);

std::u32string DecodeUtf8(std::string_view text);

} // namespace hm
