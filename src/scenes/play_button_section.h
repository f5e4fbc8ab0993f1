// The provisional play button of the main menu: one centred button that loads the world scene,
// until the real menu windows draw themselves.
#pragma once

#include <string_view>

#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

// "PlayMenu/PlayButton" is the path scripts and tests press.
constexpr std::string_view PLAY_MENU_ROOT = "PlayMenu";
constexpr std::string_view PLAY_BUTTON_NAME = "PlayButton";

void BuildPlayButton(Scene& scene, const GameServices& services);

} // namespace hm
