// PNG encoding and decoding of an Bitmap (the generated assets' file format).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/bitmap.h"

namespace hm {

// Writes through a temporary file and a rename, so a half-written PNG never replaces a good one.
// On failure returns false and sets `error` to what went wrong with which file.
bool WritePng(const Bitmap& image, const std::filesystem::path& path, std::string& error);
std::vector<std::uint8_t> EncodePng(const Bitmap& image);

// Any PNG colour type is converted to RGBA8. Bad bytes give nullopt and a reason.
std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes, std::string& error);
std::optional<Bitmap> ReadPng(const std::filesystem::path& path, std::string& error);

} // namespace hm
