// DesktopInput: keyboard and mouse written into the engine's InputState, the same state the
// touch controls and scripts write, so the game never asks which device a player uses.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/input_state.h"

union SDL_Event;

namespace hm {

// Keys the client itself answers rather than the game.
enum class ClientCommand { None, ToggleDebugOverlay, ToggleFullscreen, ReleasePointer };

class DesktopInput {
public:
    // Screen pixels of mouse motion to look units (what the controllers and the free camera
    // turn by).
    static constexpr float LOOK_PER_PIXEL = 0.1f;

    // Keys 1..8 choose a quick-panel slot (0..7) when the game installs a hook; without one they
    // do nothing, the wheel still steps with NextItem/PreviousItem.
    void SetQuickSlotHook(std::function<void(int slot)> hook) { _quickSlot = std::move(hook); }

    // Mouse look and the mouse buttons as Primary/Secondary need the pointer captured; without
    // capture the mouse is a finger (see TouchInputSource).
    void SetPointerCaptured(bool captured);
    bool IsPointerCaptured() const { return _captured; }

    // Every SDL event of the frame passes through here, in order.
    ClientCommand HandleEvent(const SDL_Event& event);
    // The same keys from a platform with events of its own (the browser): a held movement key,
    // a logical button going down or up, a quick slot chosen by its number key.
    enum class MoveKey { Left, Right, Forward, Back };
    void SetMoveKey(MoveKey key, bool down);
    void SetButton(InputButton button, bool down) { Set(button, down); }
    void ChooseQuickSlot(int slot);
    // Look units, as mouse motion adds them while captured (the page's finger look).
    void AddLook(float x, float y) {
        _lookX += x;
        _lookY += y;
    }
    // Once per frame in the engine's Input phase: what happened since the last call.
    void Apply(InputState& input, float now);
    // Every key and button up, as when the window loses focus.
    void ReleaseAll();

private:
    struct Change {
        InputButton Button;
        bool IsDown;
    };
    void Set(InputButton button, bool down);

    std::vector<Change> _changes;
    std::vector<InputButton> _releaseNextFrame; // from this frame's events
    std::vector<InputButton> _releaseDue;       // released at the next Apply
    std::function<void(int)> _quickSlot;
    bool _captured = false;
    bool _left = false, _right = false, _forward = false, _back = false;
    float _wroteHorizontal = 0.0f, _wroteVertical = 0.0f;
    bool _axesChanged = false;
    float _lookX = 0.0f, _lookY = 0.0f;
    bool _wroteLook = false;
};

} // namespace hm
