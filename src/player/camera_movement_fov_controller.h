// CameraMovementFovController: widens the camera's field of view a little while the player walks
// and narrows it back when they stop.
#pragma once

#include "platform/camera/scene_camera.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class CameraMovementFovController : public Component {
public:
    // The camera whose view changes; the one on this object when left empty.
    Ref<SceneCamera> SourceCamera;
    // Set by the player's movement: widen while true, narrow back while false.
    bool PlayerMoving = false;
    // Share of the remaining way covered each frame, walking forwards and backwards.
    float smoothSpeed = 0.22f;
    float smoothSpeedBackward = 0.15f;
    // Degrees added to the start view while moving.
    float fovDistance = 5.0f;
    float horizontalAxis = 0.0f;
    float maxFOV = 0.0f;
    float startFOV = 0.0f;
    // 0 until the first SetVerticalAxis: the view is left alone until the player moves.
    float currentSmooth = 0.0f;

    // The walking direction picks the pace: backwards (< 0) is slower.
    void SetVerticalAxis(float value);

    void Start() override;
    void Update() override;
};

} // namespace hm
