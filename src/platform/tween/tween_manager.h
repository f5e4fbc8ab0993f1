// TweenManager: creates tweens and sequences and advances them once per frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/math/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_channel.h"

namespace hm {

class Engine;
struct Time;

namespace detail {
struct TweenCore;
}

// One per engine, created by whoever owns the engine and destroyed before it. Tweens advance
// in the engine's AfterUpdate phase by the frame's game time (or real time, for tweens set to
// unscaled time). A tween created in a component's Update first moves that same frame; one
// created from a tween callback, on the next. Everything runs on the main thread.
class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Animates the value behind `getter`/`setter` from what the getter reads when the tween
    // starts to `end`. The value is a float, Vec2, Vec3 or Color.
    template <class Get, class Set>
    Tween To(Get getter, Set setter, const TweenValueOf<Get>& end, float duration) {
        using T = TweenValueOf<Get>;
        return To(
            std::make_unique<FunctionChannel<T, Get, Set>>(std::move(getter), std::move(setter)),
            TweenValueTraits<T>::Widen(end), duration);
    }
    Tween To(std::unique_ptr<TweenChannel> channel, const Vec4& end, float duration);

    // Shakes the value away from its start by `amount` and back (see PunchCurve); it ends on
    // the start value.
    template <class Get, class Set>
    Tween Punch(Get getter, Set setter, const TweenValueOf<Get>& amount, float duration,
                int vibrations = 5, float elasticity = 1.0f) {
        using T = TweenValueOf<Get>;
        return Punch(
            std::make_unique<FunctionChannel<T, Get, Set>>(std::move(getter), std::move(setter)),
            TweenValueTraits<T>::Widen(amount), duration, vibrations, elasticity);
    }
    Tween Punch(std::unique_ptr<TweenChannel> channel, const Vec4& amount, float duration,
                int vibrations, float elasticity);

    Sequence CreateSequence();
    // Runs `callback` once after `seconds`: a tween without a value, so links apply to it.
    Tween CallAfter(float seconds, std::function<void()> callback);

    // Kills every tween linked to `target`; returns how many.
    int KillTarget(const Object& target, bool complete = false);
    void KillAll(bool complete = false);
    // Live tweens, sequence children included.
    std::size_t LiveCount() const;

private:
    friend class TweenHandle;
    friend class Sequence;
    enum class Progress { Died, Running, Finished };
    enum class Placement { Append, Join, Insert };
    struct ActiveEntry {
        std::uint32_t index;
        std::uint32_t generation;
    };

    static TweenManager* Owner(const TweenId& id);
    // The live tween behind a handle of any manager, or null.
    static detail::TweenCore* ResolveAny(const TweenId& id);
    detail::TweenCore* Resolve(const TweenId& id);
    TweenId IdOf(std::uint32_t index) const;
    std::uint32_t Allocate();
    std::uint32_t CreateValue(std::unique_ptr<TweenChannel> channel, const Vec4& target,
                              float duration);
    bool IsAlive(const detail::TweenCore& core, std::uint32_t generation) const;

    // Lifetime: a dead tween's record is kept until no callback of this manager is running,
    // so a callback never outlives the function object that holds it.
    void Kill(std::uint32_t index, bool complete);
    void Retire(std::uint32_t index);
    void Finish(std::uint32_t index);
    void Complete(std::uint32_t index);
    void FlushReleases();

    // Playback (tween_playback.cpp).
    void Advance(const Time& time);
    void Step(std::uint32_t index, double deltaTime);
    bool StartTween(detail::TweenCore& core);
    Progress GotoValue(detail::TweenCore& core, double from, double to, bool isForward);
    Progress AdvanceSequence(detail::TweenCore& sequence, double to);
    bool MoveChildren(detail::TweenCore& sequence, double target);
    bool RewindChildren(detail::TweenCore& sequence);
    bool BeginSequenceLoop(detail::TweenCore& sequence);
    // Kill(true): lands on the end; false when a callback killed the tween on the way.
    bool JumpToEnd(detail::TweenCore& core);

    // Sequence building (tween_sequence.cpp).
    bool Place(const TweenId& sequence, const TweenId& child, Placement placement, float at);
    void AddInterval(const TweenId& sequence, float seconds);
    void AddCallback(const TweenId& sequence, std::function<void()> callback, bool isAppend,
                     float at);

    Engine* _engine;
    std::uint32_t _id;
    Subscription _phase;
    std::vector<std::unique_ptr<detail::TweenCore>> _slots;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _pendingRelease;
    // Tweens that advance on their own (not sequence children), in creation order.
    std::vector<ActiveEntry> _active;
    int _busy = 0;
};

} // namespace hm
