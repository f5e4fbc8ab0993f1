// The record behind one tween or sequence; only the tween module's own files read it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/object.h"
#include "platform/math/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_channel.h"

namespace hm::detail {

constexpr std::uint32_t NO_PARENT = 0xFFFFFFFFu;

// A tween placed on a sequence's timeline. `generation` detects a child killed on its own.
struct SequenceChild {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    double at = 0.0;
    double span = 0.0;
};

struct TweenCore {
    // Bumped when the tween dies, so every handle to it reads inactive from then on.
    std::uint32_t generation = 1;
    bool isLive = false;
    bool isSequence = false;
    bool isStarted = false;
    bool isPaused = false;
    bool isUnscaled = false;
    bool isRelative = false;
    bool isPunch = false;
    // Set while Kill(true) runs, so a callback that kills the same tween again is ignored.
    bool isKilling = false;
    // Incremental sequences restart their children from wherever they stand: the next start
    // keeps the change and moves both ends.
    bool isRestartRelative = false;
    bool hasLink = false;
    std::uint32_t parent = NO_PARENT;
    ObjectHandle link;

    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float delay = 0.0f;
    float duration = 0.0f;
    int vibrations = 1;
    float elasticity = 0.0f;
    // Seconds since creation, delay included; for a sequence child, its place on the
    // parent's timeline, -1 while the parent has not reached it.
    double elapsed = 0.0;

    std::unique_ptr<TweenChannel> channel;
    // `target` is the end value (or the offset, or the punch) as given; the others are fixed
    // when the tween starts.
    Vec4 target{0.0f};
    Vec4 start{0.0f};
    Vec4 end{0.0f};
    Vec4 change{0.0f};

    // Sequence timeline, children sorted by `at`.
    std::vector<SequenceChild> children;
    double length = 0.0;
    double lastAt = 0.0;
    double local = 0.0;
    std::int64_t loop = 0;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;

    // Back to a blank record; the generation and the children's capacity survive reuse.
    void Recycle() {
        const std::uint32_t keptGeneration = generation;
        std::vector<SequenceChild> keptChildren = std::move(children);
        keptChildren.clear();
        *this = TweenCore{};
        generation = keptGeneration;
        children = std::move(keptChildren);
    }
};

} // namespace hm::detail
