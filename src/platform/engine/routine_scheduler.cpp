// The routine scheduler: parking, resuming and stopping coroutine chains.
#include "platform/engine/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/log.h"

namespace hm {

namespace detail {
void ParkRoutine(Routine::Handle h, RoutineWait wait, double duration,
                 std::function<bool()> until) {
    Routine::promise_type& p = h.promise();
    RoutineState& state = *p.state;
    const Time& time = p.scheduler->GetTime();
    state.wait = wait;
    state.leaf = h;
    state.frame = time.frameCount;
    state.yieldedInEndOfFrame = p.scheduler->IsInEndOfFrame();
    state.until = std::move(until);
    if (wait == RoutineWait::Seconds)
        state.resumeAt = time.time + duration;
    else if (wait == RoutineWait::RealSeconds)
        state.resumeAt = time.unscaledTime + duration;
}
} // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : _entries) {
        if (entry->root)
            Finish(*entry);
    }
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
    if (!routine.IsValid())
        return {};
    auto entry = std::make_unique<Entry>();
    entry->id = ++_lastId;
    entry->owner = owner;
    entry->root = routine.Release();
    entry->root.promise().state = &entry->state;
    entry->root.promise().scheduler = this;
    entry->state.leaf = entry->root;
    Entry& ref = *entry;
    _entries.push_back(std::move(entry));
    Resume(ref);
    Compact();
    return {ref.finished ? 0 : ref.id};
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.running = true;
    entry.state.wait = RoutineWait::None;
    entry.state.leaf.resume();
    entry.running = false;
    if (entry.root.done() || entry.finished) {
        if (entry.root && entry.root.promise().failure) {
            try {
                std::rethrow_exception(entry.root.promise().failure);
            } catch (const std::exception& e) {
                Log::Error(std::string("A routine stopped with an error: ") + e.what());
            } catch (...) {
                Log::Error("A routine stopped with an unknown error.");
            }
        }
        Finish(entry);
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    entry.finished = true;
    if (entry.running || !entry.root)
        return; // destroyed once the chain returns to us
    // Destroying the root frame also destroys any nested routine it is awaiting.
    std::exchange(entry.root, {}).destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : _entries) {
        if (entry->id == handle.id && !entry->finished) {
            Finish(*entry);
            break;
        }
    }
    Compact();
}

void RoutineScheduler::StopAll(const void* owner) {
    // Index loop: destroying a frame may run destructors that start or stop other routines.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i]->owner == owner && !_entries[i]->finished)
            Finish(*_entries[i]);
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const auto& e) {
        return e->id == handle.id && !e->finished;
    });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                  [](const auto& e) { return !e->finished; }));
}

bool RoutineScheduler::IsDue(const Entry& entry, bool endOfFrame) const {
    const RoutineState& s = entry.state;
    if (entry.finished || entry.running)
        return false;
    if (endOfFrame) {
        return s.wait == RoutineWait::EndOfFrame &&
               (_time.frameCount > s.frame || !s.yieldedInEndOfFrame);
    }
    switch (s.wait) {
    case RoutineWait::NextFrame:
        return _time.frameCount > s.frame;
    case RoutineWait::Seconds:
        return _time.frameCount > s.frame && _time.time >= s.resumeAt;
    case RoutineWait::RealSeconds:
        return _time.frameCount > s.frame && _time.unscaledTime >= s.resumeAt;
    case RoutineWait::Until:
        return !s.until || s.until();
    case RoutineWait::None:
    case RoutineWait::EndOfFrame:
        return false;
    }
    return false;
}

void RoutineScheduler::ResumeTimed() {
    ++_iterating;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *_entries[i];
        if (IsDue(entry, false))
            Resume(entry);
    }
    --_iterating;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++_iterating;
    _inEndOfFrame = true;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *_entries[i];
        if (IsDue(entry, true))
            Resume(entry);
    }
    _inEndOfFrame = false;
    --_iterating;
    Compact();
}

void RoutineScheduler::Compact() {
    if (_iterating != 0)
        return;
    std::erase_if(_entries, [](const auto& e) { return e->finished && !e->running && !e->root; });
}

} // namespace hm
