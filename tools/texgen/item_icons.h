// Item icons (32x32): blocks as small isometric cubes made from their faces, everything else
// drawn from shapes by the words in the item's name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/bitmap.h"

namespace hm::texgen {

constexpr int ICON_SIZE = 32;

// The top face and the two visible sides (the left one is the front). A height below 1 draws a
// lower block (a table, a carpet) standing on the same ground, showing the faces' bottom rows.
Bitmap CubeIcon(const Bitmap& top, const Bitmap& left, const Bitmap& right, float height = 1.0f);
// A plant, torch or picture: the face itself, enlarged.
Bitmap FlatIcon(const Bitmap& face);
// A two-voxel-high object (a door): both faces stacked, unscaled.
Bitmap TallIcon(const Bitmap& upper, const Bitmap& lower);

// Names of the drawn items every build makes ("IronPickaxe", "CookedFish", "LeatherBoots"...).
const std::vector<std::string>& StandardDrawnItems();
// Draws an item from the words in its name: a shape (pickaxe, sword, apple, helmet...) and a
// material (wooden, stone, iron, golden, diamond, leather; raw or cooked). An unknown shape
// gets a plain marked token and `isGuessed` is set.
Bitmap DrawItemIcon(std::string_view name, bool* isGuessed = nullptr);

} // namespace hm::texgen
