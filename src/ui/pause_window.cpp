// PauseWindow: time scale, the shared background and the way out to the main menu.
#include "ui/pause_window.h"

#include "audio/sound_manager.h"
#include "core/game_save.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "services/analytics_manager.h"
#include "settings/settings_window.h"
#include "ui/ui_observer.h"
#include "worlds/world_exit.h"

namespace hm {

void PauseWindow::Start() {
    Window::Start();
    WindowManager::ClearLastOpenWindow();
    if (SettingsWindow* settings = _settingsWindow.Get())
        settings->SetPauseWindow(Ref<Window>(*this));
}

void PauseWindow::OpenWindow() {
    if (_isLeaving)
        return;
    if (GameObject* background = _commonBackgound.Get())
        background->SetActive(true);
    // Another place may have changed the shared record since it was read.
    if (GameSave::IsHasGameDataSave())
        GameSave::LoadGameData();
    GetEngine().GetTime().timeScale = 0.0f;
    _isPaused = true;
    Window::OpenWindow();
    // After the base: opening closes the window before, which may clear the flag.
    UIObserver::IsUIOpen = true;
}

void PauseWindow::ContinueGame() {
    UIObserver::IsUIOpen = false;
    GetEngine().GetTime().timeScale = 1.0f;
    _isPaused = false;
    SoundManager::PlaySoundUI("tap");
    if (GameObject* background = _commonBackgound.Get())
        background->SetActive(false);
    CloseWindow();
}

void PauseWindow::OpenSettings() {
    SoundManager::PlaySoundUI("tap");
    if (SettingsWindow* settings = _settingsWindow.Get())
        settings->OpenWindow();
}

void PauseWindow::LoadMainMenu() {
    if (_isLeaving)
        return;
    _isLeaving = true;
    _isPaused = false;
    UIObserver::IsUIOpen = false;
    SoundManager::PlaySoundUI("tap");
    GetEngine().GetTime().timeScale = 1.0f;
    CloseWindow();
    WindowManager::ClearLastOpenWindow();
    if (GameObject* background = _commonBackgound.Get())
        background->SetActive(false);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnPlayerInMenu();
    StartRoutine(SaveAndLoadMainMenu(GetEngine()));
}

} // namespace hm
