// Percent-style encoding of world names into file names and back.
#include "platform/voxel/world_file/world_file_names.h"

namespace hm {

namespace {

// Turns world names into file names and back by escaping single bytes. WorldFileStem does the
// escaping and the length check, WorldFileName adds the extension, and WorldNameOfFile undoes
// both. The way back ends by encoding the decoded name again and comparing, so a change to the
// escaping rules also changes which existing files are recognised.
constexpr char HEX[] = "0123456789ABCDEF";

bool IsUnsafeAnywhere(unsigned char c) {
    if (c < 0x20 || c == 0x7F)
        return true;
    switch (c) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
    case '%':
        return true;
    default:
        return false;
    }
}

// Lower-case digits give -1, because the encoder writes upper case: "%2F" decodes and "%2f" is
// refused.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> WorldFileStem(std::string_view worldName) {
    if (worldName.empty())
        return std::nullopt;
    std::string stem;
    stem.reserve(worldName.size() + 8);
    for (std::size_t i = 0; i < worldName.size(); ++i) {
        // As unsigned, UTF-8 bytes from 0x80 up do not compare below 0x20 as negative values
        // would, and c >> 4 stays within 0..15 as an index into HEX.
        const auto c = static_cast<unsigned char>(worldName[i]);
        const bool isLast = i + 1 == worldName.size();
        // The name "." is first and last at once and becomes "%2E" once; a leading space stays, a
        // trailing one becomes "%20".
        if (IsUnsafeAnywhere(c) || (i == 0 && c == '.') || (isLast && (c == '.' || c == ' '))) {
            stem += '%';
            stem += HEX[c >> 4];
            stem += HEX[c & 0x0F];
        } else {
            stem += static_cast<char>(c);
        }
    }
    // The limit applies after escaping: with the 6-byte extension a stem may have 194 bytes, so 65
    // question marks (195 bytes) are refused.
    if (stem.size() + WORLD_FILE_EXTENSION.size() > WORLD_FILE_NAME_LIMIT)
        return std::nullopt;
    return stem;
}

std::optional<std::string> WorldFileName(std::string_view worldName) {
    std::optional<std::string> stem = WorldFileStem(worldName);
    if (stem)
        *stem += WORLD_FILE_EXTENSION;
    return stem;
}

std::optional<std::string> WorldNameOfFile(std::string_view fileName) {
    // With <= a file called just ".bytes" is refused too, as its world name would be empty.
    if (fileName.size() <= WORLD_FILE_EXTENSION.size() ||
        fileName.substr(fileName.size() - WORLD_FILE_EXTENSION.size()) != WORLD_FILE_EXTENSION)
        return std::nullopt;
    const std::string_view stem = fileName.substr(0, fileName.size() - WORLD_FILE_EXTENSION.size());
    std::string name;
    name.reserve(stem.size());
    for (std::size_t i = 0; i < stem.size(); ++i) {
        if (stem[i] != '%') {
            name += stem[i];
            continue;
        }
        // Two characters must follow the percent sign: in "A%2" i is 1 and 1 + 2 reaches the size
        // 3, so it is refused.
        if (i + 2 >= stem.size())
            return std::nullopt;
        const int high = HexValue(stem[i + 1]);
        const int low = HexValue(stem[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        name += static_cast<char>((high << 4) | low);
        i += 2;
    }
    // "%41" decodes to "A", but "A" encodes as itself, so the stems differ and the file is
    // refused.
    const std::optional<std::string> canonical = WorldFileStem(name);
    if (!canonical || *canonical != stem)
        return std::nullopt;
    return name;
}

} // namespace hm
