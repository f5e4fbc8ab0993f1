// Screenshots: the picture in the window's back buffer, top row first, and its PNG file.
#pragma once

#include <filesystem>
#include <string>

#include "platform/math/math.h"
#include "platform/render/bitmap.h"

namespace hm {

// Reads the bound framebuffer (call after drawing, before presenting).
Bitmap ReadFramebuffer(glm::ivec2 size);
// False and a line naming the file when it cannot be written.
bool SaveScreenshot(glm::ivec2 size, const std::filesystem::path& path, std::string& error);

} // namespace hm
