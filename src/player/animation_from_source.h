// AnimationFromSource: makes a held item copy the motion of another object (the hand that holds
// it in an animation), step by step, on top of its own place.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "player/cache_object_transform.h"

namespace hm {

class AnimationFromSource : public Component {
public:
    // The object whose motion is copied.
    Ref<GameObject> Source;
    // The item's pose as it was made, put back on Stop when ResetLocalTransformAfterStop.
    Ref<CacheObjectTransform> CachedLocalTransform;
    bool ResetLocalTransformAfterStop = false;

    // Starts following from the source's pose now; does nothing without a source.
    void Play();
    void Stop();
    // Takes the source's pose now as the one the next step measures from, so a jump of the
    // source (re-parented, say) is not copied.
    void SetBaseFrame();
    bool IsPlaying() const { return _play; }

    // Copies the source's change since the last step: moved by its world displacement and
    // turned by its world rotation change.
    void FixedUpdate() override;

private:
    void RecordSource(const GameObject& source);

    Vec3 _lastSourcePosition{0.0f};
    Quat _lastSourceRotate{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _positioDiff{0.0f};
    Quat _rotateDiff{1.0f, 0.0f, 0.0f, 0.0f};
    bool _play = false;
};

} // namespace hm
