// Touch-only HUD pieces follow the last input's source.
#include "ui/hud/touch_controls_visibility.h"

#include "platform/engine/engine.h"

namespace hm {

// Switches the touch-only objects by the source of the last input. Start applies the state
// unconditionally, because the initial _isShown need not match the objects; after that, Update
// acts only on a change.
void TouchControlsVisibility::Start() {
    Apply(GetEngine().Touches().isLastInputTouch);
}

void TouchControlsVisibility::Update() {
    const bool shown = GetEngine().Touches().isLastInputTouch;
    if (shown != _isShown)
        Apply(shown);
}

void TouchControlsVisibility::Apply(bool shown) {
    _isShown = shown;
    for (const Ref<GameObject>& object : TouchOnly)
        if (GameObject* go = object.Get())
            go->SetActive(shown);
}

} // namespace hm
