// CameraMovementFovController: the per-frame approach of the field of view to its target.
#include "player/camera_movement_fov_controller.h"

namespace hm {

// Records the camera's view at start, with a widened one beside it, then eases between the two;
// nothing moves until SetVerticalAxis has set a pace.
void CameraMovementFovController::Start() {
    if (!SourceCamera)
        SourceCamera = GetComponent<SceneCamera>();
    const SceneCamera* camera = SourceCamera.Get();
    startFOV = camera != nullptr ? camera->FieldOfView() : SceneCamera::DEFAULT_FIELD_OF_VIEW;
    maxFOV = startFOV + fovDistance;
}

void CameraMovementFovController::SetVerticalAxis(float value) {
    currentSmooth = value < 0.0f ? smoothSpeedBackward : smoothSpeed;
}

void CameraMovementFovController::Update() {
    SceneCamera* camera = SourceCamera.Get();
    if (currentSmooth == 0.0f || camera == nullptr)
        return;
    const float from = camera->FieldOfView();
    const float to = PlayerMoving ? maxFOV : startFOV;
    // Covers a share of the remaining gap: with share 0.22, 60 towards 65 gives 61.1, then about
    // 61.96.
    camera->SetFieldOfView(from + (to - from) * currentSmooth);
}

} // namespace hm
