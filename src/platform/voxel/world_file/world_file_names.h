// The safe mapping between world names and world file names: a name never yields a path
// separator, "..", a hidden file or a control character, and every name maps back exactly.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hm {

constexpr std::string_view WORLD_FILE_EXTENSION = ".bytes";
// File systems commonly allow 255 bytes per name; the temporary and damaged-file suffixes
// need room after the extension.
constexpr std::size_t WORLD_FILE_NAME_LIMIT = 200;

// Bytes that would change what the path means, or that some system refuses, become "%XX"
// (upper-case hex): control characters, '/', '\', ':', '*', '?', '"', '<', '>', '|', '%', a
// leading '.', and a trailing '.' or space. Everything else, UTF-8 included, stays as it is,
// so "My World" is "My World.bytes". Empty names and names whose file name would pass
// WORLD_FILE_NAME_LIMIT have no file name.
std::optional<std::string> WorldFileStem(std::string_view worldName);
std::optional<std::string> WorldFileName(std::string_view worldName);

// The world name of a file name ("A%2FB.bytes" -> "A/B"). Files that do not end in ".bytes",
// or whose name is not exactly what WorldFileName makes of the decoded name, are not world
// files and give nothing, so two files can never claim the same world.
std::optional<std::string> WorldNameOfFile(std::string_view fileName);

} // namespace hm
