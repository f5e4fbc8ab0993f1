// Strict number parsing for command-line flags: the whole text must be the number.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace hm {

inline bool ParseFlagLong(const std::string& s, long& out) {
    if (s.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && end == s.c_str() + s.size();
}

// Finite values only: "nan" and "inf" are refused.
inline bool ParseFlagDouble(const std::string& s, double& out) {
    if (s.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

} // namespace hm
