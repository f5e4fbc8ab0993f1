// ArmorLook: the colour a worn armour piece is drawn in, from the material its id names
// ("HelmetIron", "BootsDiamond").
#pragma once

#include <string_view>

#include "platform/math/math.h"

namespace hm {

struct ArmorLook {
    Color Main;
    Color Trim; // edges and the top and bottom faces
};

// Leather, chain, iron, gold and diamond by the words of the id (any letter case); anything
// else is drawn in plain grey, so an unknown piece still shows.
ArmorLook ArmorLookOf(std::string_view armorId);

} // namespace hm
