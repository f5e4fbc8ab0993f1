// Validation of resource paths.
#include "platform/res/resource_path.h"

namespace hm {

namespace {

// Judges a resource path as plain text, without touching the disk, and answers with the first
// broken rule as a message. Checks on the start of the path and on its bytes come first, then a
// walk over the parts between slashes.
bool IsDriveLetterPrefix(std::string_view path) {
    if (path.size() < 2 || path[1] != ':')
        return false;
    const char c = path[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::string ResourcePathProblem(std::string_view path, bool allowEmpty) {
    if (path.empty())
        return allowEmpty ? std::string() : std::string("the path is empty");
    if (path.front() == '/')
        return "the path is absolute";
    // "C:x" is drive-relative on some systems and would leave the roots there.
    if (IsDriveLetterPrefix(path))
        return "the path starts with a drive name";
    for (const char c : path) {
        if (c == '\\')
            return "the path contains a backslash";
        // The cast matters where char is signed: a UTF-8 byte from 0x80 up would be negative there
        // and count as a control character.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "the path contains a control character";
    }
    std::string_view rest = path;
    // Only one slash is dropped: "Skins/" becomes "Skins", while "Skins//" becomes "Skins/" and
    // fails on its empty last part.
    if (rest.back() == '/')
        rest.remove_suffix(1);
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty())
            return "the path has an empty component";
        if (part == "..")
            return "the path has a \"..\" component";
        if (part == ".")
            return "the path has a \".\" component";
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    return {};
}

} // namespace hm
