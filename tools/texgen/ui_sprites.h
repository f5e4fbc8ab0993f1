// The interface sprites: buttons, frames, slots, joystick, bars, HUD and menu symbols.
#pragma once

#include <string>
#include <vector>

#include "platform/render/bitmap.h"

namespace hm::texgen {

struct Sprite {
    std::string Name; // resource-style name, "Textures/UI/Button"
    Bitmap Pixels;
    // Nine-slice margins in pixels; all 0 for a sprite that only stretches.
    int BorderLeft = 0;
    int BorderBottom = 0;
    int BorderRight = 0;
    int BorderTop = 0;
};

std::vector<Sprite> MakeUiSprites();

} // namespace hm::texgen
