// The world scene's fly button with its offer pop-up, and the pause handler and window.
#pragma once

#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

// "UI/Fly/FlyButton" (with its time label "UI/Fly/FlyButton/Time") and "UI/FlyPopUp".
void BuildFlight(Scene& scene, const GameServices& services);
// "UI/PauseWindow" with "Continue", "Settings" and "MainMenu", its shared background
// "UI/CommonBackground", and the "PauseHandler" that opens it.
void BuildPause(Scene& scene, const GameServices& services);

} // namespace hm
