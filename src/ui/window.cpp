// Window: show, hide and the shared record of the open window.
#include "ui/window.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween_manager.h"

namespace hm {

// Shows and hides a panel and keeps the shared record of the open window in step with it. Opening
// activates the panel and then records this window, which closes the one recorded before; closing
// drops the record first and then hides the panel. ZoomFrame can end in that same close.
void Window::Initialization() {
    _windowManager = std::make_unique<WindowManager>();
    Transform* first = GetTransform().GetChild(0);
    _window = first ? &first->GetGameObject() : nullptr;
}

void Window::EnsureInitialized() {
    if (!_windowManager)
        Initialization();
}

void Window::Start() {
    EnsureInitialized();
}

void Window::OpenWindow() {
    EnsureInitialized();
    if (GameObject* panel = _window.Get())
        panel->SetActive(true);
    _windowManager->SetOpenedWindow(*this);
}

void Window::CloseWindow() {
    EnsureInitialized();
    _windowManager->OnCloseWindow(*this);
    if (GameObject* panel = _window.Get())
        panel->SetActive(false);
}

void Window::ZoomFrame(Tween& animation, const Ref<GameObject>& frame, float from, float to,
                       float duration, bool closeAfter) {
    GameObject* shown = frame.Get();
    TweenManager* tweens = GetEngine().System<TweenManager>();
    // Comes before the early return, so an earlier zoom stops even when there is nothing to
    // animate.
    animation.Kill();
    if (shown == nullptr || tweens == nullptr) {
        // The qualified name skips virtual dispatch: an override of CloseWindow that calls
        // ZoomFrame is not entered again.
        if (closeAfter)
            Window::CloseWindow();
        return;
    }
    shown->GetTransform().SetLocalScale(Vec3(from, from, 1.0f));
    animation = tweens
                    ->To(
                        [frame] {
                            // The frame is looked up on each call because it may be destroyed
                            // while the tween runs.
                            const GameObject* t = frame.Get();
                            return t != nullptr ? t->GetTransform().LocalScale().x : 1.0f;
                        },
                        [frame](float scale) {
                            if (GameObject* t = frame.Get())
                                t->GetTransform().SetLocalScale(Vec3(scale, scale, 1.0f));
                        },
                        to, duration)
                    .SetEase(Ease::OutQuad)
                    .SetUnscaledTime()
                    .SetLink(*this);
    if (closeAfter) {
        // Without the reset, a frame shrunk to 0.5 would still be at 0.5 when next shown without a
        // zoom.
        animation.OnComplete([this, frame] {
            if (GameObject* t = frame.Get())
                t->GetTransform().SetLocalScale(Vec3(1.0f));
            Window::CloseWindow();
        });
    }
}

bool Window::IsWindowShown() const {
    const GameObject* panel = _window.Get();
    return panel && panel->ActiveSelf();
}

} // namespace hm
