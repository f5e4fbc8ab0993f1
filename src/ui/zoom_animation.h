// ZoomAnimation: a slow breathing scale on a widget that asks to be noticed.
#pragma once

#include "platform/engine/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace hm {

class Transform;

// For ever: down to the minimum scale, up to the maximum, back to the scale it started with,
// each step over the duration. Paused while the component is disabled.
class ZoomAnimation : public Component {
public:
    explicit ZoomAnimation(float minScale = 0.9f, float maxScale = 1.1f, float duration = 0.5f,
                           Ease ease = Ease::Linear)
        : _minScale(minScale), _maxScale(maxScale), _duration(duration), _ease(ease) {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _minScale;
    float _maxScale;
    float _duration;
    Ease _ease;
    Transform* _myTransform = nullptr;
    float _cacheScale = 1.0f;
    Sequence _sequence;
};

} // namespace hm
