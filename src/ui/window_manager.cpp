// WindowManager: one recorded window, closed when another opens.
#include "ui/window_manager.h"

namespace hm {

// Keeps the shared record pointing at a living window or at nothing, by clearing it on destruction
// as well as on closing.
IWindow::~IWindow() {
    if (WindowManager::_lastOpenWindow == this)
        WindowManager::_lastOpenWindow = nullptr;
}

void WindowManager::OnCloseWindow(IWindow& window) {
    if (_lastOpenWindow == &window)
        _lastOpenWindow = nullptr;
}

void WindowManager::ClosedLastOpenWindow(IWindow& window) {
    IWindow* last = _lastOpenWindow;
    // Reopening the recorded window stops here, so it does not close itself.
    if (!last || last == &window)
        return;
    last->CloseWindow();
    _lastOpenWindow = nullptr;
}

void WindowManager::SetOpenedWindow(IWindow& window) {
    ClosedLastOpenWindow(window);
    if (!_lastOpenWindow)
        _lastOpenWindow = &window;
}

void WindowManager::ClearLastOpenWindow() {
    _lastOpenWindow = nullptr;
}

} // namespace hm
