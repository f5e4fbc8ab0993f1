// What the character controllers read each frame: axes, look, buttons and touches.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/math.h"

namespace hm {

enum class ButtonPress : std::int32_t { Idle = 0, Down = 1, Up = 2, Held = 3 };

// Logical buttons by their index in the button table.
enum class InputButton : std::int32_t {
    Primary = 0,
    Secondary = 1,
    Jump = 2,
    Up = 3,
    Down = 4,
    Run = 5,
    Inventory = 6,
    AlternateAction = 7,
    Pause = 8,
    Fly = 9,
    ChangeView = 10,
    NextItem = 11,
    PreviousItem = 12,
    Throw = 13,
    Action = 14,
};

struct ButtonState {
    ButtonPress press = ButtonPress::Idle;
    // Game time in seconds at which the button last went down.
    float pressStartTime = 0.0f;
};

struct InputState {
    static constexpr std::size_t BUTTON_COUNT = 16;

    float horizontal = 0.0f;
    float vertical = 0.0f;
    float lookX = 0.0f;
    float lookY = 0.0f;
    // Last position of the look finger or the mouse, in screen pixels, z = 0.
    Vec3 screenPosition{0.0f};
    bool focused = false;
    std::array<ButtonState, BUTTON_COUNT> buttons{};

    ButtonState& Button(InputButton b) { return buttons[static_cast<std::size_t>(b)]; }
    const ButtonState& Button(InputButton b) const { return buttons[static_cast<std::size_t>(b)]; }
    bool IsDown(InputButton b) const { return Button(b).press == ButtonPress::Down; }
    bool IsUp(InputButton b) const { return Button(b).press == ButtonPress::Up; }
    // Down this frame or still held.
    bool IsPressed(InputButton b) const {
        const ButtonPress p = Button(b).press;
        return p == ButtonPress::Down || p == ButtonPress::Held;
    }
    void Press(InputButton b, float now) { Button(b) = {ButtonPress::Down, now}; }
    void Release(InputButton b) { Button(b).press = ButtonPress::Up; }
    // Moves Down to Held and Up to Idle; called once per frame before new input arrives.
    void Advance();
};

enum class TouchPhase : std::int32_t {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4
};

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};
};

// The touches of this frame, as the platform's input layer reported them.
struct TouchInput {
    std::vector<Touch> touches;
    Vec2 screenSize{1280.0f, 720.0f};
    // Area of the screen free of notches and rounded corners, in pixels.
    Rect safeArea{0.0f, 0.0f, 1280.0f, 720.0f};
    // Whether the player's last input was a finger rather than a key or the captured mouse;
    // the HUD shows its touch controls only then. A phone has nothing else.
    bool isLastInputTouch = true;

    const Touch* Find(int fingerId) const {
        for (const Touch& t : touches) {
            if (t.fingerId == fingerId)
                return &t;
        }
        return nullptr;
    }
};

} // namespace hm
