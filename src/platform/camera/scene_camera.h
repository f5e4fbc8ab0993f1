// SceneCamera: the lens of a camera object in the scene. The object's transform is the eye; the
// client builds its view from this and the game may widen or narrow it while playing.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class SceneCamera : public Component {
public:
    static constexpr float DEFAULT_FIELD_OF_VIEW = 60.0f;
    // Kept inside these bounds so a projection built from it never degenerates.
    static constexpr float MIN_FIELD_OF_VIEW = 1.0f;
    static constexpr float MAX_FIELD_OF_VIEW = 179.0f;

    // Vertical field of view, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    // Clamped to the bounds above; a value that is not a number is refused.
    void SetFieldOfView(float degrees);

private:
    float _fieldOfView = DEFAULT_FIELD_OF_VIEW;
};

} // namespace hm
