// A touch's position in a canvas.
#include "ui/hud/mobile_controller_utils.h"

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"

namespace hm {

// Reads a touch by its index in the current frame's list, which is reached through the canvas's
// engine. The canvas serves only for that and does not alter the position.
Vec3 MobileControllerUtils::TouchPosition(const Canvas* canvas, int touchIndex) {
    if (canvas == nullptr || touchIndex < 0)
        return Vec3(0.0f);
    const auto& touches = canvas->GetEngine().Touches().touches;
    if (static_cast<std::size_t>(touchIndex) >= touches.size())
        return Vec3(0.0f);
    return Vec3(touches[static_cast<std::size_t>(touchIndex)].position, 0.0f);
}

} // namespace hm
