// SettingsWindow: the world's settings window, four drop-downs over the SettingsChanger, opened
// from the pause window and returning to it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/ui/dropdown.h"
#include "ui/window.h"

namespace hm {

class Localization;
class SettingsChanger;
class WindowInfoPopUp;

class SettingsWindow : public Window {
public:
    static constexpr std::string_view OnLoc = "on";
    static constexpr std::string_view OffLoc = "off";
    static constexpr std::string_view LowLoc = "low";
    static constexpr std::string_view NormalLoc = "normal";
    static constexpr std::string_view HighLoc = "high";
    static constexpr std::string_view INFO_TERM = "OptionsInfo";

    struct Dropdowns {
        Ref<Dropdown> Music;
        Ref<Dropdown> Sound;
        Ref<Dropdown> CameraSensitivity;
        Ref<Dropdown> DrawRange;
    };

    // `pauseWindow` may be empty: the back button then only closes this window.
    SettingsWindow(Dropdowns dropdowns, Ref<Window> pauseWindow,
                   std::vector<Ref<GameObject>> hideOnShowInfoGOs)
        : _musicD(dropdowns.Music), _soundD(dropdowns.Sound),
          _cameraSensitivityD(dropdowns.CameraSensitivity), _drawRangeD(dropdowns.DrawRange),
          _pauseWindow(pauseWindow), _hideOnShowInfoGOs(std::move(hideOnShowInfoGOs)) {}

    // Where the option texts are looked up; without one the terms themselves are shown.
    void SetLocalization(const Localization* localization) { _loc = localization; }
    // The pause window, when it is built after this one.
    void SetPauseWindow(Ref<Window> pauseWindow) { _pauseWindow = pauseWindow; }

    void Start() override;
    void OpenWindow() override;

    void ChangeSound(int index);
    void ChangeMusic(int index);
    void ChangeSensitivity(int index);
    void ChangeDrawRange(int index);
    void BackToPause();
    void OpenInfo();
    // Shows the stored choices, without passing them back to the changer.
    void LoadSettings();

private:
    void FillOptions();

    Ref<Dropdown> _musicD;
    Ref<Dropdown> _soundD;
    Ref<Dropdown> _cameraSensitivityD;
    Ref<Dropdown> _drawRangeD;
    Ref<Window> _pauseWindow;
    std::vector<Ref<GameObject>> _hideOnShowInfoGOs;
    Ref<WindowInfoPopUp> _windowInfo;
    Ref<SettingsChanger> _settingsChanger;
    const Localization* _loc = nullptr;
};

} // namespace hm
