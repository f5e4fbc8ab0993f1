// The rules a resource path must follow so that it can never name a file outside the roots.
#pragma once

#include <string>
#include <string_view>

namespace hm {

// A resource path is relative, uses forward slashes and has no empty, "." or ".." component;
// a single trailing slash is allowed ("Skins/"). Returns an empty text when the path is
// acceptable, else the reason it is not.
std::string ResourcePathProblem(std::string_view path, bool allowEmpty);

inline bool IsSafeResourcePath(std::string_view path) {
    return ResourcePathProblem(path, false).empty();
}

} // namespace hm
