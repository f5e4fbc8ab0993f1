// Handles to running tweens and sequences: safe to keep after the tween has ended.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/engine/object.h"
#include "platform/tween/ease.h"

namespace hm {

class TweenManager;

// Which manager, which slot, which use of that slot. A default id names no tween.
struct TweenId {
    std::uint32_t manager = 0;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

// What Tween and Sequence handles share. Every call on a handle whose tween has ended (or
// whose manager is gone) does nothing and every query answers as for an ended tween.
class TweenHandle {
public:
    // Alive: created and neither completed nor killed (paused and delayed tweens are alive).
    bool IsActive() const;
    bool IsPlaying() const;
    // Ends the tween. With `complete` it first lands on its end value (the end of the current
    // loop when it loops for ever) and OnComplete runs; without, nothing more is called.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Seconds of one loop without the delay (a sequence: the length of its timeline).
    float Duration() const;
    // Forgets the tween without touching it.
    void Reset() { _id = {}; }
    bool IsEmpty() const { return _id.manager == 0; }
    TweenId Id() const { return _id; }

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a._id == b._id; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : _id(id) {}

    void ApplyEase(Ease ease);
    void ApplyLoops(int count, LoopType type);
    void ApplyDelay(float seconds);
    void ApplyRelative(bool isRelative);
    void ApplyUnscaledTime(bool isUnscaled);
    void ApplyLink(const Object& target);
    enum class Callback { Start, Update, StepComplete, Complete };
    void ApplyCallback(Callback which, std::function<void()> callback);

    TweenId _id;
};

// The chainable settings, returning the concrete handle type. Settings are meant for a tween
// that has not started yet (the frame it is created); a tween placed in a sequence keeps the
// delay and loops it had when it was placed.
template <class Self>
class TweenOptions : public TweenHandle {
public:
    Self& SetEase(Ease ease) {
        ApplyEase(ease);
        return Me();
    }
    // `count` -1 loops for ever; 0 is taken as 1.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        ApplyLoops(count, type);
        return Me();
    }
    // Seconds before the first loop; the start value is read when it has passed.
    Self& SetDelay(float seconds) {
        ApplyDelay(seconds);
        return Me();
    }
    // The end value given at creation is an offset from the start value.
    Self& SetRelative(bool isRelative = true) {
        ApplyRelative(isRelative);
        return Me();
    }
    // Real time instead of game time: keeps running while the time scale is 0.
    Self& SetUnscaledTime(bool isUnscaled = true) {
        ApplyUnscaledTime(isUnscaled);
        return Me();
    }
    // When `target` is destroyed the tween dies silently: its setter and callbacks are never
    // called again.
    Self& SetLink(const Object& target) {
        ApplyLink(target);
        return Me();
    }
    // Once, after the delay, just before the start value is read.
    Self& OnStart(std::function<void()> f) { return Call(Callback::Start, std::move(f)); }
    // After every write of the value.
    Self& OnUpdate(std::function<void()> f) { return Call(Callback::Update, std::move(f)); }
    // At the end of every loop, the last one included.
    Self& OnStepComplete(std::function<void()> f) {
        return Call(Callback::StepComplete, std::move(f));
    }
    // When the tween finishes, or on Kill(true). The handle already reads inactive here.
    Self& OnComplete(std::function<void()> f) { return Call(Callback::Complete, std::move(f)); }

protected:
    TweenOptions() = default;
    explicit TweenOptions(TweenId id) : TweenHandle(id) {}

private:
    Self& Me() { return static_cast<Self&>(*this); }
    Self& Call(Callback which, std::function<void()> f) {
        ApplyCallback(which, std::move(f));
        return Me();
    }
};

class Tween final : public TweenOptions<Tween> {
public:
    Tween() = default;

private:
    friend class TweenManager;
    friend class Sequence;
    explicit Tween(TweenId id) : TweenOptions(id) {}
};

// A timeline of tweens that plays as one tween: its own loops, ease (applied to the whole
// timeline), delay, link and callbacks. Build it in the frame it is created: it starts on the
// next tween update and takes nothing new after that (an empty one simply ends). Children
// must not have run yet; from then on only the sequence drives them (their own Pause and
// unscaled flag are ignored, their links still apply). Kill(true) plays the rest of the
// timeline at once, so the callbacks on it still run. Sequences do not nest.
class Sequence final : public TweenOptions<Sequence> {
public:
    Sequence() = default;
    operator Tween() const { return Tween(_id); }

    // After everything placed so far.
    Sequence& Append(const Tween& tween);
    // At the same moment as the tween or interval placed last.
    Sequence& Join(const Tween& tween);
    // At `at` seconds from the start of the timeline.
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Run when the timeline passes this moment playing forwards.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    friend class TweenManager;
    explicit Sequence(TweenId id) : TweenOptions(id) {}
};

} // namespace hm
