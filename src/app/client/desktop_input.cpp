// Keyboard and mouse to logical buttons, axes and look deltas.
#include "app/client/desktop_input.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif

namespace hm {

// Gathers keyboard and mouse events between frames and writes them to the InputState when Apply
// runs. Button changes wait in a queue in the order they came, move keys are kept as held flags
// and mouse motion is summed, while window-level keys go back to the caller as commands and number
// keys go to a callback. Mouse look and mouse buttons count only while the pointer is captured, so
// letting it go queues their releases here: the real button-up would be ignored afterwards.
// ReleaseAll uses the same queue and takes effect at the next Apply.
void DesktopInput::SetPointerCaptured(bool captured) {
    if (_captured == captured)
        return;
    _captured = captured;
#ifndef __EMSCRIPTEN__
    // Relative mode hides the cursor and reports motion past the window's edge.
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
#endif
    _lookX = _lookY = 0.0f;
    if (!captured) {
        Set(InputButton::Primary, false);
        Set(InputButton::Secondary, false);
    }
}

// Queues without looking at the current state; Apply drops changes that would alter nothing.
void DesktopInput::Set(InputButton button, bool down) {
    _changes.push_back({button, down});
}

#ifndef __EMSCRIPTEN__
ClientCommand DesktopInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        // A held key keeps sending key-down events marked as repeats. Dropping them keeps F3 and
        // F11 from toggling over and over.
        if (event.key.repeat != 0)
            return ClientCommand::None;
        // Scancodes stand for places on the keyboard, so the move keys stay together on layouts
        // with other letters there.
        switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_W:
            _forward = down;
            _axesChanged = true;
            break;
        case SDL_SCANCODE_S:
            _back = down;
            _axesChanged = true;
            break;
        case SDL_SCANCODE_A:
            _left = down;
            _axesChanged = true;
            break;
        case SDL_SCANCODE_D:
            _right = down;
            _axesChanged = true;
            break;
        case SDL_SCANCODE_SPACE:
            Set(InputButton::Jump, down);
            break;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            Set(InputButton::Run, down);
            break;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_C:
        case SDL_SCANCODE_PAGEDOWN:
            Set(InputButton::Down, down);
            break;
        // Climbing while flying; space would end the flight.
        case SDL_SCANCODE_R:
        case SDL_SCANCODE_PAGEUP:
            Set(InputButton::Up, down);
            break;
        case SDL_SCANCODE_E:
            Set(InputButton::Inventory, down);
            break;
        case SDL_SCANCODE_Q:
            Set(InputButton::Throw, down);
            break;
        case SDL_SCANCODE_F:
            Set(InputButton::Fly, down);
            break;
        case SDL_SCANCODE_F5:
            Set(InputButton::ChangeView, down);
            break;
        case SDL_SCANCODE_ESCAPE:
            Set(InputButton::Pause, down);
            // The command goes out on the way down only, while the Pause button gets both the
            // press and the release.
            if (down)
                return ClientCommand::ReleasePointer;
            break;
        case SDL_SCANCODE_F3:
            return down ? ClientCommand::ToggleDebugOverlay : ClientCommand::None;
        case SDL_SCANCODE_F11:
            return down ? ClientCommand::ToggleFullscreen : ClientCommand::None;
        default: {
            const int code = event.key.keysym.scancode;
            // SDL numbers the scancodes of 1 to 8 in a row, so the subtraction gives a slot from 0
            // to 7: key 3 chooses slot 2.
            if (down && code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_8 && _quickSlot)
                _quickSlot(code - SDL_SCANCODE_1);
            break;
        }
        }
        return ClientCommand::None;
    }
    case SDL_MOUSEMOTION:
        // SDL can also report a finger as a mouse with this id. Such events are left out so that a
        // touch does not turn the view as mouse motion.
        if (_captured && event.motion.which != SDL_TOUCH_MOUSEID) {
            _lookX += static_cast<float>(event.motion.xrel) * LOOK_PER_PIXEL;
            // Screen y grows downwards; looking up is a positive look y.
            _lookY -= static_cast<float>(event.motion.yrel) * LOOK_PER_PIXEL;
        }
        return ClientCommand::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (_captured && event.button.which != SDL_TOUCH_MOUSEID) {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_LEFT)
                Set(InputButton::Primary, down);
            else if (event.button.button == SDL_BUTTON_RIGHT)
                Set(InputButton::Secondary, down);
        }
        return ClientCommand::None;
    case SDL_MOUSEWHEEL: {
        // With a flipped wheel SDL reports the opposite sign, and negating it restores the usual
        // direction. Only the sign is used below, so an event of 3 steps queues one press.
        const int steps =
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (steps != 0) {
            // Wheel up goes back along the panel, as in most games.
            const InputButton b = steps > 0 ? InputButton::PreviousItem : InputButton::NextItem;
            Set(b, true);
            _releaseNextFrame.push_back(b);
        }
        return ClientCommand::None;
    }
    default:
        return ClientCommand::None;
    }
}

#endif

// Sets the same held flags as the W, A, S and D events, for callers without SDL events.
void DesktopInput::SetMoveKey(MoveKey key, bool down) {
    switch (key) {
    case MoveKey::Left:
        _left = down;
        break;
    case MoveKey::Right:
        _right = down;
        break;
    case MoveKey::Forward:
        _forward = down;
        break;
    case MoveKey::Back:
        _back = down;
        break;
    }
    _axesChanged = true;
}

// The slot counts from 0, as with the number keys.
void DesktopInput::ChooseQuickSlot(int slot) {
    if (_quickSlot)
        _quickSlot(slot);
}

void DesktopInput::Apply(InputState& input, float now) {
    // Runs before the new changes, so a wheel step in this frame finds the button up and can press
    // it again. One button may be listed twice after two wheel events in a frame, hence the check
    // before the release.
    for (InputButton b : _releaseDue) {
        if (input.IsPressed(b))
            input.Release(b);
    }
    _releaseDue.clear();
    for (const Change& c : _changes) {
        // Read afresh for each change, so a key that went down and up between two frames still
        // gives a press followed by a release.
        const bool pressed = input.IsPressed(c.Button);
        if (c.IsDown && !pressed)
            input.Press(c.Button, now);
        else if (!c.IsDown && pressed)
            input.Release(c.Button);
    }
    _changes.clear();
    // A wheel step pressed this frame is released on the next one, so each step is one press.
    _releaseDue.swap(_releaseNextFrame);

    // Axes and look are written only when the keyboard or mouse moved them, so a script's
    // axes and look survive frames in which the player touches nothing.
    if (_axesChanged) {
        // Opposite keys cancel out: left and right held together give 1 - 1 = 0.
        const float h = (_right ? 1.0f : 0.0f) - (_left ? 1.0f : 0.0f);
        const float v = (_forward ? 1.0f : 0.0f) - (_back ? 1.0f : 0.0f);
        // Compared with what was last written here: a tap of W that ends before this call leaves 0
        // as before, and the input's axes are not touched.
        if (h != _wroteHorizontal || v != _wroteVertical) {
            input.horizontal = h;
            input.vertical = v;
            _wroteHorizontal = h;
            _wroteVertical = v;
        }
        _axesChanged = false;
    }
    if (_lookX != 0.0f || _lookY != 0.0f) {
        input.lookX = _lookX;
        input.lookY = _lookY;
        _wroteLook = true;
    } else if (_wroteLook) {
        // Look is one frame's motion, so it is zeroed once after the mouse stops; otherwise the
        // last delta would stay and be read again.
        input.lookX = input.lookY = 0.0f;
        _wroteLook = false;
    }
    _lookX = _lookY = 0.0f;
}

// Relies on the button values running from 0 up to BUTTON_COUNT. The releases queue behind changes
// already waiting, so a press from the same frame also ends up released.
void DesktopInput::ReleaseAll() {
    for (std::size_t i = 0; i < InputState::BUTTON_COUNT; ++i)
        Set(static_cast<InputButton>(i), false);
    _left = _right = _forward = _back = false;
    // Lets the next Apply write the axes back to 0 if these keys had moved them.
    _axesChanged = true;
    _lookX = _lookY = 0.0f;
}

} // namespace hm
