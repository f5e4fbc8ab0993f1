// FillCrosshair: the linear scale tween and its end.
#include "player/fill_crosshair.h"

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_shortcuts.h"

namespace hm {

void FillCrosshair::Awake() {
    _myTransform = &GetTransform();
}

void FillCrosshair::OnDisable() {
    StopChangeScale();
}

void FillCrosshair::ChangeScale(float seconds) {
    if (!_myTween.IsEmpty()) {
        if (_myTween.IsActive())
            return;
        // Killed from outside (with every tween of its object, say): a new fill may start.
        _myTween.Reset();
    }
    TweenManager* tweens = GetEngine().System<TweenManager>();
    if (tweens == nullptr || _myTransform == nullptr)
        return;
    _myTween = TweenLocalScale(*tweens, *_myTransform, _loadSize, seconds)
                   .SetEase(Ease::Linear)
                   .OnComplete([this] { StopChangeScale(); });
}

void FillCrosshair::StopChangeScale() {
    if (_myTween.IsEmpty())
        return;
    _myTween.Kill();
    _myTween.Reset();
    if (_myTransform != nullptr)
        _myTransform->SetLocalScale({0.0f, 0.0f, 0.0f});
}

} // namespace hm
