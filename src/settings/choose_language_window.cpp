// ChooseLanguageWindow: opening, marking the current language and going back to the menu.
#include "settings/choose_language_window.h"

#include "audio/sound_manager.h"
#include "platform/loc/localization.h"
#include "services/analytics_manager.h"

namespace hm {

// Marks one entry of the language list and trades places with the menu window. Start and
// OpenWindow take the index from the localization, a language button passes its own, and both ways
// end in Mark. Switching the language itself is not done here.
void ChooseLanguageWindow::Initialization() {
    Window::Initialization();
    // The menu window is open when the menu starts: recording it lets this window close it.
    if (Window* menu = _mainMenuWindow.Get();
        menu != nullptr && menu != this && WindowManager::LastOpenWindow() == nullptr)
        _windowManager->SetOpenedWindow(*menu);
}

void ChooseLanguageWindow::Start() {
    Window::Start();
    LoadChoosenLanguage();
}

void ChooseLanguageWindow::OpenWindow() {
    SoundManager::PlaySoundUI("tap");
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnClickLanguageButton();
    Window::OpenWindow();
    LoadChoosenLanguage();
}

void ChooseLanguageWindow::Close() {
    SoundManager::PlaySoundUI("tap");
    // With a menu set, CloseWindow is not called here: opening the menu is what replaces this
    // window.
    if (Window* menu = _mainMenuWindow.Get()) {
        menu->OpenWindow();
        return;
    }
    CloseWindow();
}

void ChooseLanguageWindow::ChangeChoosenLanguage(int index) {
    SoundManager::PlaySoundUI("tap");
    Mark(index);
}

void ChooseLanguageWindow::LoadChoosenLanguage() {
    // No image has index -1, so without a localization each one gets the unchosen sprite.
    Mark(_localization != nullptr ? _localization->CurrentLanguageIndex() : -1);
}

void ChooseLanguageWindow::Mark(int chosen) {
    for (std::size_t i = 0; i < _languagesImages.size(); ++i) {
        if (Image* image = _languagesImages[i].Get())
            image->Sprite = static_cast<int>(i) == chosen ? _choosenSprite : _unchoosenSprite;
    }
    // The flag changes only for an index inside the list: with 3 flags, index 3 or -1 keeps the
    // old one.
    Image* flag = _flagImg.Get();
    if (flag != nullptr && chosen >= 0 && static_cast<std::size_t>(chosen) < _flags.size())
        flag->Sprite = _flags[static_cast<std::size_t>(chosen)];
}

} // namespace hm
