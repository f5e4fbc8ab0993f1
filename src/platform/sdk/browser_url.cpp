// The http/https address check behind the browser.
#include "platform/sdk/browser_url.h"

#include <cstddef>
#include <string>
#include <utility>

#include "platform/engine/text.h"

namespace hm {

namespace {

// Decides whether an address is an acceptable http or https URL, giving the reason for the first
// rule it breaks. CheckBrowserUrl tests length and raw bytes first, so the later steps see only
// printable ASCII, then cuts the address into scheme, authority and tail. CheckAuthority splits
// host from port and passes them to the host and port tests, and CheckTail walks whatever follows
// the authority. The functions share no state, and the address itself is never altered.
constexpr std::size_t MAX_HOST_LENGTH = 253;
constexpr std::size_t MAX_LABEL_LENGTH = 63;

BrowserUrlCheck Refuse(std::string reason) {
    return {false, std::move(reason)};
}

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Path, query and fragment: unreserved characters, sub-delimiters, ':', '@', '/', '?', and
// percent escapes. Brackets belong to an IPv6 host only.
bool IsTailCharacter(char c) {
    if (IsAlpha(c) || IsDigit(c))
        return true;
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
    case ':':
    case '@':
    case '/':
    case '?':
    case '#':
        return true;
    default:
        return false;
    }
}

// Host names as DNS writes them: dot-separated labels of letters, digits and inner hyphens,
// with one optional trailing dot. Dotted IPv4 addresses pass as labels of digits.
bool IsHostName(std::string_view host) {
    if (host.size() > MAX_HOST_LENGTH)
        return false;
    // Only one dot is dropped, so "a.." still ends in an empty label and is refused. A lone "." is
    // kept whole and fails the same way.
    if (host.size() > 1 && host.back() == '.')
        host.remove_suffix(1);
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = host.find('.', start);
        const std::string_view label = host.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // The empty test must come first, since front() and back() are undefined on an empty view.
        // It also catches "a..b" and a leading dot.
        if (label.empty() || label.size() > MAX_LABEL_LENGTH || label.front() == '-' ||
            label.back() == '-')
            return false;
        for (char c : label) {
            if (!IsAlpha(c) && !IsDigit(c) && c != '-')
                return false;
        }
        if (dot == std::string_view::npos)
            return true;
        start = dot + 1;
    }
}

// "[...]" holding hexadecimal groups, colons and an optional dotted IPv4 tail.
bool IsIpv6Literal(std::string_view host) {
    // Four characters is the length of the shortest form, "[::]". Testing the size first also
    // keeps front() and back() off an empty view.
    if (host.size() < 4 || host.front() != '[' || host.back() != ']')
        return false;
    const std::string_view inner = host.substr(1, host.size() - 2);
    if (inner.find(':') == std::string_view::npos)
        return false;
    for (char c : inner) {
        if (!IsHexDigit(c) && c != ':' && c != '.')
            return false;
    }
    return true;
}

// An empty port fails, so "host:" is refused. The five-digit cap keeps the value at 99999 or
// below, so it cannot overflow; leading zeros count as digits, so "00080" passes as 80.
bool IsPort(std::string_view port) {
    if (port.empty() || port.size() > 5)
        return false;
    long value = 0;
    for (char c : port) {
        if (!IsDigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

BrowserUrlCheck CheckAuthority(std::string_view authority) {
    // Tested before the split at ':', or "user:pw@host" would be reported as a bad port. An '@' in
    // the path is unaffected, as the authority ends before it.
    if (authority.find('@') != std::string_view::npos)
        return Refuse("the address carries a user name");
    std::string_view host = authority;
    std::string_view port;
    bool hasPort = false;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return Refuse("the host's opening '[' is never closed");
        // For "[::1]:8080" the bracket closes at index 4, so the host is "[::1]" and the port
        // "8080". Splitting at the first ':' would cut inside the address.
        host = authority.substr(0, close + 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return Refuse("the host is followed by something other than a port");
            hasPort = true;
            port = after.substr(1);
        }
        if (!IsIpv6Literal(host))
            return Refuse("the host is not a valid IPv6 address");
    } else {
        // The first colon ends the host, so any further colon lands in the port and fails its
        // digit test.
        const std::size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            hasPort = true;
        }
        if (host.empty())
            return Refuse("the address has no host");
        if (!IsHostName(host))
            return Refuse("the host is not a valid host name");
    }
    // The flag tells "host", which needs no port, from "host:", whose port is empty and refused.
    if (hasPort && !IsPort(port))
        return Refuse("the port is not a number from 1 to 65535");
    return {true, {}};
}

BrowserUrlCheck CheckTail(std::string_view tail) {
    bool hasFragment = false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = tail[i];
        if (c == '%') {
            // In "/%4" the '%' is at index 1 and 1 + 2 reaches the size of 3, so the cut-off
            // escape is refused before anything past the end is read.
            if (i + 2 >= tail.size() || !IsHexDigit(tail[i + 1]) || !IsHexDigit(tail[i + 2]))
                return Refuse("a '%' is not followed by two hexadecimal digits");
            // Skips the two digits; the loop's own increment then steps past the '%'.
            i += 2;
            continue;
        }
        if (c == '#') {
            if (hasFragment)
                return Refuse("the address has more than one '#'");
            hasFragment = true;
            continue;
        }
        if (!IsTailCharacter(c))
            return Refuse(std::string("the address contains '") + c +
                          "', which is not valid in a URL");
    }
    return {true, {}};
}

} // namespace

BrowserUrlCheck CheckBrowserUrl(std::string_view url) {
    if (url.empty())
        return Refuse("the address is empty");
    if (url.size() > MAX_BROWSER_URL_LENGTH)
        return Refuse("the address is longer than " + std::to_string(MAX_BROWSER_URL_LENGTH) +
                      " characters");
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and match the
        // control-character test instead of the one for non-ASCII.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F)
            return Refuse("the address contains a space or a control character");
        if (byte >= 0x80)
            return Refuse("the address contains a character outside ASCII that is not "
                          "percent-encoded");
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos)
        return Refuse("the address has no scheme; only http and https addresses are opened");
    const std::string_view scheme = url.substr(0, colon);
    if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https"))
        return Refuse("only http and https addresses are opened");
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//")
        return Refuse("the address has no host; it must start with http:// or https://");
    rest.remove_prefix(2);
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, authorityEnd);
    if (BrowserUrlCheck check = CheckAuthority(authority); !check.IsAccepted)
        return check;
    // With nothing after the authority there is no tail to check, and substr(npos) below would
    // throw std::out_of_range.
    if (authorityEnd == std::string_view::npos)
        return {true, {}};
    return CheckTail(rest.substr(authorityEnd));
}

} // namespace hm
