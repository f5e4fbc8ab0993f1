// The "MainMenu" scene: the menu's registry, its two main windows and the components it
// shares with the world (pop-ups, shop, skins).
#pragma once

#include <span>

#include "platform/engine/scene.h"
#include "scenes/scene_section.h"

namespace hm {

std::span<const SceneSection> MainMenuSceneSections();
void BuildMainMenuScene(Scene& scene, const GameServices& services = {});

} // namespace hm
