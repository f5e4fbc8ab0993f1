// Name tables for the enumerations that data files spell out ("Group": "PickAxe").
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace hm::detail {

template <class E, std::size_t N>
E ParseEnumName(std::string_view field, std::string_view text,
                const std::pair<std::string_view, E> (&names)[N]) {
    for (const auto& [name, value] : names) {
        if (name == text)
            return value;
    }
    std::string expected;
    for (const auto& entry : names) {
        if (!expected.empty())
            expected += ", ";
        expected += entry.first;
    }
    throw std::runtime_error(std::string(field) + ": unknown value \"" + std::string(text) +
                             "\" (expected one of " + expected + ")");
}

} // namespace hm::detail
