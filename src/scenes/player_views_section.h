// The player's two views in the world scene: the third-person controller beside the first-person
// one, the camera anchors, the body and hands models, and the crosshairs on the interface.
#pragma once

#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "player/change_player_controller.h"

namespace hm {

// Object names, for the client and the tests. The character's parts lie under
// "Player/PlayerCharacter"; the crosshairs under "UI".
constexpr std::string_view PLAYER_CAMERA_OBJECT = "PlayerCamera";
constexpr std::string_view CAM_TRANS_FPS_OBJECT = "CamTransFPS";
constexpr std::string_view CAMERA_PIVOT_TPS_OBJECT = "CameraPivotTPS";
constexpr std::string_view CAM_TRANS_TPS_OBJECT = "CamTransTPS";
constexpr std::string_view CROUNCH_LINK_OBJECT = "CrounchLink";
constexpr std::string_view PLAYER_VISUAL_OBJECT = "PlayerVisual";
constexpr std::string_view PLAYER_HEAD_OBJECT = "Head";
constexpr std::string_view PLAYER_BODY_OBJECT = "Body";
constexpr std::string_view PLAYER_HANDS_OBJECT = "PlayerHands";
constexpr std::string_view CROSSHAIR_OBJECT = "Crosshair";
constexpr std::string_view CROSSHAIR_TPS_OBJECT = "CrosshairTPS";
constexpr std::string_view FILL_CROSSHAIR_OBJECT = "FillCrosshair";
// Where the client finds the two crosshairs in the scene.
constexpr std::string_view CROSSHAIR_PATH = "UI/Crosshair";
constexpr std::string_view CROSSHAIR_TPS_PATH = "UI/CrosshairTPS";

// Rigs and animation controller assets of the two bodies.
constexpr std::string_view PLAYER_RIG = "Player";
constexpr std::string_view PLAYER_HANDS_RIG = "PlayerHands";
constexpr std::string_view THIRD_PERSON_CONTROLLER_ASSET = "PlayerThirdPerson";
constexpr std::string_view FIRST_PERSON_CONTROLLER_ASSET = "PlayerFirstPerson";

// Gives the character (which already has its first-person controller) the third-person
// controller, switched off, and every object both views need; returns the camera.
GameObject& AddPlayerViews(Scene& scene, GameObject& character);
// The view switch over the scene's character, on `object`; without a character it has nothing
// to switch and stays quiet.
ChangePlayerController& AddChangePlayerController(Scene& scene, GameObject& object);
// "Crosshair" (with "FillCrosshair" inside) and "CrosshairTPS" on the interface canvas, handed
// to the character's controllers.
void BuildCrosshairs(Scene& scene);

} // namespace hm
