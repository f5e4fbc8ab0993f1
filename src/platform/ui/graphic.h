// Graphic: what the client draws for an interface object, and whether it catches pointers.
#pragma once

#include "platform/engine/component.h"
#include "platform/math/math.h"

namespace hm {

class Graphic : public Component {
public:
    // The colour (white leaves a sprite as it is).
    Color Tint{};
    // Only graphics that are raycast targets are found by the pointer hit test.
    bool RaycastTarget = true;
};

} // namespace hm
