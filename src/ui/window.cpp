// Window: show, hide and the shared record of the open window.
#include "ui/window.h"

#include "platform/engine/game_object.h"

namespace hm {

// Each window owns a manager, but the record behind it is static and so shared by them all.
// Opening and closing dereference the manager unchecked, so an override of Initialization must
// still create it.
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
    // Runs after the panel is shown; a different recorded window is closed inside this call.
    _windowManager->SetOpenedWindow(*this);
}

void Window::CloseWindow() {
    EnsureInitialized();
    _windowManager->OnCloseWindow(*this);
    if (GameObject* panel = _window.Get())
        panel->SetActive(false);
}

bool Window::IsWindowShown() const {
    const GameObject* panel = _window.Get();
    return panel && panel->ActiveSelf();
}

} // namespace hm
