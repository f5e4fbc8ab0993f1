// Tween and Sequence handles: every call checks the manager and the slot generation first.
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/tween/detail/tween_core.h"
#include "platform/tween/tween_manager.h"

namespace hm {

using detail::NO_PARENT;
using detail::TweenCore;

// The id is looked up afresh on each call, by manager, slot and generation, so a handle kept after
// its slot went to another tween does not answer for the newcomer.
bool TweenHandle::IsActive() const {
    return TweenManager::ResolveAny(_id) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenCore* core = TweenManager::ResolveAny(_id);
    // Only the pause flag counts, so a tween still waiting out its delay reads as playing.
    return core && !core->isPaused;
}

void TweenHandle::Kill(bool complete) {
    // The manager's Kill takes a bare slot index and checks no generation. Resolve must accept the
    // id first, or a stale handle would end whichever tween now uses that slot.
    if (TweenManager* manager = TweenManager::Owner(_id); manager && manager->Resolve(_id))
        manager->Kill(_id.index, complete);
}

void TweenHandle::Pause() {
    if (TweenCore* core = TweenManager::ResolveAny(_id))
        core->isPaused = true;
}

void TweenHandle::Play() {
    if (TweenCore* core = TweenManager::ResolveAny(_id))
        core->isPaused = false;
}

float TweenHandle::Duration() const {
    const TweenCore* core = TweenManager::ResolveAny(_id);
    if (!core)
        return 0.0f;
    return core->isSequence ? static_cast<float>(core->length) : core->duration;
}

void TweenHandle::ApplyEase(Ease ease) {
    if (TweenCore* core = TweenManager::ResolveAny(_id))
        core->ease = ease;
}

void TweenHandle::ApplyLoops(int count, LoopType type) {
    TweenCore* core = TweenManager::ResolveAny(_id);
    if (!core)
        return;
    // Once the tween has a parent, the call is refused with a warning, and the count and the loop
    // type both stay as they were.
    if (core->parent != NO_PARENT) {
        Log::Warning("tween: the loops of a tween placed in a sequence are fixed");
        return;
    }
    // A count of 0 becomes 1 and anything below -1 becomes -1, the value for endless looping: -5
    // gives -1, while 3 stays 3.
    core->loops = count == 0 ? 1 : std::max(count, -1);
    core->loopType = type;
}

void TweenHandle::ApplyDelay(float seconds) {
    TweenCore* core = TweenManager::ResolveAny(_id);
    if (!core)
        return;
    if (core->parent != NO_PARENT) {
        Log::Warning("tween: the delay of a tween placed in a sequence is fixed");
        return;
    }
    // The comparison is false for NaN as well as for negative values, so both end up as no delay.
    core->delay = seconds > 0.0f ? seconds : 0.0f;
}

void TweenHandle::ApplyRelative(bool isRelative) {
    if (TweenCore* core = TweenManager::ResolveAny(_id))
        core->isRelative = isRelative;
}

void TweenHandle::ApplyUnscaledTime(bool isUnscaled) {
    if (TweenCore* core = TweenManager::ResolveAny(_id))
        core->isUnscaled = isUnscaled;
}

void TweenHandle::ApplyLink(const Object& target) {
    if (TweenCore* core = TweenManager::ResolveAny(_id)) {
        // The flag is kept apart from the handle because KillTarget and Complete look at the link
        // only when it is set. Storing a handle instead of a pointer lets Complete find out later
        // that the object is gone. A second call replaces the first link.
        core->hasLink = true;
        core->link = target.Handle();
    }
}

// There is one slot per event, so a later callback replaces the earlier one instead of joining it.
void TweenHandle::ApplyCallback(Callback which, std::function<void()> callback) {
    TweenCore* core = TweenManager::ResolveAny(_id);
    if (!core)
        return;
    switch (which) {
    case Callback::Start:
        core->onStart = std::move(callback);
        break;
    case Callback::Update:
        core->onUpdate = std::move(callback);
        break;
    case Callback::StepComplete:
        core->onStepComplete = std::move(callback);
        break;
    case Callback::Complete:
        core->onComplete = std::move(callback);
        break;
    }
}

Sequence& Sequence::Append(const Tween& tween) {
    // Unlike the settings above, this checks only that the manager exists and hands both ids to
    // Place unresolved. The sequence is returned even when the manager is gone, so a chain of
    // calls can run on.
    if (TweenManager* manager = TweenManager::Owner(_id))
        manager->Place(_id, tween.Id(), TweenManager::Placement::Append, 0.0f);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (TweenManager* manager = TweenManager::Owner(_id))
        manager->Place(_id, tween.Id(), TweenManager::Placement::Join, 0.0f);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (TweenManager* manager = TweenManager::Owner(_id))
        manager->Place(_id, tween.Id(), TweenManager::Placement::Insert, at);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenManager* manager = TweenManager::Owner(_id))
        manager->AddInterval(_id, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenManager* manager = TweenManager::Owner(_id))
        manager->AddCallback(_id, std::move(callback), true, 0.0f);
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (TweenManager* manager = TweenManager::Owner(_id))
        manager->AddCallback(_id, std::move(callback), false, at);
    return *this;
}

} // namespace hm
