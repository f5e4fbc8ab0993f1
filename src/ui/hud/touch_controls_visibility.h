// TouchControlsVisibility: shows the touch-only HUD (joystick and buttons) while the player's
// last input came from a finger, and hides it while they play with keyboard and mouse.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace hm {

class TouchControlsVisibility : public Component {
public:
    std::vector<Ref<GameObject>> TouchOnly;

    bool IsShown() const { return _isShown; }
    void Start() override;
    void Update() override;

private:
    void Apply(bool shown);

    bool _isShown = true;
};

} // namespace hm
