// The client's camera on the player's controller camera.
#include "app/client/player_view.h"

#include <cmath>
#include <vector>

#include "platform/camera/scene_camera.h"
#include "platform/engine/game_object.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

namespace {
// Euler angles read back from a rotation come as 0..360; the viewer's pitch is signed.
float Signed(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f)
        return wrapped - 360.0f;
    if (wrapped < -180.0f)
        return wrapped + 360.0f;
    return wrapped;
}
} // namespace

PlayerController* ActivePlayerController(const VoxelWorld& world) {
    const GameObject* player = world.PlayerObject.Get();
    if (player == nullptr || !player->ActiveInHierarchy())
        return nullptr;
    std::vector<PlayerController*> controllers;
    player->GetComponents(controllers);
    for (PlayerController* controller : controllers)
        if (controller->IsEnabled())
            return controller;
    return nullptr;
}

bool TakePlayerView(const VoxelWorld& world, FreeFlyCamera& viewer) {
    PlayerController* controller = ActivePlayerController(world);
    if (controller == nullptr)
        return false;
    GameObject* camera = controller->CameraObject.Get();
    if (camera == nullptr)
        camera = world.MainCamera.Get();
    const Transform& eye = camera != nullptr ? camera->GetTransform() : controller->GetTransform();
    viewer.Position = world.ToWorldPosition(eye.Position());
    const SceneCamera* lens = camera != nullptr ? camera->GetComponent<SceneCamera>() : nullptr;
    viewer.FieldOfView =
        lens != nullptr ? lens->FieldOfView() : FreeFlyCamera::DEFAULT_FIELD_OF_VIEW;
    // The first-person angles are kept unwrapped by the controller; a decomposed rotation
    // would flip yaw by 180 degrees when looking straight up or down.
    if (const auto* firstPerson = dynamic_cast<const FirstPersonController*>(controller)) {
        viewer.Yaw = firstPerson->Yaw();
        viewer.Pitch = firstPerson->Pitch();
    } else {
        const Vec3 angles = eye.EulerAngles();
        viewer.Yaw = angles.y;
        viewer.Pitch = Signed(angles.x);
    }
    return true;
}

} // namespace hm
