// The message toast and the information pop-up, with their panels, shared by both scenes.
#pragma once

#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

// Builds "UI/UniversalPopUp" and "UI/WindowInfoPopUp" on the scene's interface canvas.
void BuildPopUps(Scene& scene, const GameServices& services);

// The scene's interface canvas ("UI"), scaled from a phone-sized reference layout.
GameObject& InterfaceRoot(Scene& scene);

} // namespace hm
