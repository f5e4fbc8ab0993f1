// FreeFlyCamera: the viewer of a world scene without a character: flies where the input state
// points it (axes move, look turns, Jump rises, Down sinks, Run hurries).
#pragma once

#include "platform/engine/input_state.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"

namespace hm {

struct FreeFlyCamera {
    static constexpr float SPEED = 8.0f; // voxels per second
    static constexpr float RUN_FACTOR = 3.0f;
    static constexpr float DEGREES_PER_LOOK = 2.0f;
    static constexpr float MAX_PITCH = 89.0f;
    static constexpr float DEFAULT_FIELD_OF_VIEW = 70.0f;

    DVec3 Position{0.0};
    float Yaw = 0.0f;
    float Pitch = 20.0f; // degrees, positive looks down
    // Vertical, in degrees; the player's scene camera sets it while it drives the view.
    float FieldOfView = DEFAULT_FIELD_OF_VIEW;

    void Update(const InputState& input, float deltaTime);
    // The render camera in scene space: the world position less the floating origin's pivot.
    Camera ViewCamera(const DVec3& pivot, float farPlane) const;
};

} // namespace hm
