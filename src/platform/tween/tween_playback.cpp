// TweenManager playback: where a tween stands on its timeline and what it writes there.
#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"
#include "platform/tween/detail/tween_core.h"
#include "platform/tween/tween_manager.h"

namespace hm {

using detail::NO_PARENT;
using detail::SequenceChild;
using detail::TweenCore;

namespace {

// Frame times are floats summed in doubles: 25 frames of 0.02f fall a few nanoseconds short
// of 0.5. Times this close to a loop boundary count as having reached it.
constexpr double TIME_EPSILON = 1e-6;

// Loops count from 0, so a tween with 3 loops ends as loop 2 at progress 1, not as loop 3 at
// progress 0.
struct LoopPoint {
    std::int64_t loop = 0;
    double progress = 0.0; // 0..1 within the loop
    bool isFinished = false;
};

// -1 for ever, otherwise at least 1. Endless loops of nothing would never end a frame.
int EffectiveLoops(const TweenCore& core, double length) {
    if (core.loops == 0 || (core.loops < 0 && length <= TIME_EPSILON))
        return 1;
    return core.loops;
}

// Turns a time that still includes the delay into a loop and a place within it. With delay 0.5,
// length 2 and 3 loops, time 3.5 gives loop 1 at 0.5, and time 6.5 gives loop 2 at 1.0, finished.
LoopPoint Locate(const TweenCore& core, double length, double time) {
    const int loops = EffectiveLoops(core, length);
    const double t = std::max(0.0, time - core.delay);
    // Must come before the division below; a tween without length counts as finished at once.
    if (length <= TIME_EPSILON)
        return {loops - 1, 1.0, true};
    const double n = std::floor((t + TIME_EPSILON) / length);
    // Endless tweens have a negative count and skip this, so they never report an end.
    if (loops > 0 && n >= loops)
        return {loops - 1, 1.0, true};
    // The epsilon can lift n to a boundary that t has not quite reached, which makes t - n *
    // length slightly negative; the clamp turns that into 0.
    return {static_cast<std::int64_t>(n), std::clamp((t - n * length) / length, 0.0, 1.0), false};
}

// How many loop ends lie at or before `time`. GotoValue compares two of these counts to see which
// ends a frame crossed. With length 1 and 3 loops, 2.5 gives 2 and 3.0 gives 3; the finished case
// needs the full count because point.loop stops at 2.
std::int64_t CompletedLoops(const TweenCore& core, double length, double time) {
    if (time + TIME_EPSILON < core.delay)
        return 0;
    const LoopPoint point = Locate(core, length, time);
    return point.isFinished ? EffectiveLoops(core, length) : point.loop;
}

bool IsBackwardLoop(const TweenCore& core, std::int64_t loop) {
    return core.loopType == LoopType::Yoyo && loop % 2 == 1;
}

// A backward loop flips progress before easing, so it retraces the same curve. Incremental loops
// add the net change once per loop: from 0 to 10, loop 2 at k 0.5 gives 0 + 20 + 5 = 25. A punch
// has end equal to start, so its loops do not drift.
Vec4 ValueAt(const TweenCore& core, std::int64_t loop, double progress) {
    const float p = static_cast<float>(IsBackwardLoop(core, loop) ? 1.0 - progress : progress);
    const float eased = EvaluateEase(core.ease, p);
    const float k = core.isPunch ? PunchCurve(eased, core.vibrations, core.elasticity) : eased;
    if (core.loopType == LoopType::Incremental)
        return core.start + (core.end - core.start) * static_cast<float>(loop) + core.change * k;
    // start + (end - start) can miss the end by a float rounding error, so the exact end is
    // returned.
    if (!core.isPunch && k == 1.0f)
        return core.end;
    return core.start + core.change * k;
}

void CaptureStart(TweenCore& core) {
    if (!core.channel)
        return;
    const Vec4 current = core.channel->Get();
    // A child replayed by an incremental sequence keeps its distance but moves its origin: one
    // that went from 0 to 10 and now reads 10 runs from 10 to 20. `change` stays valid as it is.
    if (core.isRestartRelative) {
        const Vec4 net = core.end - core.start;
        core.start = current;
        core.end = current + net;
        return;
    }
    core.start = current;
    // For a punch the target is the size of the shake, not a destination, so the end is the start
    // itself.
    if (core.isPunch) {
        core.change = core.target;
        core.end = current;
    } else {
        core.end = core.isRelative ? current + core.target : core.target;
        core.change = core.end - core.start;
    }
}

// Seconds on the children's timeline for a place in the sequence's loop. With length 4, progress
// 0.25 gives 1 on a forward loop and 3 on a backward one.
double SequenceLocal(const TweenCore& sequence, std::int64_t loop, double progress) {
    const double p = IsBackwardLoop(sequence, loop) ? 1.0 - progress : progress;
    // Kept in doubles when linear: children start exactly where the timeline places them.
    if (sequence.ease == Ease::Linear)
        return sequence.length * p;
    // An ease that overshoots would point outside the timeline, so the result is held within 0..1.
    const double eased = std::clamp(EvaluateEase(sequence.ease, static_cast<float>(p)), 0.0f, 1.0f);
    return sequence.length * eased;
}

} // namespace

void TweenManager::Advance(const Time& time) {
    // Marks callbacks as running, so records of tweens killed during the loop stay in place and
    // the references held here and in Step remain valid.
    ++_busy;
    // Tweens added from callbacks land past `count` and wait for the next frame.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because a callback that creates a tween can make _active reallocate.
        const ActiveEntry entry = _active[i];
        const TweenCore& core = *_slots[entry.index];
        if (!IsAlive(core, entry.generation) || core.parent != NO_PARENT || core.isPaused)
            continue;
        const float deltaTime = core.isUnscaled ? time.unscaledDeltaTime : time.deltaTime;
        // With no time passed, as when game time stands still, the tween is not touched and its
        // onUpdate does not run.
        if (deltaTime > 0.0f)
            Step(entry.index, deltaTime);
    }
    --_busy;
    // Entries are dropped only after the loop, so indices do not shift under it, and before the
    // releases, because the test still reads each entry's slot.
    std::erase_if(_active, [this](const ActiveEntry& entry) {
        const TweenCore& core = *_slots[entry.index];
        return !IsAlive(core, entry.generation) || core.parent != NO_PARENT;
    });
    FlushReleases();
}

void TweenManager::Step(std::uint32_t index, double deltaTime) {
    TweenCore& core = *_slots[index];
    const std::uint32_t generation = core.generation;
    // Checked before any write, since the getter and setter may refer to the linked object.
    if (core.hasLink && Object::Resolve(core.link) == nullptr) {
        Retire(index);
        return;
    }
    const double from = core.elapsed;
    const double to = from + deltaTime;
    core.elapsed = to;
    const Progress progress =
        core.isSequence ? AdvanceSequence(core, to) : GotoValue(core, from, to, true);
    // The tween's setter or a callback may have killed it on the way; the generation tells it from
    // a newer tween in the same slot.
    if (progress == Progress::Finished && IsAlive(core, generation))
        Finish(index);
}

// Runs onStart before reading the start value, so a change made by onStart is what the tween
// starts from. A relative restart skips onStart and only captures again. Returns false when
// onStart killed the tween.
bool TweenManager::StartTween(TweenCore& core) {
    const std::uint32_t generation = core.generation;
    const bool isFirstStart = !core.isRestartRelative;
    core.isStarted = true;
    if (isFirstStart && core.onStart) {
        core.onStart();
        if (!IsAlive(core, generation))
            return false;
    }
    CaptureStart(core);
    return true;
}

// Writes the value for time `to`; `from` serves only to find the loop ends crossed. It neither
// stores elapsed nor calls onComplete: Step and the sequence code do that.
TweenManager::Progress TweenManager::GotoValue(TweenCore& core, double from, double to,
                                               bool isForward) {
    const std::uint32_t generation = core.generation;
    if (to + TIME_EPSILON < core.delay) {
        // Only a yoyo sequence takes a child back before its delay; it shows its start.
        if (core.isStarted && core.channel)
            core.channel->Set(ValueAt(core, 0, 0.0));
        return Progress::Running;
    }
    const bool wasStarted = core.isStarted;
    if (!wasStarted && !StartTween(core))
        return Progress::Died;

    const LoopPoint point = Locate(core, core.duration, to);
    if (core.channel)
        core.channel->Set(ValueAt(core, point.loop, point.progress));
    if (core.onUpdate) {
        core.onUpdate();
        if (!IsAlive(core, generation))
            return Progress::Died;
    }
    if (isForward && core.onStepComplete) {
        // One call per loop end crossed: with length 1, going from 0.5 to 2.5 runs it twice. A
        // tween that has just started counts from 0, because one of zero length already counts as
        // complete at time 0 and would lose its step.
        const std::int64_t done = CompletedLoops(core, core.duration, to);
        for (std::int64_t n = wasStarted ? CompletedLoops(core, core.duration, from) : 0; n < done;
             ++n) {
            core.onStepComplete();
            if (!IsAlive(core, generation))
                return Progress::Died;
        }
    }
    return point.isFinished ? Progress::Finished : Progress::Running;
}

// Plays every loop between the stored one and the one at `to`, so a long frame skips no child.
// With length 1, going from 0.5 to 2.3 ends loop 0, plays loop 1 in full and moves loop 2 to 0.3.
TweenManager::Progress TweenManager::AdvanceSequence(TweenCore& sequence, double to) {
    const std::uint32_t generation = sequence.generation;
    if (to + TIME_EPSILON < sequence.delay)
        return Progress::Running;
    if (!sequence.isStarted) {
        sequence.isStarted = true;
        sequence.loop = 0;
        sequence.local = 0.0;
        if (sequence.onStart) {
            sequence.onStart();
            if (!IsAlive(sequence, generation))
                return Progress::Died;
        }
    }
    const LoopPoint point = Locate(sequence, sequence.length, to);
    // Covers loops that have a successor. A finished point names the last loop, so that loop's end
    // is reached by the MoveChildren call after this loop and its onStepComplete runs at the
    // bottom.
    while (sequence.loop < point.loop) {
        if (!MoveChildren(sequence, SequenceLocal(sequence, sequence.loop, 1.0)))
            return Progress::Died;
        if (sequence.onStepComplete) {
            sequence.onStepComplete();
            if (!IsAlive(sequence, generation))
                return Progress::Died;
        }
        ++sequence.loop;
        if (!BeginSequenceLoop(sequence))
            return Progress::Died;
    }
    if (!MoveChildren(sequence, SequenceLocal(sequence, sequence.loop, point.progress)))
        return Progress::Died;
    if (sequence.onUpdate) {
        sequence.onUpdate();
        if (!IsAlive(sequence, generation))
            return Progress::Died;
    }
    if (!point.isFinished)
        return Progress::Running;
    if (sequence.onStepComplete) {
        sequence.onStepComplete();
        if (!IsAlive(sequence, generation))
            return Progress::Died;
    }
    return Progress::Finished;
}

// Brings each child to the sequence time `target`. A child's elapsed counts from its own place on
// the timeline, and -1 means not reached in this pass. Returns false once a callback has killed
// the sequence.
bool TweenManager::MoveChildren(TweenCore& sequence, double target) {
    const std::uint32_t generation = sequence.generation;
    const bool isForward = target >= sequence.local;
    sequence.local = target;
    // Forwards in start order and backwards in reverse, so where children share a value the
    // one that is current at `target` writes last.
    const std::size_t count = sequence.children.size();
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = isForward ? k : count - 1 - k;
        const SequenceChild entry = sequence.children[i];
        if (isForward && target - entry.at + TIME_EPSILON < 0.0)
            break; // sorted by start: nothing later has been reached either
        TweenCore& child = *_slots[entry.index];
        if (!IsAlive(child, entry.generation))
            continue;
        const double from = child.elapsed;
        // Held to the child's span so that it lands exactly on its end: a child at 1 with span 2
        // gets 2 when the target is 4.
        const double to = std::clamp(target - entry.at, 0.0, entry.span);
        const bool isBefore = target - entry.at + TIME_EPSILON < 0.0;
        // Forwards, a child at -1 is let through even when `to` is 0, which is how zero-length
        // callbacks run. Backwards, a child at 0 is let through once the target lies before it, so
        // that it is reset to -1.
        if (isForward ? (from >= 0.0 && to <= from) : (from < 0.0 || (to >= from && !isBefore)))
            continue;
        if (child.hasLink && Object::Resolve(child.link) == nullptr) {
            Retire(entry.index);
            continue;
        }
        // Going back past its start puts a child before the start again, so playing forwards
        // reaches it anew (callbacks placed there run again).
        child.elapsed = isBefore ? -1.0 : to;
        const bool wasFinished = from >= entry.span - TIME_EPSILON;
        const Progress progress = GotoValue(child, from, to, isForward);
        if (!IsAlive(sequence, generation))
            return false;
        // Children do not go through Finish; they stay alive for later loops. onComplete runs only
        // on the move that reaches the end, not again while the child rests there.
        if (isForward && progress == Progress::Finished && !wasFinished &&
            IsAlive(child, entry.generation) && child.onComplete) {
            child.onComplete();
            if (!IsAlive(sequence, generation))
                return false;
        }
    }
    return true;
}

// Puts reached children back to their start, last one first, so where several share a value the
// earliest writes last. isStarted stays set, so the next loop replays from the start values
// captured the first time.
bool TweenManager::RewindChildren(TweenCore& sequence) {
    const std::uint32_t generation = sequence.generation;
    sequence.local = 0.0;
    for (std::size_t k = sequence.children.size(); k-- > 0;) {
        const SequenceChild entry = sequence.children[k];
        TweenCore& child = *_slots[entry.index];
        if (!IsAlive(child, entry.generation) || child.elapsed < 0.0)
            continue;
        if (child.hasLink && Object::Resolve(child.link) == nullptr) {
            Retire(entry.index);
            continue;
        }
        const double from = child.elapsed;
        child.elapsed = -1.0;
        GotoValue(child, from, 0.0, false);
        if (!IsAlive(sequence, generation))
            return false;
    }
    return true;
}

bool TweenManager::BeginSequenceLoop(TweenCore& sequence) {
    switch (sequence.loopType) {
    case LoopType::Restart:
        return RewindChildren(sequence);
    // Nothing to reset: the next loop starts at the point of the timeline where this one ended.
    case LoopType::Yoyo:
        return true;
    case LoopType::Incremental:
        // Children stay where the last loop left them and start again from there.
        sequence.local = 0.0;
        for (const SequenceChild& entry : sequence.children) {
            TweenCore& child = *_slots[entry.index];
            if (!IsAlive(child, entry.generation))
                continue;
            child.elapsed = -1.0;
            // Clearing isStarted makes the next GotoValue capture a new start. A child that never
            // started keeps its flags, so its onStart still runs.
            if (child.isStarted) {
                child.isStarted = false;
                child.isRestartRelative = true;
            }
        }
        return true;
    }
    return true;
}

bool TweenManager::JumpToEnd(TweenCore& core) {
    if (core.isSequence) {
        const int loops = EffectiveLoops(core, core.length);
        if (loops > 0) {
            // Never moves back. With delay 0.5, length 2 and 3 loops this is 6.5, and
            // AdvanceSequence plays all that is left, callbacks included.
            core.elapsed = std::max(core.elapsed, core.delay + core.length * loops);
            return AdvanceSequence(core, core.elapsed) != Progress::Died;
        }
        // Endless: finish the loop in progress.
        core.elapsed = std::max(core.elapsed, static_cast<double>(core.delay));
        if (AdvanceSequence(core, core.elapsed) == Progress::Died)
            return false;
        return MoveChildren(core, SequenceLocal(core, core.loop, 1.0));
    }
    if (!core.isStarted && !StartTween(core))
        return false;
    if (core.channel) {
        const int loops = EffectiveLoops(core, core.duration);
        // An endless tween ends the loop it is in: length 1 at 3.4 gives loop 3. If that loop runs
        // backwards, as with Yoyo here, its end is the start value.
        const std::int64_t loop =
            loops > 0 ? loops - 1 : Locate(core, core.duration, core.elapsed).loop;
        core.channel->Set(ValueAt(core, loop, 1.0));
    }
    return true;
}

} // namespace hm
