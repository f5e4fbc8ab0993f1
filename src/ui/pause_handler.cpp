// PauseHandler: pausing from the HUD button or the pause key.
#include "ui/pause_handler.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "player/fly_handler.h"
#include "ui/pause_window.h"
#include "ui/ui_observer.h"

namespace hm {

void PauseHandler::Start() {
    if (!_pauseWindow)
        _pauseWindow = GetScene().FindFirstActiveComponent<PauseWindow>(true);
}

void PauseHandler::Update() {
    if (!GetEngine().Input().IsUp(InputButton::Pause))
        return;
    PauseWindow* window = _pauseWindow.Get();
    if (window == nullptr || window->IsLeaving())
        return;
    // The key toggles: it resumes from the pause window, and it does not pause over another
    // full window (the death window, the inventory), which covers the HUD's button too. The
    // flight offer is the exception: pausing closes it, as the button does.
    const FlyHandler* fly = _flyHandler.Get();
    if (window->IsWindowShown())
        window->ContinueGame();
    else if (!UIObserver::IsUIOpen || (fly != nullptr && fly->IsOfferOpen()))
        Pause();
}

void PauseHandler::OnPointerUp(const PointerEventData& eventData) {
    ButtonHandler::OnPointerUp(eventData);
    if (FlyHandler* fly = _flyHandler.Get())
        fly->CloseFlyPopUp();
    if (PauseWindow* window = _pauseWindow.Get())
        window->OpenWindow();
}

void PauseHandler::Pause() {
    PlayTap();
    if (FlyHandler* fly = _flyHandler.Get())
        fly->CloseFlyPopUp();
    if (PauseWindow* window = _pauseWindow.Get())
        window->OpenWindow();
}

} // namespace hm
