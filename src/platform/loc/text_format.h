// Fills "{0}"-style placeholders, so a translation can put the values where its grammar wants.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hm {

// "{n}" becomes args[n]; "{{" and "}}" are literal braces. A placeholder without a value, or
// a brace that starts no placeholder, is kept as written so the fault shows on screen.
std::string FormatTextList(std::string_view pattern, const std::vector<std::string>& args);

inline std::string TextArgument(std::string_view text) {
    return std::string(text);
}

template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string TextArgument(T value) {
    return std::to_string(value);
}

// Floats are left out on purpose: each caller decides its digits (one decimal for a craft
// timer, whole numbers for a countdown) and formats them before passing the text.
template <class... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
    return FormatTextList(pattern, {TextArgument(args)...});
}

} // namespace hm
