// Window: the base of the game's full windows; at most one of them is open at a time.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/tween/tween.h"
#include "ui/i_window.h"
#include "ui/window_manager.h"

namespace hm {

// The panel that is shown and hidden is the first child of the window's object, so the
// component keeps running while its window is closed.
//
// Subclasses add their effects (sounds, UIObserver::IsUIOpen). Opening closes the window
// that was open before, and that window may clear IsUIOpen on its way out: a subclass that
// raises the flag must do so after Window::OpenWindow, or the flag ends up cleared.
class Window : public Component, public IWindow {
public:
    void CloseWindow() override;
    void OpenWindow() override;
    // Made at start; open and close make it themselves if they come first.
    virtual void Initialization();

    void Start() override;

    bool IsWindowShown() const;

protected:
    // Scales `frame` from one size to the other on real time, so a window also opens while the
    // game is paused; `animation` holds the tween and is killed first. With `closeAfter` the frame
    // is put back to full size and the window closed when the tween ends, or at once where there
    // is no frame or no tweening.
    void ZoomFrame(Tween& animation, const Ref<GameObject>& frame, float from, float to,
                   float duration, bool closeAfter);

    Ref<GameObject> _window;
    std::unique_ptr<WindowManager> _windowManager;

private:
    void EnsureInitialized();
};

} // namespace hm
