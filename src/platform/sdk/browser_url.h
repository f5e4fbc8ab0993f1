// Which addresses the game may hand to the system browser: absolute http and https URLs made
// only of characters a URL may hold, with a well-formed host.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hm {

constexpr std::size_t MAX_BROWSER_URL_LENGTH = 8192;

struct BrowserUrlCheck {
    bool IsAccepted = false;
    // Why the address is refused, in words for a log line; empty when accepted.
    std::string Reason;
};

// Strict on purpose: the address reaches another program, so anything that is not plainly an
// http(s) URL is refused rather than repaired. The scheme's case does not matter; user names
// in the address are refused (they disguise the real host); non-ASCII text must come
// percent-encoded.
BrowserUrlCheck CheckBrowserUrl(std::string_view url);

} // namespace hm
