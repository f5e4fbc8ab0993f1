// MobileControllerUtils: where a touch lies in a canvas's own space.
#pragma once

#include "platform/math/math.h"

namespace hm {

class Canvas;

class MobileControllerUtils {
public:
    // Our canvases all overlay the screen, so a canvas's world space is the screen in pixels
    // and the touch's position is taken as it is (z = 0). Without a canvas, or for an index
    // outside this frame's touches, the zero vector.
    static Vec3 TouchPosition(const Canvas* canvas, int touchIndex);
};

} // namespace hm
