// Merging a chunk mesh part's evenly shaded, coplanar voxel faces into larger rectangles, which
// cuts the vertex work of open, sunlit ground to a fraction.
#pragma once

#include "platform/render/chunk_mesh.h"

namespace hm {

// Neighbouring cube faces that look the same way from one plane, show one face layer and carry
// one occlusion level and one light at all four corners become one quad; the picture does not
// change because nothing varies across them (the chunk shader repeats the tile by position).
// Faces with uneven corners, lowered water and plant quads stay as they are.
// Pure: safe on any thread.
void MergeCoplanarQuads(MeshPart& part);

} // namespace hm
