// ZoomAnimation: the looping three-step scale sequence.
#include "ui/zoom_animation.h"

#include "platform/engine/engine.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_shortcuts.h"

namespace hm {

// Builds one endless scale sequence at start, which enabling and disabling the component then
// plays and pauses.
void ZoomAnimation::Start() {
    TweenManager* tweens = GetEngine().System<TweenManager>();
    if (!tweens)
        return;
    _myTransform = &GetTransform();
    // Only x is kept, and the last step applies it to all three axes, so the widget should start
    // uniformly scaled.
    _cacheScale = _myTransform->LocalScale().x;
    _sequence = tweens->CreateSequence();
    for (const float scale : {_minScale, _maxScale, _cacheScale})
        _sequence.Append(
            TweenLocalScale(*tweens, *_myTransform, Vec3(scale), _duration).SetEase(_ease));
    _sequence.SetLoops(-1).SetLink(*this);
}

void ZoomAnimation::OnEnable() {
    _sequence.Play();
}

void ZoomAnimation::OnDisable() {
    _sequence.Pause();
}

} // namespace hm
