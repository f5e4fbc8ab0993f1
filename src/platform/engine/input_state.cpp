// Per-frame ageing of button presses.
#include "platform/engine/input_state.h"

namespace hm {

void InputState::Advance() {
    for (ButtonState& b : buttons) {
        if (b.press == ButtonPress::Down)
            b.press = ButtonPress::Held;
        else if (b.press == ButtonPress::Up)
            b.press = ButtonPress::Idle;
    }
}

} // namespace hm
