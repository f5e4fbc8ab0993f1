// Packs the icons and interface sprites into one atlas picture.
#pragma once

#include <vector>

#include "platform/render/asset_manifest.h"
#include "platform/render/bitmap.h"
#include "ui_sprites.h"

namespace hm::texgen {

struct Atlas {
    Bitmap Pixels;
    std::vector<SpriteRecord> Records; // in the order of the input sprites
};

// Shelf packing, tallest first, ties by name, so the same sprites always land in the same
// places. Each sprite gets a one-pixel rim that repeats its edge pixels, so filtering near an
// edge never picks up a neighbour. The height is the next power of two that fits.
Atlas PackAtlas(const std::vector<Sprite>& sprites, int width);

} // namespace hm::texgen
