// SceneCamera: the guarded field of view.
#include "platform/camera/scene_camera.h"

#include <algorithm>
#include <cmath>

namespace hm {

void SceneCamera::SetFieldOfView(float degrees) {
    if (std::isnan(degrees))
        return;
    _fieldOfView = std::clamp(degrees, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
}

} // namespace hm
