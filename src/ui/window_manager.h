// WindowManager: the record of the one full window that is open now.
#pragma once

#include "ui/i_window.h"

namespace hm {

// The record is static: it outlives scene loads until ClearLastOpenWindow, which the pause
// window and scene changes call so a window of one scene is never closed by one of the next.
class WindowManager {
public:
    // `window` closed: forget it if it is the recorded one.
    void OnCloseWindow(IWindow& window);
    // `window` opened: another recorded window is closed first; then `window` is recorded.
    void SetOpenedWindow(IWindow& window);
    // Closes the recorded window unless it is `window`, and forgets it.
    void ClosedLastOpenWindow(IWindow& window);
    // Forgets the record without closing anything.
    static void ClearLastOpenWindow();

    static IWindow* LastOpenWindow() { return _lastOpenWindow; }

private:
    friend class IWindow;
    static inline IWindow* _lastOpenWindow = nullptr;
};

} // namespace hm
