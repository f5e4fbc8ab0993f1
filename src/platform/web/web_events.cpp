// The html5 callbacks behind WebEvents. They run on the page's main thread between animation
// frames, the same thread as the frame, so the queue needs no lock.
#include "platform/web/web_events.h"

#include <emscripten/html5.h>

namespace hm {

namespace {

constexpr const char* CANVAS = "#canvas";

std::vector<WebEvent>& Queue() {
    static std::vector<WebEvent> queue;
    return queue;
}

void Push(WebEvent event) {
    Queue().push_back(std::move(event));
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* /*user*/) {
    WebEvent::Kind kind = WebEvent::Kind::TouchMove;
    switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
        kind = WebEvent::Kind::TouchStart;
        break;
    case EMSCRIPTEN_EVENT_TOUCHEND:
        kind = WebEvent::Kind::TouchEnd;
        break;
    case EMSCRIPTEN_EVENT_TOUCHCANCEL:
        kind = WebEvent::Kind::TouchCancel;
        break;
    default:
        break;
    }
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged)
            continue;
        WebEvent event;
        event.Type = kind;
        event.Id = t.identifier;
        event.X = static_cast<double>(t.targetX);
        event.Y = static_cast<double>(t.targetY);
        Push(std::move(event));
    }
    // Taken: no scrolling, no zoom, and no mouse events copied from the touch.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* /*user*/) {
    WebEvent event;
    event.Type = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebEvent::Kind::MouseDown
                 : type == EMSCRIPTEN_EVENT_MOUSEUP ? WebEvent::Kind::MouseUp
                                                    : WebEvent::Kind::MouseMove;
    event.Id = e->button;
    event.X = static_cast<double>(e->targetX);
    event.Y = static_cast<double>(e->targetY);
    Push(std::move(event));
    return EM_TRUE;
}

EM_BOOL OnWheel(int /*type*/, const EmscriptenWheelEvent* e, void* /*user*/) {
    if (e->deltaY == 0.0)
        return EM_TRUE;
    WebEvent event;
    event.Type = WebEvent::Kind::Wheel;
    event.Delta = e->deltaY < 0.0 ? 1.0 : -1.0;
    Push(std::move(event));
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* /*user*/) {
    WebEvent event;
    event.Type = type == EMSCRIPTEN_EVENT_KEYDOWN ? WebEvent::Kind::KeyDown : WebEvent::Kind::KeyUp;
    event.Code = e->code;
    event.IsRepeat = e->repeat;
    // Function keys keep the browser's meaning (reload, developer tools) except those the
    // game answers; the rest would scroll the page or type into it.
    const std::string& code = event.Code;
    const bool browserKey = code.size() >= 2 && code[0] == 'F' && code[1] >= '0' &&
                            code[1] <= '9' && code != "F3" && code != "F5";
    Push(std::move(event));
    return browserKey ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* /*e*/, void* /*user*/) {
    WebEvent event;
    event.Type = WebEvent::Kind::Focus;
    event.IsOn = type == EMSCRIPTEN_EVENT_FOCUS;
    Push(std::move(event));
    return EM_FALSE;
}

EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* e, void* /*user*/) {
    WebEvent event;
    event.Type = WebEvent::Kind::Visible;
    event.IsOn = !e->hidden;
    Push(std::move(event));
    return EM_FALSE;
}

} // namespace

void WebEvents::Listen() {
    emscripten_set_touchstart_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(CANVAS, nullptr, EM_TRUE, OnMouse);
    // Moves and releases outside the canvas still belong to a press that began on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(CANVAS, nullptr, EM_TRUE, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnKey);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnFocus);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
}

std::vector<WebEvent> WebEvents::Take() {
    std::vector<WebEvent> events;
    events.swap(Queue());
    return events;
}

bool WebEvents::IsPageVisible() {
    EmscriptenVisibilityChangeEvent status;
    return emscripten_get_visibility_status(&status) != EMSCRIPTEN_RESULT_SUCCESS || !status.hidden;
}

} // namespace hm
