// AnimationFromSource: the per-step copy of the source's motion and the restore on stop.
#include "player/animation_from_source.h"

#include "platform/engine/transform.h"

namespace hm {

void AnimationFromSource::RecordSource(const GameObject& source) {
    const Transform& transform = source.GetTransform();
    _lastSourcePosition = transform.Position();
    _lastSourceRotate = transform.Rotation();
}

void AnimationFromSource::Play() {
    const GameObject* source = Source.Get();
    if (source == nullptr)
        return;
    RecordSource(*source);
    _play = true;
}

void AnimationFromSource::SetBaseFrame() {
    if (const GameObject* source = Source.Get())
        RecordSource(*source);
}

void AnimationFromSource::Stop() {
    _play = false;
    if (!ResetLocalTransformAfterStop)
        return;
    if (CacheObjectTransform* cached = CachedLocalTransform.Get())
        cached->Restore();
}

void AnimationFromSource::FixedUpdate() {
    const GameObject* source = Source.Get();
    if (!_play || source == nullptr)
        return;
    const Transform& from = source->GetTransform();
    // Both differences are measured from the pose stored by the previous step, by Play or by
    // SetBaseFrame, so the item keeps its own offset from the source.
    _positioDiff = from.Position() - _lastSourcePosition;
    // The new rotation times the inverse of the old one is the turn that leads from old to new
    // when multiplied on the left, which is why it also goes on the left of the item's rotation
    // below.
    _rotateDiff = from.Rotation() * glm::inverse(_lastSourceRotate);
    Transform& own = GetTransform();
    own.SetLocalPosition(own.LocalPosition() + _positioDiff);
    own.SetLocalRotation(_rotateDiff * own.LocalRotation());
    // Moving the baseline on makes each step copy its own change alone. Without it a source going
    // 0, 1, 2 would push the item by 1 and then by 2.
    RecordSource(*source);
}

} // namespace hm
