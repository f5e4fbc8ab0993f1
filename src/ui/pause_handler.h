// PauseHandler: the HUD's pause button (and the keyboard's pause key), which closes the flight
// offer and opens the pause window.
#pragma once

#include "platform/engine/ref.h"
#include "ui/button_handler.h"

namespace hm {

class FlyHandler;
class PauseWindow;

class PauseHandler : public ButtonHandler {
public:
    PauseHandler(Ref<FlyHandler> flyHandler, Ref<PauseWindow> pauseWindow)
        : _flyHandler(flyHandler), _pauseWindow(pauseWindow) {}

    void Start() override;
    void Update() override;
    void OnPointerUp(const PointerEventData& eventData) override;

    void Pause();

private:
    Ref<FlyHandler> _flyHandler;
    Ref<PauseWindow> _pauseWindow;
};

} // namespace hm
