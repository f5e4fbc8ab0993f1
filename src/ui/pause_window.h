// PauseWindow: freezes the game while it is open; from it the player resumes, opens the
// settings, or saves the world and goes back to the main menu.
#pragma once

#include "platform/engine/ref.h"
#include "ui/window.h"

namespace hm {

class GameObject;
class SettingsWindow;

class PauseWindow : public Window {
public:
    PauseWindow(Ref<GameObject> commonBackgound, Ref<SettingsWindow> settingsWindow)
        : _commonBackgound(commonBackgound), _settingsWindow(settingsWindow) {}

    void Start() override;
    void OpenWindow() override;

    void ContinueGame();
    void LoadMainMenu();
    void OpenSettings();

    // The save-and-leave sequence has started; the window is gone and input is free.
    bool IsLeaving() const { return _isLeaving; }
    // Open itself, or with the settings opened from it on top.
    bool IsPaused() const { return _isPaused; }

private:
    Ref<GameObject> _commonBackgound;
    Ref<SettingsWindow> _settingsWindow;
    bool _isLeaving = false;
    bool _isPaused = false;
};

} // namespace hm
