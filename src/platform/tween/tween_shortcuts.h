// Ready-made tweens for transforms and plain fields; each is linked to the object it writes.
#pragma once

#include <type_traits>

#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/math/math.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"

namespace hm {

Tween TweenLocalScale(TweenManager& tweens, Transform& transform, Vec3 end, float duration);
Tween TweenLocalPosition(TweenManager& tweens, Transform& transform, Vec3 end, float duration);
Tween TweenPosition(TweenManager& tweens, Transform& transform, Vec3 end, float duration);
// Turns by `eulerDegrees` on top of the local rotation the tween starts from; the angles are
// not wrapped, so 360 about one axis is one full turn and 720 two.
Tween TweenLocalRotateBy(TweenManager& tweens, Transform& transform, Vec3 eulerDegrees,
                         float duration);
Tween PunchLocalScale(TweenManager& tweens, Transform& transform, Vec3 amount, float duration,
                      int vibrations = 5, float elasticity = 1.0f);
Tween PunchLocalPosition(TweenManager& tweens, Transform& transform, Vec3 amount, float duration,
                         int vibrations = 5, float elasticity = 1.0f);

// A field that lives inside `owner` (a component's own float, say); the tween dies with it.
template <TweenValue T>
Tween TweenField(TweenManager& tweens, const Object& owner, T& field,
                 const std::type_identity_t<T>& end, float duration) {
    T* target = &field;
    return tweens
        .To([target] { return *target; }, [target](const T& value) { *target = value; }, end,
            duration)
        .SetLink(owner);
}

} // namespace hm
