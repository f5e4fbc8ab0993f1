// The main menu's language window, its side buttons (language, privacy policy, social page),
// and the first-launch consent and privacy panels.
#pragma once

#include <string_view>

#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

inline constexpr std::string_view LANGUAGE_WINDOW_NAME = "ChooseLanguageWindow";
inline constexpr std::string_view LANGUAGE_BUTTON_PREFIX = "Language ";

// "SideButtons" canvas: "LanguageButton", "PolicyButton" and "FacebookButton".
void BuildSideButtons(Scene& scene, const GameServices& services);
// "LanguageWindowCanvas/ChooseLanguageWindow": one "Language <code>" button per language and
// "LanguageClose".
void BuildLanguageWindow(Scene& scene, const GameServices& services);
// "Legal" canvas over everything: "PolicyPrivateActivity" with "PrivacyRead" and "PrivacyOk",
// then "GDRP" with "GdprAccept", "GdprPolicy" and "GdprExit".
void BuildConsentPanels(Scene& scene, const GameServices& services);

} // namespace hm
