// Transform tweens: thin getter/setter pairs linked to the transform's object.
#include "platform/tween/tween_shortcuts.h"

#include <memory>

#include "platform/engine/game_object.h"

namespace hm {

namespace {

// Writes the start rotation turned by the tweened Euler offset, so the angles never pass
// through a quaternion round trip that would fold 360 back to 0.
class RotateByChannel final : public TweenChannel {
public:
    explicit RotateByChannel(Transform& transform) : _transform(&transform) {}
    // Called when the tween captures its start. It remembers the rotation and reports a zero
    // offset, so the tween runs from 0 to the requested angles.
    Vec4 Get() override {
        _base = _transform->LocalRotation();
        return Vec4(0.0f);
    }
    // Starts from _base each time, not from the current rotation, so rounding does not build up
    // over frames. For a turn of 360, half way writes an offset of 180.
    void Set(const Vec4& value) override {
        _transform->SetLocalRotation(_base * QuatFromEulerDegrees(Vec3(value)));
    }

private:
    Transform* _transform;
    Quat _base{1.0f, 0.0f, 0.0f, 0.0f};
};

// These helpers capture the transform by reference, so it must outlive the tween's last call; the
// link set by the functions below ends the tween once the object is gone.
auto LocalScaleGetter(Transform& t) {
    return [&t] { return t.LocalScale(); };
}
auto LocalScaleSetter(Transform& t) {
    return [&t](Vec3 v) { t.SetLocalScale(v); };
}
auto LocalPositionGetter(Transform& t) {
    return [&t] { return t.LocalPosition(); };
}
auto LocalPositionSetter(Transform& t) {
    return [&t](Vec3 v) { t.SetLocalPosition(v); };
}

} // namespace

Tween TweenLocalScale(TweenManager& tweens, Transform& transform, Vec3 end, float duration) {
    return tweens.To(LocalScaleGetter(transform), LocalScaleSetter(transform), end, duration)
        .SetLink(transform.GetGameObject());
}

Tween TweenLocalPosition(TweenManager& tweens, Transform& transform, Vec3 end, float duration) {
    return tweens.To(LocalPositionGetter(transform), LocalPositionSetter(transform), end, duration)
        .SetLink(transform.GetGameObject());
}

// Reads and writes Position, not LocalPosition. The start is read when the tween starts, not when
// this is called.
Tween TweenPosition(TweenManager& tweens, Transform& transform, Vec3 end, float duration) {
    return tweens
        .To([&transform] { return transform.Position(); },
            [&transform](Vec3 v) { transform.SetPosition(v); }, end, duration)
        .SetLink(transform.GetGameObject());
}

Tween TweenLocalRotateBy(TweenManager& tweens, Transform& transform, Vec3 eulerDegrees,
                         float duration) {
    // Passes a ready channel, so the angles go in as a Vec4 directly; the fourth component is
    // unused.
    return tweens
        .To(std::make_unique<RotateByChannel>(transform), Vec4(eulerDegrees, 0.0f), duration)
        .SetLink(transform.GetGameObject());
}

// `amount` is an offset from the scale at the start, not a scale to reach. A punch started while
// another is shaking the same scale takes the shaken value as its start and ends there.
Tween PunchLocalScale(TweenManager& tweens, Transform& transform, Vec3 amount, float duration,
                      int vibrations, float elasticity) {
    return tweens
        .Punch(LocalScaleGetter(transform), LocalScaleSetter(transform), amount, duration,
               vibrations, elasticity)
        .SetLink(transform.GetGameObject());
}

Tween PunchLocalPosition(TweenManager& tweens, Transform& transform, Vec3 amount, float duration,
                         int vibrations, float elasticity) {
    return tweens
        .Punch(LocalPositionGetter(transform), LocalPositionSetter(transform), amount, duration,
               vibrations, elasticity)
        .SetLink(transform.GetGameObject());
}

} // namespace hm
