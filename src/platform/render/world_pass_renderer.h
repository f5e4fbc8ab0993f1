// WorldPassRenderer: something drawn in the world between the opaque chunk faces and the water
// (models, dropped items, cracks, particles), with the depth buffer of the terrain already in.
#pragma once

#include "platform/render/world_view.h"

namespace hm {

class WorldPassRenderer {
public:
    virtual ~WorldPassRenderer() = default;

    // Depth test on with GL_LEQUAL, blending off, the face array on texture unit 0; the pass
    // leaves those as it found them.
    virtual void DrawWorldPass(const WorldView& view) = 0;
};

} // namespace hm
