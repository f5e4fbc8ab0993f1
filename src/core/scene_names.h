// Names of the game's scenes, as they are registered with the engine and loaded by name.
#pragma once

#include <string_view>

namespace hm {

constexpr std::string_view LOADING_SCENE_NAME = "Loading";
constexpr std::string_view MAIN_MENU_SCENE_NAME = "MainMenu";
constexpr std::string_view WORLD_SCENE_NAME = "World";

} // namespace hm
