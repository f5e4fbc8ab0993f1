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

    // Whether this frame has something to draw over the finished world (after the water, on a
    // cleared depth buffer, same state as above); the frame clears depth only when one does.
    virtual bool HasOverlay() const { return false; }
    virtual void DrawOverlayPass(const WorldView& /*view*/) {}
};

} // namespace hm
