// Player skins: the box-model picture layout and a few characters drawn in it.
#pragma once

#include <string>
#include <vector>

#include "platform/render/asset_manifest.h"
#include "platform/render/bitmap.h"

namespace hm::texgen {

constexpr int SKIN_SIZE = 64;

// Each box of the model (head, body, two arms, two legs, and a slightly larger head cover) has
// its six faces side by side on one row: front, right, back, left, top, bottom.
std::vector<SkinFaceRecord> SkinLayout();

struct Skin {
    std::string Name;
    Bitmap Pixels;
};

std::vector<Skin> MakeSkins();

} // namespace hm::texgen
