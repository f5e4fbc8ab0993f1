// ModelVertex: one corner of a model box, an item, a crack or a particle, as the model shader
// reads it. Positions are relative to the camera, so the floating origin keeps its precision.
#pragma once

#include <cstdint>

#include "platform/math/math.h"

namespace hm {

// Where a vertex takes its texel from; the shader samples both textures and picks by this.
enum class ModelSource : std::uint8_t {
    Flat = 0,  // the vertex colour alone
    Skin = 1,  // a skin in the shared picture (ModelLooks::SkinUv)
    Faces = 2, // the voxel face array (u, v in tiles, layer)
    Atlas = 3, // an icon in the shared picture
};

struct ModelVertex {
    Vec3 Position;
    Vec4 UvLayerSource; // u, v, layer, source
    std::uint8_t ColorRgba[4];
    std::uint8_t FlashRgba[4]; // rgb the colour is pulled towards, a how far (a hit blink)
    Vec3 Light;                // sunlight 0..1 (scaled by daylight), torch light 0..1, face shade
};

static_assert(sizeof(ModelVertex) == 48, "the attribute offsets in model_renderer.cpp");

} // namespace hm
