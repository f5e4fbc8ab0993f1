// FillCrosshair: a mark inside the crosshair that grows to full size over a given time, showing
// how far a timed action (a fishing bite, say) has come.
#pragma once

#include "platform/engine/component.h"
#include "platform/math/math.h"
#include "platform/tween/tween.h"

namespace hm {

class Transform;

class FillCrosshair : public Component {
public:
    explicit FillCrosshair(Vec3 loadSize = {0.96f, 0.96f, 0.96f}) : _loadSize(loadSize) {}

    // Grows the mark from its present scale to full size over `seconds`, then empties it. A
    // fill already running goes on as it was.
    void ChangeScale(float seconds);
    // Ends a running fill and empties the mark.
    void StopChangeScale();
    bool IsFilling() const { return _myTween.IsActive(); }

    void Awake() override;
    void OnDisable() override;

private:
    Transform* _myTransform = nullptr;
    Tween _myTween;
    Vec3 _loadSize;
};

} // namespace hm
