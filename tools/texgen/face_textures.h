// The voxel face textures: the names every build makes and the drawing of any named face.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/bitmap.h"

namespace hm::texgen {

// Every face the game's own voxel kinds use, in the order the face array lists them.
const std::vector<std::string>& StandardFaceNames();

// "GrassTop", "grass-top" and "Grass Top" all become "grass_top".
std::string NormalizeFaceName(std::string_view name);

// Draws a 16x16 face. A name without a recipe gets a picture guessed from the words in it
// ("red_wool_block" is red wool, "copper_ore" is an ore), so a new voxel record is never drawn
// without a texture; `isGuessed` tells the caller, which reports it.
Bitmap DrawFace(std::string_view name, bool* isGuessed = nullptr);

} // namespace hm::texgen
