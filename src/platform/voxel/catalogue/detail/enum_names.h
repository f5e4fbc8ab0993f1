// Name tables for the enumerations that data files spell out ("Group": "PickAxe").
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/name_table.h"

namespace hm::detail {

// Turns enumeration names from data files into values through name tables. Each ParseEnumName
// overload returns the value it finds; on a miss it joins the table's names with commas and throws
// from here, so a misspelt name never becomes a default value.
[[noreturn]] inline void ThrowUnknownEnumName(std::string_view field, std::string_view text,
                                              const std::string& expected) {
    throw std::runtime_error(std::string(field) + ": unknown value \"" + std::string(text) +
                             "\" (expected one of " + expected + ")");
}

// The comparison is exact and case-sensitive: "pickaxe" does not match "PickAxe". N is deduced
// from the array, so a table can grow without a change here.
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
    // As this call is [[noreturn]], the function needs no return after it.
    ThrowUnknownEnumName(field, text, expected);
}

// For the enumerations whose one table of names lives beside them (GameMode).
template <class E, std::size_t N>
E ParseEnumName(std::string_view field, std::string_view text, const NameTable<E, N>& names) {
    E value{};
    if (ValueIn(names, text, value))
        return value;
    std::string expected;
    for (const ValueName<E>& entry : names) {
        if (!expected.empty())
            expected += ", ";
        expected += entry.Name;
    }
    ThrowUnknownEnumName(field, text, expected);
}

} // namespace hm::detail
