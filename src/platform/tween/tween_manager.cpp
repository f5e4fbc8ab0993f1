// TweenManager: slots, handles, creation and the lifetime of tweens.
#include "platform/tween/tween_manager.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/tween/detail/tween_core.h"

namespace hm {

using detail::NO_PARENT;
using detail::TweenCore;

namespace {

// Live managers, so a handle can check that its manager still exists before touching it.
std::vector<TweenManager*>& Managers() {
    static std::vector<TweenManager*> managers;
    return managers;
}

// The constructor increments before it reads, so the first manager gets id 1 and 0 stays free to
// mean a handle without a manager.
std::uint32_t& LastManagerId() {
    static std::uint32_t id = 0;
    return id;
}

// NaN fails the comparison too, so it becomes 0 just like a negative time.
float NonNegative(float seconds) {
    return seconds > 0.0f ? seconds : 0.0f;
}

} // namespace

TweenManager::TweenManager(Engine& engine) : _engine(&engine), _id(++LastManagerId()) {
    Managers().push_back(this);
    engine.RegisterSystem<TweenManager>(*this);
    _phase = Subscription(engine.Phase(FramePhase::AfterUpdate),
                          [this](const Time& time) { Advance(time); });
}

TweenManager::~TweenManager() {
    // The frame callback captures this, so the subscription ends before anything else is taken
    // down.
    _phase.Reset();
    // From here on Owner no longer finds this manager, so handles that outlive it resolve to null.
    std::erase(Managers(), this);
    _engine->UnregisterSystem<TweenManager>(*this);
}

TweenManager* TweenManager::Owner(const TweenId& id) {
    if (id.manager == 0)
        return nullptr;
    for (TweenManager* manager : Managers()) {
        if (manager->_id == id.manager)
            return manager;
    }
    return nullptr;
}

detail::TweenCore* TweenManager::ResolveAny(const TweenId& id) {
    TweenManager* manager = Owner(id);
    return manager ? manager->Resolve(id) : nullptr;
}

// An index alone is not enough, because slots are reused: the generation must match as well, or an
// old handle would reach the slot's next tween.
TweenCore* TweenManager::Resolve(const TweenId& id) {
    if (id.manager != _id || id.index >= _slots.size())
        return nullptr;
    TweenCore& core = *_slots[id.index];
    return IsAlive(core, id.generation) ? &core : nullptr;
}

// Take the id while the tween is live; Retire moves the generation on.
TweenId TweenManager::IdOf(std::uint32_t index) const {
    return {_id, index, _slots[index]->generation};
}

bool TweenManager::IsAlive(const TweenCore& core, std::uint32_t generation) const {
    return core.isLive && core.generation == generation;
}

// Reuses the most recently freed slot before growing the list. Records sit behind unique_ptr, so a
// TweenCore reference stays valid when _slots reallocates.
std::uint32_t TweenManager::Allocate() {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back(std::make_unique<TweenCore>());
    }
    TweenCore& core = *_slots[index];
    core.isLive = true;
    // The generation stored here tells this tween from a later one in the same slot: an entry {2,
    // 7} stops matching once Retire moves slot 2 to generation 8.
    _active.push_back({index, core.generation});
    return index;
}

std::uint32_t TweenManager::CreateValue(std::unique_ptr<TweenChannel> channel, const Vec4& target,
                                        float duration) {
    const std::uint32_t index = Allocate();
    TweenCore& core = *_slots[index];
    core.channel = std::move(channel);
    core.target = target;
    core.duration = NonNegative(duration);
    return index;
}

Tween TweenManager::To(std::unique_ptr<TweenChannel> channel, const Vec4& end, float duration) {
    return Tween(IdOf(CreateValue(std::move(channel), end, duration)));
}

// For a punch, the target field holds the amount of the shake instead of an end value, and isPunch
// marks the difference.
Tween TweenManager::Punch(std::unique_ptr<TweenChannel> channel, const Vec4& amount, float duration,
                          int vibrations, float elasticity) {
    const std::uint32_t index = CreateValue(std::move(channel), amount, duration);
    TweenCore& core = *_slots[index];
    core.isPunch = true;
    core.vibrations = std::max(vibrations, 1);
    core.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return Tween(IdOf(index));
}

Sequence TweenManager::CreateSequence() {
    const std::uint32_t index = Allocate();
    _slots[index]->isSequence = true;
    return Sequence(IdOf(index));
}

// The duration serves as the delay and the channel stays null. The callback runs from Finish, so a
// kill without completion drops it uncalled.
Tween TweenManager::CallAfter(float seconds, std::function<void()> callback) {
    const std::uint32_t index = CreateValue(nullptr, Vec4(0.0f), seconds);
    _slots[index]->onComplete = std::move(callback);
    return Tween(IdOf(index));
}

int TweenManager::KillTarget(const Object& target, bool complete) {
    const ObjectHandle handle = target.Handle();
    int count = 0;
    // While _busy is held, the FlushReleases inside Kill does nothing, so a slot retired during
    // the scan cannot be handed to a new tween before the scan ends.
    ++_busy;
    // By index: completion callbacks may create tweens and grow the slot list.
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const TweenCore& core = *_slots[i];
        if (core.isLive && core.hasLink && core.link == handle) {
            Kill(static_cast<std::uint32_t>(i), complete);
            ++count;
        }
    }
    --_busy;
    FlushReleases();
    return count;
}

void TweenManager::KillAll(bool complete) {
    ++_busy;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const TweenCore& core = *_slots[i];
        // Children are skipped because Retire takes them down with their sequence.
        if (core.isLive && core.parent == NO_PARENT)
            Kill(static_cast<std::uint32_t>(i), complete);
    }
    --_busy;
    FlushReleases();
}

std::size_t TweenManager::LiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_slots.begin(), _slots.end(), [](const auto& core) { return core->isLive; }));
}

void TweenManager::Kill(std::uint32_t index, bool complete) {
    const TweenCore& core = *_slots[index];
    // isKilling stops a callback that runs during Complete from starting a second kill of the same
    // tween.
    if (!core.isLive || core.isKilling)
        return;
    if (complete)
        Complete(index);
    else
        Retire(index);
    FlushReleases();
}

// Ends the tween for all handles at once but leaves its record, callback included, intact until
// FlushReleases. The isLive check also keeps an index from being queued twice for one life, which
// would put the slot on the free list twice.
void TweenManager::Retire(std::uint32_t index) {
    TweenCore& core = *_slots[index];
    if (!core.isLive)
        return;
    core.isLive = false;
    ++core.generation;
    _pendingRelease.push_back(index);
    for (const detail::SequenceChild& child : core.children) {
        // A child may have died earlier and its slot gone to another tween; the generation check
        // spares that one.
        if (IsAlive(*_slots[child.index], child.generation))
            Retire(child.index);
    }
}

void TweenManager::Finish(std::uint32_t index) {
    // Only called while _busy is held, so the record (and the callback being run) stays put
    // even if the callback kills or creates tweens.
    TweenCore& core = *_slots[index];
    // Retiring first means the callback already sees its own tween as dead, so killing it again
    // from there has no effect.
    Retire(index);
    if (core.onComplete)
        core.onComplete();
}

void TweenManager::Complete(std::uint32_t index) {
    ++_busy;
    TweenCore& core = *_slots[index];
    // JumpToEnd can run callbacks that end this tween, so the generation is saved beforehand and
    // compared before Finish.
    const std::uint32_t generation = core.generation;
    core.isKilling = true;
    // With the linked object gone, the tween ends without a jump to its end value and without
    // onComplete.
    if (core.hasLink && Object::Resolve(core.link) == nullptr)
        Retire(index);
    else if (JumpToEnd(core) && IsAlive(core, generation))
        Finish(index);
    --_busy;
}

void TweenManager::FlushReleases() {
    if (_busy != 0)
        return;
    // Dropping a callback may run destructors that kill more tweens; they queue behind.
    ++_busy;
    // The size is read again on each pass, which picks up indices appended by Recycle. The raised
    // _busy keeps those nested kills from starting a second flush over the same list.
    for (std::size_t i = 0; i < _pendingRelease.size(); ++i) {
        const std::uint32_t index = _pendingRelease[i];
        _slots[index]->Recycle();
        // The slot becomes free only after Recycle returns, so a tween created by a destructor in
        // there cannot land in a half-cleared record.
        _free.push_back(index);
    }
    _pendingRelease.clear();
    --_busy;
}

} // namespace hm
