// NameTable: an enumeration's values beside the names that flags, records, keys and messages
// spell them with, so writing a value and reading it back go through one list.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace hm {

template <class E>
struct ValueName {
    E Value;
    std::string_view Name;
};

template <class E, std::size_t N>
using NameTable = std::array<ValueName<E>, N>;

// Empty for a value the table lacks, as an integer read from a damaged record may be.
template <class E, std::size_t N>
constexpr std::string_view NameIn(const NameTable<E, N>& table, E value) {
    for (const ValueName<E>& entry : table) {
        if (entry.Value == value)
            return entry.Name;
    }
    return {};
}

// Names match exactly, case included: saved keys and data files hold them as written.
// `out` is left as it was when the name is unknown.
template <class E, std::size_t N>
constexpr bool ValueIn(const NameTable<E, N>& table, std::string_view name, E& out) {
    for (const ValueName<E>& entry : table) {
        if (entry.Name == name) {
            out = entry.Value;
            return true;
        }
    }
    return false;
}

// "A, B or C" in table order, for the message that refuses a name.
template <class E, std::size_t N>
std::string NameChoices(const NameTable<E, N>& table) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0)
            text += i + 1 == N ? " or " : ", ";
        text += table[i].Name;
    }
    return text;
}

} // namespace hm
