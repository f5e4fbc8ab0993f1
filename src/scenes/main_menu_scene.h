// The "MainMenu" scene: the menu's registry, the pop-ups it shares with the world and the button
// that starts play.
#pragma once

#include <span>

#include "platform/engine/scene.h"
#include "scenes/scene_section.h"

namespace hm {

std::span<const SceneSection> MainMenuSceneSections();
void BuildMainMenuScene(Scene& scene, const GameServices& services = {});

} // namespace hm
