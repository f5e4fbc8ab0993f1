// The world scene's touch HUD: joystick, buttons, quick panel, bars and the controls tip.
#pragma once

#include <string_view>

#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

// The safe-area panel under the interface root that holds the whole HUD.
constexpr std::string_view HUD_SAFE_AREA_OBJECT = "HudSafeArea";
constexpr std::string_view MOBILE_CONTROLLER_OBJECT = "MobileController";
constexpr std::string_view HUD_CONTROLS_OBJECT = "Controls";
constexpr std::string_view TOUCH_BUTTONS_OBJECT = "TouchButtons";
constexpr std::string_view PLAYER_BARS_OBJECT = "PlayerBars";
constexpr std::string_view INVENTORY_BUTTON_OBJECT = "InventoryB";
constexpr std::string_view CONTROLS_TIP_OBJECT = "ControlsTip";

// Canvas units (the interface's 1280 x 720 reference) of the smallest HUD hit area: 9 mm on a
// six-inch phone is 87 to 93 units across the 16:9 to 20:9 shapes, so 96 leaves a margin.
constexpr float HUD_MIN_HIT_SIZE = 96.0f;

void BuildTouchHud(Scene& scene, const GameServices& services);

} // namespace hm
