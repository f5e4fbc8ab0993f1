// TweenManager: placing tweens, intervals and callbacks on a sequence's timeline.
#include <algorithm>

#include "platform/engine/log.h"
#include "platform/tween/detail/tween_core.h"
#include "platform/tween/tween_manager.h"

namespace hm {

using detail::NO_PARENT;
using detail::SequenceChild;
using detail::TweenCore;

namespace {

// The sequence to build on, or null (a dead sequence is ignored like any dead handle).
TweenCore* Buildable(TweenCore* sequence) {
    if (!sequence || !sequence->isSequence)
        return nullptr;
    // MoveChildren and RewindChildren walk the children by index while callbacks run, so the list
    // must not change once playback has begun.
    if (sequence->isStarted) {
        Log::Error("tween: a sequence cannot take anything new once it has started");
        return nullptr;
    }
    return sequence;
}

// `at` is ignored when appending; a negative position becomes 0.
double StartOf(const TweenCore& sequence, float at, bool isAppend) {
    return isAppend ? sequence.length : std::max(0.0, static_cast<double>(at));
}

} // namespace

// Every check comes before the first change, so a refused call leaves both tweens as they were.
bool TweenManager::Place(const TweenId& sequenceId, const TweenId& childId, Placement placement,
                         float at) {
    TweenCore* sequence = Buildable(Resolve(sequenceId));
    if (!sequence)
        return false;
    TweenCore* child = Resolve(childId);
    if (!child) {
        Log::Error("tween: only a live tween of the sequence's own manager can be placed in it");
        return false;
    }
    if (child == sequence || child->isSequence) {
        Log::Error("tween: a sequence cannot be placed inside a sequence");
        return false;
    }
    if (child->parent != NO_PARENT) {
        Log::Error("tween: this tween is already placed in a sequence");
        return false;
    }
    // elapsed is above 0 without isStarted while a tween is still waiting out its delay.
    if (child->isStarted || child->elapsed > 0.0) {
        Log::Error("tween: a tween that has already run cannot be placed in a sequence");
        return false;
    }
    if (child->loops < 0) {
        Log::Warning("tween: a tween that loops for ever plays its loop once inside a sequence");
        child->loops = 1;
    }
    // Delay and all loops count: delay 0.5, duration 1 and 3 loops take 3.5. A loop count of 0
    // plays once, as in playback.
    const double span =
        child->delay + static_cast<double>(child->duration) * std::max(child->loops, 1);
    double start = 0.0;
    switch (placement) {
    case Placement::Append:
        start = StartOf(*sequence, at, true);
        break;
    case Placement::Join:
        // Starts with whatever was placed last. If the last tween was appended at 2 with span 1, a
        // joined one with span 2 also starts at 2 and stretches the length from 3 to 4.
        start = sequence->lastAt;
        break;
    case Placement::Insert:
        start = StartOf(*sequence, at, false);
        break;
    }
    sequence->lastAt = start;
    sequence->length = std::max(sequence->length, start + span);
    // From here on Advance skips the child and drops it from _active; only the sequence moves it.
    child->parent = sequenceId.index;
    child->elapsed = -1.0;
    auto& children = sequence->children;
    // Keeps children sorted by start, which MoveChildren needs to stop early. Equal starts keep
    // the order of placing, so the later one writes last when playing forwards.
    const auto position =
        std::upper_bound(children.begin(), children.end(), start,
                         [](double value, const SequenceChild& entry) { return value < entry.at; });
    children.insert(position, SequenceChild{childId.index, childId.generation, start, span});
    return true;
}

void TweenManager::AddInterval(const TweenId& sequenceId, float seconds) {
    TweenCore* sequence = Buildable(Resolve(sequenceId));
    if (!sequence)
        return;
    // A Join after an interval starts with the gap, not after it: at length 3, an interval of 1
    // leaves lastAt at 3 and the length at 4.
    sequence->lastAt = sequence->length;
    sequence->length += std::max(0.0, static_cast<double>(seconds));
}

void TweenManager::AddCallback(const TweenId& sequenceId, std::function<void()> callback,
                               bool isAppend, float at) {
    // Checked before creating anything; otherwise a refused callback would be left as a tween of
    // its own and run anyway.
    if (!Buildable(Resolve(sequenceId)))
        return;
    // The callback is a zero-length child without a value, so MoveChildren runs its onComplete as
    // soon as the timeline reaches it.
    const std::uint32_t index = CreateValue(nullptr, Vec4(0.0f), 0.0f);
    _slots[index]->onComplete = std::move(callback);
    Place(sequenceId, IdOf(index), isAppend ? Placement::Append : Placement::Insert, at);
}

} // namespace hm
