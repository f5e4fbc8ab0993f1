// MainMenuWindow: from the menu's first window to the world list.
#include "worlds/main_menu_window.h"

#include "audio/sound_manager.h"
#include "core/main_menu_installer.h"
#include "worlds/common_back_ground_controller.h"
#include "worlds/survival_creative_window.h"

namespace hm {

void MainMenuWindow::Start() {
    Window::Start();
}

void MainMenuWindow::OpenSinglePlayWindow() {
    SoundManager::PlaySoundUI("tap");
    if (SurvivalCreativeWindow* list = _worldList.Get()) {
        // Built afresh each time, so a world saved since the last look is there.
        list->OpenSinglePlay();
        list->OpenWindow();
    }
    // The list's frame covers the top of the screen where the logo stands.
    if (CommonBackGroundController* background =
            MainMenuInstaller::Link<CommonBackGroundController>().Get())
        background->CloseLogo();
    CloseWindow();
}

} // namespace hm
