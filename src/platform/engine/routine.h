// Routines: coroutines that a component runs across frames and that die with it.
//
//   Routine Blink(Renderer& r) {
//       for (int i = 0; i < 3; ++i) {
//           r.visible = !r.visible;
//           co_await WaitSeconds{0.1f};
//       }
//   }
//   StartRoutine(Blink(renderer));
//
// A routine may also `co_await` another Routine, which runs to its end before the caller goes on.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/coroutine.h"

namespace hm {

enum class RoutineWait { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until };

// The wait of a running routine chain; nested routines share their root's state.
struct RoutineState {
    RoutineWait wait = RoutineWait::None;
    double resumeAt = 0.0;
    std::uint64_t frame = 0;
    bool yieldedInEndOfFrame = false;
    std::function<bool()> until;
    co::coroutine_handle<> leaf;
};

class RoutineScheduler;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        RoutineScheduler* scheduler = nullptr;
        co::coroutine_handle<> continuation;
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.continuation) {
                    p.state->leaf = p.continuation;
                    return p.continuation;
                }
                return co::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine from another runs the inner one as part of the same chain.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    co::coroutine_handle<> await_suspend(Handle parent) noexcept {
        promise_type& child = _handle.promise();
        child.state = parent.promise().state;
        child.scheduler = parent.promise().scheduler;
        child.continuation = parent;
        child.state->leaf = _handle;
        return _handle;
    }
    void await_resume() {
        if (_handle && _handle.promise().failure)
            std::rethrow_exception(_handle.promise().failure);
    }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle)
            std::exchange(_handle, {}).destroy();
    }

    Handle _handle;
};

// Shared by the awaitables: record what the chain waits for and which frame it parked on.
namespace detail {
void ParkRoutine(Routine::Handle h, RoutineWait wait, double duration,
                 std::function<bool()> until = {});
}

// Resumes after this many seconds of game time (never while the time scale is 0).
struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::ParkRoutine(h, RoutineWait::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes after this many real seconds, whatever the time scale.
struct WaitRealSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::ParkRoutine(h, RoutineWait::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::ParkRoutine(h, RoutineWait::NextFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after LateUpdate.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::ParkRoutine(h, RoutineWait::EndOfFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first routine step at which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const {
        detail::ParkRoutine(h, RoutineWait::Until, 0.0, condition);
    }
    void await_resume() const noexcept {}
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

} // namespace hm
