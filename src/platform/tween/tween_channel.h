// The value a tween drives, seen as four floats so float, Vec2, Vec3 and Color share one path.
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "platform/math/math.h"

namespace hm {

template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static Vec4 Widen(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    static float Narrow(const Vec4& v) { return v.x; }
};

template <>
struct TweenValueTraits<Vec2> {
    static Vec4 Widen(Vec2 v) { return {v.x, v.y, 0.0f, 0.0f}; }
    static Vec2 Narrow(const Vec4& v) { return {v.x, v.y}; }
};

template <>
struct TweenValueTraits<Vec3> {
    static Vec4 Widen(Vec3 v) { return {v.x, v.y, v.z, 0.0f}; }
    static Vec3 Narrow(const Vec4& v) { return {v.x, v.y, v.z}; }
};

template <>
struct TweenValueTraits<Color> {
    static Vec4 Widen(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color Narrow(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

template <class T>
concept TweenValue = requires(const T& value, const Vec4& wide) {
    { TweenValueTraits<T>::Widen(value) } -> std::same_as<Vec4>;
    { TweenValueTraits<T>::Narrow(wide) } -> std::same_as<T>;
};

// The value type a getter returns.
template <class Get>
using TweenValueOf = std::decay_t<std::invoke_result_t<Get&>>;

// Reads the value when a tween starts and writes it every frame. Custom channels cover values
// the ready-made helpers do not reach (a rotation built on the start pose, for instance).
class TweenChannel {
public:
    virtual ~TweenChannel() = default;
    virtual Vec4 Get() = 0;
    virtual void Set(const Vec4& value) = 0;
};

template <TweenValue T, class Getter, class Setter>
class FunctionChannel final : public TweenChannel {
public:
    FunctionChannel(Getter get, Setter set) : _get(std::move(get)), _set(std::move(set)) {}
    Vec4 Get() override { return TweenValueTraits<T>::Widen(static_cast<T>(_get())); }
    void Set(const Vec4& value) override { _set(TweenValueTraits<T>::Narrow(value)); }

private:
    Getter _get;
    Setter _set;
};

} // namespace hm
