// Fingers and the mouse finger, mapped to engine touches.
#include "app/client/touch_input.h"

#include <algorithm>

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif

namespace hm {

// Collects finger and mouse events between frames and turns them into engine touches once per
// frame. Down, Move and Up keep the list of held fingers and queue a pending change for each
// event; Apply then ages the touches already listed, plays the queue over them in order and
// empties it. An ended touch stays listed until the following Apply, so readers get one frame in
// which to see the end. SetScreen supplies the sizes by which positions are converted to pixels.
void TouchInputSource::SetScreen(glm::ivec2 drawablePixels, glm::ivec2 windowPoints) {
    _pixels = glm::max(drawablePixels, glm::ivec2(1));
    // At least 1, because FromPoints divides by it and a minimised window may report zero.
    _points = glm::max(windowPoints, glm::ivec2(1));
}

void TouchInputSource::SetMouseIsFinger(bool enabled) {
    if (_mouseIsFinger == enabled)
        return;
    _mouseIsFinger = enabled;
    // Ends a mouse finger held at this moment; with none held, Up finds no match and does nothing.
    if (!enabled)
        Up(MOUSE_DEVICE, 0, _lastMouse, TouchPhase::Canceled);
}

Vec2 TouchInputSource::FromPoints(int x, int y) const {
    const float sx = static_cast<float>(_pixels.x) / static_cast<float>(_points.x);
    const float sy = static_cast<float>(_pixels.y) / static_cast<float>(_points.y);
    // Points count down from the top, pixels up from the bottom. With 720 pixels over 360 points
    // the scale is 2, so y = 90 becomes 720 - 180 = 540.
    return {static_cast<float>(x) * sx, static_cast<float>(_pixels.y) - static_cast<float>(y) * sy};
}

Vec2 TouchInputSource::FromFraction(float x, float y) const {
    return {x * static_cast<float>(_pixels.x), (1.0f - y) * static_cast<float>(_pixels.y)};
}

// Returns the smallest id that is neither held nor still queued. If finger 0 lifts and another
// lands before Apply, the newcomer gets 1, so the two touches are not merged into one.
int TouchInputSource::FreeId() const {
    for (int id = 0;; ++id) {
        const bool used = std::any_of(_fingers.begin(), _fingers.end(),
                                      [id](const Finger& f) { return f.Id == id; });
        // A finger that ends this frame keeps its id until the frame's events are applied;
        // one that ended last frame leaves the list before new fingers are added.
        const bool ending = std::any_of(_pending.begin(), _pending.end(),
                                        [id](const Pending& p) { return p.Id == id; });
        if (!used && !ending)
            return id;
    }
}

// A repeated down for a finger already held is ignored, which keeps one entry per device and SDL
// id; Move and Up rely on that pair to find the finger.
void TouchInputSource::Down(std::int64_t device, std::int64_t sdlId, Vec2 position) {
    for (const Finger& f : _fingers) {
        if (f.Device == device && f.SdlId == sdlId)
            return;
    }
    const int id = FreeId();
    _fingers.push_back({device, sdlId, id});
    _pending.push_back({id, TouchPhase::Began, position});
}

void TouchInputSource::Move(std::int64_t device, std::int64_t sdlId, Vec2 position) {
    for (const Finger& f : _fingers) {
        if (f.Device == device && f.SdlId == sdlId)
            _pending.push_back({f.Id, TouchPhase::Moved, position});
    }
}

void TouchInputSource::Up(std::int64_t device, std::int64_t sdlId, Vec2 position,
                          TouchPhase phase) {
    const auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) {
        return f.Device == device && f.SdlId == sdlId;
    });
    if (it == _fingers.end())
        return;
    // The id must be queued before the erase, which invalidates the iterator.
    _pending.push_back({it->Id, phase, position});
    _fingers.erase(it);
}

#ifndef __EMSCRIPTEN__
void TouchInputSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN:
        Down(event.tfinger.touchId, event.tfinger.fingerId,
             FromFraction(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        Move(event.tfinger.touchId, event.tfinger.fingerId,
             FromFraction(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        Up(event.tfinger.touchId, event.tfinger.fingerId,
           FromFraction(event.tfinger.x, event.tfinger.y), TouchPhase::Ended);
        break;
    // SDL also reports each finger as a mouse (SDL_TOUCH_MOUSEID); those copies are skipped
    // so a tap is one touch, not two.
    case SDL_MOUSEBUTTONDOWN:
        if (_mouseIsFinger && event.button.which != SDL_TOUCH_MOUSEID &&
            event.button.button == SDL_BUTTON_LEFT) {
            _lastMouse = FromPoints(event.button.x, event.button.y);
            Down(MOUSE_DEVICE, 0, _lastMouse);
        }
        break;
    case SDL_MOUSEMOTION:
        // No check of the mouse-finger setting is needed here: Move queues nothing unless a mouse
        // finger is held. The position is still remembered for a later cancel.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            _lastMouse = FromPoints(event.motion.x, event.motion.y);
            Move(MOUSE_DEVICE, 0, _lastMouse);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            _lastMouse = FromPoints(event.button.x, event.button.y);
            Up(MOUSE_DEVICE, 0, _lastMouse, TouchPhase::Ended);
        }
        break;
    default:
        break;
    }
}

#endif

void TouchInputSource::Apply(TouchInput& touches, InputState& input) {
    auto& list = touches.touches;
    // Runs before the queue is played, since a new finger may already have taken the same id. The
    // phase test spares a touch that has meanwhile left its ended state.
    for (int id : _endedLastFrame) {
        std::erase_if(list, [id](const Touch& t) {
            return t.fingerId == id &&
                   (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
        });
    }
    _endedLastFrame.clear();
    for (Touch& t : list) {
        const bool mine = std::any_of(_fingers.begin(), _fingers.end(),
                                      [&](const Finger& f) { return f.Id == t.fingerId; });
        // Held fingers start the frame at rest, and queued events then overwrite that. Without the
        // reset, a finger that stopped moving would keep its last phase and delta.
        if (mine) {
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = Vec2(0.0f);
        }
    }
    for (const Pending& p : _pending) {
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const Touch& t) { return t.fingerId == p.Id; });
        if (it == list.end()) {
            if (p.Phase == TouchPhase::Stationary)
                continue;
            // A move for a touch missing from the list enters as Began, so readers do not meet a
            // finger that never started.
            list.push_back({p.Id, p.Phase == TouchPhase::Moved ? TouchPhase::Began : p.Phase,
                            p.Position, Vec2(0.0f)});
            it = list.end() - 1;
        } else {
            // Deltas add up over the frame and must be taken before the position is replaced: x
            // going 100, 110, 125 gives 10 + 15 = 25.
            it->deltaPosition += p.Position - it->position;
            it->position = p.Position;
            // A finger that began this frame stays Began even when it also moved; an end wins.
            if (!(it->phase == TouchPhase::Began && p.Phase == TouchPhase::Moved))
                it->phase = p.Phase;
        }
        // Remembers the id for removal at the start of the next Apply.
        if (p.Phase == TouchPhase::Ended || p.Phase == TouchPhase::Canceled)
            _endedLastFrame.push_back(p.Id);
        // With several events in a frame, the last one queued decides the pointer position,
        // whichever finger it came from.
        input.screenPosition = Vec3(p.Position, 0.0f);
    }
    _pending.clear();
    touches.screenSize = Vec2(_pixels);
    touches.safeArea = {0.0f, 0.0f, static_cast<float>(_pixels.x), static_cast<float>(_pixels.y)};
}

void TouchInputSource::CancelAll() {
    // Each Up erases the finger it was given, so the loop ends. The cancellations are only queued
    // here and reach the touches at the next Apply.
    while (!_fingers.empty()) {
        const Finger f = _fingers.back();
        Up(f.Device, f.SdlId, _lastMouse, TouchPhase::Canceled);
    }
}

} // namespace hm
