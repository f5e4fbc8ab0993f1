// PointerEventData: what a pointer handler is told about one finger (or a simulated press).
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"

namespace hm {

class PointerDispatcher;

// Positions are screen pixels with the origin at the bottom-left corner and y up, the same
// frame as the screen size and safe area of TouchInput.
struct PointerEventData {
    // The finger id of the touch; presses simulated by name use SIMULATED_POINTER_ID.
    int PointerId = 0;
    Vec2 Position{0.0f};
    // Movement since the previous event of this pointer.
    Vec2 Delta{0.0f};
    Vec2 PressPosition{0.0f};
    // Real seconds since the engine started, when the pointer went down.
    double PressTime = 0.0;
    // The drag handler has received its begin-drag and the press can no longer click.
    bool IsDragging = false;
    // Still counts as a click when released over the press's click handler.
    bool IsEligibleForClick = false;

    // The raycast target under the pointer now, and the one it went down on.
    Ref<GameObject> PointerCurrentRaycast;
    Ref<GameObject> PointerPressRaycast;
    // The objects that took the press and the drag (handlers found from the hit upwards).
    Ref<GameObject> PointerPress;
    Ref<GameObject> PointerDrag;

    // Null when a handler is called directly by other code rather than by a dispatcher.
    PointerDispatcher* Dispatcher = nullptr;

    static constexpr int SIMULATED_POINTER_ID = -1000;
};

} // namespace hm
