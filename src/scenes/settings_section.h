// The world scene's settings: the changer that applies them and the settings window.
#pragma once

#include <string_view>

#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

inline constexpr std::string_view SETTINGS_WINDOW_NAME = "SettingsWindow";

// "Settings" carries the SettingsChanger and PlayerGraphicSettings; "UI/SettingsWindow" the
// window, whose "Panel" holds the "SoundDropdown", "MusicDropdown", "SensitivityDropdown" and
// "DrawRangeDropdown", and the "SettingsBack" and "SettingsInfo" buttons.
void BuildSettings(Scene& scene, const GameServices& services);

} // namespace hm
