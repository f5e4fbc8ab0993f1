// BlockLook: which faces a placeable block shows, and how its icon is drawn; the defaults for
// the game's own blocks, used when no voxel record says otherwise.
#pragma once

#include <string>
#include <vector>

namespace hm::texgen {

// Slab: a cube cut to half height (tables); Carpet: a thin layer.
enum class IconShape { Cube, Flat, Tall, Slab, Carpet };

struct BlockLook {
    std::string Name; // icon name, "Grass"
    std::string Top;
    std::string Side;
    std::string Bottom;
    std::string Front; // the side shown on the icon's left; Side when empty
    IconShape Shape = IconShape::Cube;
};

const std::vector<BlockLook>& StandardBlocks();

} // namespace hm::texgen
