// TouchInputSource: SDL finger events become the engine's touches (screen pixels with y up,
// small finger ids, phases); without a touch screen the mouse acts as one finger, so touch
// controls and interface buttons work on a desktop.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/input_state.h"
#include "platform/math/math.h"

union SDL_Event;

namespace hm {

class TouchInputSource {
public:
    // The drawable in pixels and the window in points: SDL reports fingers as fractions of the
    // window and the mouse in points, the engine wants pixels.
    void SetScreen(glm::ivec2 drawablePixels, glm::ivec2 windowPoints);
    // Off while the pointer is captured for mouse look; a held mouse finger is cancelled.
    void SetMouseIsFinger(bool enabled);

    void HandleEvent(const SDL_Event& event);
    // Fingers from a platform with events of its own (the browser), in pixels with y up; `id`
    // is the platform's own identifier of the finger, the mouse being one more.
    void FingerDown(std::int64_t id, Vec2 pixels) { Down(PAGE_DEVICE, id, pixels); }
    void FingerMove(std::int64_t id, Vec2 pixels) { Move(PAGE_DEVICE, id, pixels); }
    void FingerUp(std::int64_t id, Vec2 pixels, bool canceled) {
        Up(PAGE_DEVICE, id, pixels, canceled ? TouchPhase::Canceled : TouchPhase::Ended);
    }
    // Once per frame in the Input phase: the fingers this source owns get this frame's
    // phases; fingers of other sources (a script) are left alone.
    void Apply(TouchInput& touches, InputState& input);
    // Every finger ends, as when the window loses focus.
    void CancelAll();

    std::size_t ActiveFingers() const { return _fingers.size(); }

private:
    static constexpr std::int64_t MOUSE_DEVICE = -1;
    static constexpr std::int64_t PAGE_DEVICE = -2;

    struct Finger {
        std::int64_t Device;
        std::int64_t SdlId;
        int Id; // the engine's finger id: the smallest free one when it went down
    };
    struct Pending {
        int Id;
        TouchPhase Phase;
        Vec2 Position;
    };

    int FreeId() const;
    void Down(std::int64_t device, std::int64_t sdlId, Vec2 position);
    void Move(std::int64_t device, std::int64_t sdlId, Vec2 position);
    void Up(std::int64_t device, std::int64_t sdlId, Vec2 position, TouchPhase phase);
    Vec2 FromPoints(int x, int y) const;
    Vec2 FromFraction(float x, float y) const;

    std::vector<Finger> _fingers;
    std::vector<Pending> _pending;
    std::vector<int> _endedLastFrame;
    glm::ivec2 _pixels{1280, 720};
    glm::ivec2 _points{1280, 720};
    bool _mouseIsFinger = true;
    Vec2 _lastMouse{0.0f};
};

} // namespace hm
