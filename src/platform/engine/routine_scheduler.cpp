// The routine scheduler: parking, resuming and stopping coroutine chains.
#include "platform/engine/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/log.h"

namespace hm {

namespace detail {
// Each started routine is an entry whose state the coroutine chain and the scheduler share.
// ParkRoutine writes there which frame suspended last and what it waits for; the two resume passes
// judge that state through IsDue and resume this leaf, while the root is what gets destroyed at
// the end. A finished entry stays in the list until the outermost BusyScope closes and compacts
// it, so indexes hold during nested calls. The clock is only read here, so frame-based waits come
// due only after the frame count has been advanced elsewhere.
void ParkRoutine(Routine::Handle h, RoutineWait wait, double duration,
                 std::function<bool()> until) {
    Routine::promise_type& p = h.promise();
    RoutineState& state = *p.state;
    const Time& time = p.scheduler->GetTime();
    state.wait = wait;
    state.leaf = h;
    // A floor for the timed waits: a Seconds wait of 0 parked in frame 10 is resumed in frame 11
    // at the earliest.
    state.frame = time.frameCount;
    state.yieldedInEndOfFrame = p.scheduler->IsInEndOfFrame();
    state.until = std::move(until);
    // Seconds follows scaled time and stands still while that does; RealSeconds does not. At time
    // 12.5 a duration of 2 gives 14.5. Other waits leave resumeAt as it was, and IsDue does not
    // read it for them.
    if (wait == RoutineWait::Seconds)
        state.resumeAt = time.time + duration;
    else if (wait == RoutineWait::RealSeconds)
        state.resumeAt = time.unscaledTime + duration;
}
} // namespace detail

namespace {
void LogFailure(const std::exception_ptr& failure) {
    try {
        // Rethrowing is how the stored exception gets its type back; the second handler takes
        // whatever does not derive from std::exception.
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped with an error: ") + e.what());
    } catch (...) {
        Log::Error("A routine stopped with an unknown error.");
    }
}
} // namespace

// Counts nested operations. A Stop made by a routine that ResumeTimed is running takes the count
// from 1 to 2 and back to 1, so the list is compacted only when ResumeTimed itself ends.
class RoutineScheduler::BusyScope {
public:
    explicit BusyScope(RoutineScheduler& s) : _s(s) { ++_s._busy; }
    ~BusyScope() {
        if (--_s._busy == 0)
            _s.Compact();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    RoutineScheduler& _s;
};

RoutineScheduler::~RoutineScheduler() {
    const BusyScope busy(*this);
    // The size is read again each round, so routines started by the destructors of dying frames
    // are finished too.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i]->root)
            Finish(*_entries[i]);
    }
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
    if (!routine.IsValid())
        return {};
    const BusyScope busy(*this);
    auto entry = std::make_unique<Entry>();
    // Ids begin at 1, which leaves 0 for the handle of a routine that ended during its first run.
    entry->id = ++_lastId;
    entry->owner = owner;
    entry->root = routine.Release();
    entry->root.promise().state = &entry->state;
    entry->root.promise().scheduler = this;
    entry->state.leaf = entry->root;
    // Entries live on the heap, so this reference and the state pointer in the promise stay valid
    // when _entries grows during Resume.
    Entry& ref = *entry;
    _entries.push_back(std::move(entry));
    Resume(ref);
    return {ref.finished ? 0 : ref.id};
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.running = true;
    // None is never due, so the old wait cannot fire again unless the chain parks anew.
    entry.state.wait = RoutineWait::None;
    entry.state.leaf.resume();
    entry.running = false;
    // Finished but not done means the chain was stopped from within while it ran; it has now
    // suspended, so its frame can be destroyed.
    if (entry.root.done() || entry.finished) {
        if (entry.root.done() && entry.root.promise().failure)
            LogFailure(entry.root.promise().failure);
        Finish(entry);
    }
}

// Marks the entry at once, but leaves the frame of a running chain alone, since destroying a
// coroutine that is not suspended is undefined behaviour. The root is emptied before destroy runs,
// so a destructor that comes back here finds nothing to destroy twice.
void RoutineScheduler::Finish(Entry& entry) {
    entry.finished = true;
    if (entry.running || !entry.root)
        return; // destroyed once the chain returns to us
    // Destroying the root frame also destroys any nested routine it is awaiting.
    std::exchange(entry.root, {}).destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle)
        return;
    const BusyScope busy(*this);
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i]->id == handle.id) {
            if (!_entries[i]->finished)
                Finish(*_entries[i]);
            break;
        }
    }
}

void RoutineScheduler::StopAll(const void* owner) {
    const BusyScope busy(*this);
    // Index loop: destroying a frame may run destructors that start routines (appended).
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i]->owner == owner && !_entries[i]->finished)
            Finish(*_entries[i]);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle && std::any_of(_entries.begin(), _entries.end(),
                                 [&](const auto& e) { return e->id == handle.id && !e->finished; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                  [](const auto& e) { return !e->finished; }));
}

bool RoutineScheduler::IsDue(Entry& entry, bool endOfFrame) {
    const RoutineState& s = entry.state;
    if (entry.finished || entry.running)
        return false;
    if (endOfFrame) {
        // Parked before the pass of frame 7, a routine is due in that same pass; parked during it,
        // not before frame 8.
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
        // An empty std::function would throw when called, so a missing condition counts as met.
        if (!s.until)
            return true;
        // The condition is routine code too: an error in it ends that routine only.
        try {
            return s.until();
        } catch (...) {
            LogFailure(std::current_exception());
            Finish(entry);
            return false;
        }
    case RoutineWait::None:
    case RoutineWait::EndOfFrame:
        return false;
    }
    return false;
}

void RoutineScheduler::ResumeTimed() {
    const BusyScope busy(*this);
    // Routines started during the pass wait for the next one.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *_entries[i];
        if (IsDue(entry, false))
            Resume(entry);
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    const BusyScope busy(*this);
    _inEndOfFrame = true;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *_entries[i];
        if (IsDue(entry, true))
            Resume(entry);
    }
    _inEndOfFrame = false;
}

void RoutineScheduler::Compact() {
    // Dead entries are freed only once the list is whole again: freeing one destroys its wait
    // condition, whose captures may reach back into the scheduler.
    std::vector<std::unique_ptr<Entry>> dead;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        std::unique_ptr<Entry>& e = _entries[i];
        if (e->finished && !e->running && !e->root) {
            dead.push_back(std::move(e));
        } else {
            if (kept != i)
                _entries[kept] = std::move(e);
            ++kept;
        }
    }
    // The slots past kept hold only moved-from null pointers, so this frees no entry; they go when
    // dead leaves scope.
    _entries.resize(kept);
}

} // namespace hm
