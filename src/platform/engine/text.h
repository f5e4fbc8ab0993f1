// Text comparisons for names, codes and schemes, which are ASCII: the answer never depends on
// the process locale.
#pragma once

#include <cstddef>
#include <string_view>

namespace hm {

// Only the ASCII letters A-Z and a-z fold into each other; every other byte, UTF-8 included,
// must be the same in both.
constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    const auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace hm
