// Type classification shared by the record writer and reader.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace hm::json::detail {

// Stands in for the writer and reader when asking whether a type describes its members.
struct DescribeProbe {
    template <class M>
    void operator()(const char* /*name*/, M& /*member*/) {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& record, DescribeProbe& probe) {
    record.Describe(probe);
};

template <class T>
struct VectorOf : std::false_type {};
template <class T, class A>
struct VectorOf<std::vector<T, A>> : std::true_type {};

template <class T>
struct OptionalOf : std::false_type {};
template <class T>
struct OptionalOf<std::optional<T>> : std::true_type {};

template <class T>
struct SharedOf : std::false_type {};
template <class T>
struct SharedOf<std::shared_ptr<T>> : std::true_type {};

template <class T>
inline constexpr bool IS_VECTOR = VectorOf<T>::value;
template <class T>
inline constexpr bool IS_OPTIONAL = OptionalOf<T>::value;
template <class T>
inline constexpr bool IS_SHARED = SharedOf<T>::value;

// A number in the saved form: every integer type except bool and the character types, whose
// meaning (a letter or a number) is ambiguous.
template <class T>
inline constexpr bool IS_INTEGER =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
    !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
    !std::is_same_v<T, char32_t>;

template <class>
inline constexpr bool ALWAYS_FALSE = false;

} // namespace hm::json::detail
