// SettingsWindow: filling the drop-downs, showing the stored choices and passing changes on.
#include "settings/settings_window.h"

#include <string>

#include "audio/sound_manager.h"
#include "core/game_installer.h"
#include "core/game_save.h"
#include "platform/engine/game_object.h"
#include "platform/loc/localization.h"
#include "services/analytics_manager.h"
#include "settings/settings_changer.h"
#include "ui/ui_observer.h"
#include "ui/window_info_pop_up.h"

namespace hm {

namespace {
// Shows the stored settings in four drop-downs and hands each picked index to the settings
// changer, which applies and saves it. Start finds the linked objects, fills the lists and selects
// the stored choices; each opening repeats the filling and selecting, so the texts and choices
// follow the current language and record. The window itself only reads the shared record.
constexpr std::string_view TAP_SOUND = "tap";

void Fill(Dropdown* dropdown, std::vector<std::string> texts) {
    if (dropdown == nullptr)
        return;
    // Taken before the options are cleared, so the selection survives the rebuild whatever
    // clearing does to it.
    const int shown = dropdown->Value();
    dropdown->ClearOptions();
    std::vector<DropdownOption> options;
    for (std::string& text : texts)
        options.push_back({std::move(text), {}});
    dropdown->AddOptions(options);
    dropdown->SetValueWithoutNotify(shown);
    dropdown->RefreshShownValue();
}

// Selects without notifying, because showing a stored choice is not a player's change and must not
// be passed on as one.
void Show(Dropdown* dropdown, int index) {
    if (dropdown == nullptr)
        return;
    dropdown->SetValueWithoutNotify(index);
    dropdown->RefreshShownValue();
}
} // namespace

void SettingsWindow::Start() {
    _windowInfo = GameInstaller::Link<WindowInfoPopUp>();
    _settingsChanger = GameInstaller::Link<SettingsChanger>();
    Window::Start();
    // The options have to exist before LoadSettings selects among them.
    FillOptions();
    LoadSettings();
}

void SettingsWindow::FillOptions() {
    auto term = [this](std::string_view key) {
        // Without a localization the key itself becomes the visible text.
        return _loc != nullptr ? _loc->Get(key) : std::string(key);
    };
    // The sound and music lists put "on" first: index 1 is the muted state the record keeps.
    Fill(_soundD.Get(), {term(OnLoc), term(OffLoc)});
    Fill(_musicD.Get(), {term(OnLoc), term(OffLoc)});
    // The order must match SettingsType, since LoadSettings shows the enum's number as the index
    // and the changer casts the index back: entry 2 is High, which gives a sensitivity of 5.
    Fill(_cameraSensitivityD.Get(), {term(LowLoc), term(NormalLoc), term(HighLoc)});
    Fill(_drawRangeD.Get(), {term(LowLoc), term(NormalLoc), term(HighLoc)});
}

void SettingsWindow::LoadSettings() {
    if (!GameSave::SettingsData)
        return;
    const SettingsSaveData& data = *GameSave::SettingsData;
    Show(_soundD.Get(), data.IsSoundMute ? 1 : 0);
    Show(_musicD.Get(), data.IsMusicMute ? 1 : 0);
    Show(_cameraSensitivityD.Get(), static_cast<int>(data.SensitivityType));
    Show(_drawRangeD.Get(), static_cast<int>(data.DrawType));
}

void SettingsWindow::OpenWindow() {
    Window::OpenWindow();
    // Opened over the pause window, which already froze the game; the flag is raised again
    // because opening closed the pause window, and closing may have cleared it.
    UIObserver::IsUIOpen = true;
    FillOptions();
    LoadSettings();
}

void SettingsWindow::ChangeSound(int index) {
    SoundManager::PlaySoundUI(TAP_SOUND);
    if (SettingsChanger* changer = _settingsChanger.Get())
        changer->ChangeSound(index);
}

void SettingsWindow::ChangeMusic(int index) {
    SoundManager::PlaySoundUI(TAP_SOUND);
    if (SettingsChanger* changer = _settingsChanger.Get())
        changer->ChangeMusic(index);
}

void SettingsWindow::ChangeSensitivity(int index) {
    SoundManager::PlaySoundUI(TAP_SOUND);
    if (SettingsChanger* changer = _settingsChanger.Get())
        changer->ChangeSensitivity(index);
    // Sent whether or not a changer was found to apply the choice.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnChangeSensetivity();
}

void SettingsWindow::ChangeDrawRange(int index) {
    SoundManager::PlaySoundUI(TAP_SOUND);
    if (SettingsChanger* changer = _settingsChanger.Get())
        changer->ChangeDrawRange(index);
}

void SettingsWindow::BackToPause() {
    SoundManager::PlaySoundUI(TAP_SOUND);
    // Returning to the pause window leaves IsUIOpen alone, as a window is still up; the flag is
    // cleared only when there is none to go back to.
    if (Window* pause = _pauseWindow.Get()) {
        pause->OpenWindow();
        return;
    }
    CloseWindow();
    UIObserver::IsUIOpen = false;
}

void SettingsWindow::OpenInfo() {
    WindowInfoPopUp* info = _windowInfo.Get();
    if (info == nullptr)
        return;
    // Copies of the links: the pop-up may outlive this window's scene objects.
    auto setShown = [gos = _hideOnShowInfoGOs](bool shown) {
        for (const Ref<GameObject>& go : gos)
            if (GameObject* object = go.Get())
                object->SetActive(shown);
    };
    // The first callback hides the listed objects and the second shows them again.
    info->Open(
        INFO_TERM, [setShown] { setShown(false); }, [setShown] { setShown(true); });
}

} // namespace hm
