// WebEvents: the page's input, focus and visibility, gathered from the browser's callbacks
// between animation frames and handed to the frame in the order they happened.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hm {

struct WebEvent {
    enum class Kind {
        TouchStart,
        TouchMove,
        TouchEnd,
        TouchCancel,
        MouseDown,
        MouseMove,
        MouseUp,
        Wheel,
        KeyDown,
        KeyUp,
        Focus,   // IsOn: the page has the keyboard focus
        Visible, // IsOn: the tab is shown (a hidden tab is a phone app in the background)
    };
    Kind Type = Kind::MouseMove;
    std::int64_t Id = 0;     // a touch's identifier; a mouse button (0 left, 2 right)
    double X = 0.0, Y = 0.0; // CSS pixels from the canvas's top-left corner
    double Delta = 0.0;      // wheel steps, positive away from the player
    std::string Code;        // a key's physical name ("KeyW", "Space", "Digit1")
    bool IsRepeat = false;
    bool IsOn = false;
};

class WebEvents {
public:
    // Registers the callbacks on the page's canvas, document and window; the page's default
    // handling of touches (scrolling, zoom) is prevented.
    static void Listen();
    // What arrived since the last call.
    static std::vector<WebEvent> Take();
    // Whether the tab is shown now.
    static bool IsPageVisible();
};

} // namespace hm
