// Puts the interaction handler and the hunger clock next to the avatar and its controllers.
#include "scenes/player_actions_section.h"

#include <string>

#include "platform/anim/animator.h"
#include "player/camera_movement_fov_controller.h"
#include "player/hungry.h"
#include "player/player_events_handler.h"
#include "scenes/player_views_section.h"
#include "scenes/scene_section.h"
#include "scenes/voxel_world_section.h"

namespace hm {

void BuildPlayerActions(Scene& scene, const GameServices& /*services*/) {
    GameObject* character = scene.FindByPath("Player/" + std::string(PLAYER_CHARACTER_OBJECT));
    if (character == nullptr) {
        // A world without voxel data (a bare test scene) has no avatar; the two still stand
        // in the scene so its registry reads as it always does, and find nothing to act on.
        GameObject& actions = CreateUnderRoot(scene, "Player", "PlayerActions");
        actions.AddComponent<PlayerEventsHandler>();
        actions.AddComponent<Hungry>();
        return;
    }
    PlayerEventsHandler& handler = character->AddComponent<PlayerEventsHandler>();
    Transform& t = character->GetTransform();
    const std::string camera =
        std::string(CAM_TRANS_FPS_OBJECT) + "/" + std::string(PLAYER_CAMERA_OBJECT);
    if (Transform* cam = t.Find(camera)) {
        handler._cameraFovController =
            cam->GetGameObject().GetComponent<CameraMovementFovController>();
        if (Transform* hands = cam->Find(PLAYER_HANDS_OBJECT)) {
            // The hands model draws the item in hand itself (PlayerLooks) and stays shown; a
            // pooled held object hangs from it.
            handler._FPSItemHolder = hands->GetGameObject();
            handler.FirstPersonItemAnimator = hands->GetGameObject().GetComponent<Animator>();
        }
    }
    const std::string body =
        std::string(CROUNCH_LINK_OBJECT) + "/" + std::string(PLAYER_VISUAL_OBJECT);
    if (Transform* visual = t.Find(body)) {
        handler._rightHand = visual->GetGameObject();
        handler._leftHand = visual->GetGameObject();
    }
    // Twenty hunger points last ten minutes of play; an empty stomach then costs a life point
    // every four seconds, time enough to find food.
    Hungry& hungry = character->AddComponent<Hungry>();
    hungry._timeToDecreaseHungry = 30.0f;
    hungry._timeToDecreaseHealth = 4.0f;
}

} // namespace hm
