// ChunkMeshRenderer: the seam between the frame and whoever draws the voxel world's chunk
// meshes. The frame renderer clears, draws the sky, then calls the two passes in order.
#pragma once

#include "platform/render/world_view.h"

namespace hm {

class ChunkMeshRenderer {
public:
    virtual ~ChunkMeshRenderer() = default;

    // Opaque and cut-out faces with depth writes on; the chunk shader's uAlphaCutoff tells
    // the two apart. Called with the face array bound to texture unit 0.
    virtual void DrawOpaque(const WorldView& view) = 0;
    // Water (and anything else translucent) after every opaque thing, back to front, depth
    // tested but not written, blending on.
    virtual void DrawTranslucent(const WorldView& view) = 0;
};

} // namespace hm
