// File operations that never leave a half-written file or replace one that must be kept:
// durable writes through a temporary file, and moving or copying a file aside under a fresh
// name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/clock.h"

namespace hm {

// Larger files are refused rather than read into memory.
constexpr std::uintmax_t SAFE_FILE_READ_LIMIT = 512u * 1024u * 1024u;

// Creates the folder if needed, writes "{path}.tmp" beside `path`, flushes it to the disk,
// renames it over `path` and flushes the folder. Until the rename the old file is untouched;
// on failure the temporary file is removed and `error` says what failed.
bool WriteFileDurably(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                      std::string& error);

// A test seam for a sick disk: while set to an errno value (ENOSPC, EROFS, EIO), every durable
// write fails with it at the step where that error would strike (EROFS when the temporary file
// is created, the others while it is written). 0 clears it. Production code never sets it.
void SetWriteFaultForTests(int error);

enum class ReadFileStatus { Ok, Missing, Failed };
ReadFileStatus ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                             std::string& error);

// "{path}.{label}-YYYYMMDD-HHMMSS", with "-2", "-3", ... added while that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& path, std::string_view label,
                                const DateTime& when);
// Renames the file to its aside name; never replaces an existing file.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                               std::string_view label, const DateTime& when,
                                               std::string& error);
// Copies the file to its aside name, leaving the original in place.
std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& path,
                                               std::string_view label, const DateTime& when,
                                               std::string& error);

} // namespace hm
