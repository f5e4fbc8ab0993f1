// Runs the engine's routines at their points in the frame.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/engine/time.h"

namespace hm {

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. `owner` is an opaque tag used to stop
    // every routine of one component together.
    RoutineHandle Start(const void* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // After Update: next-frame, timed and conditional waits.
    void ResumeTimed();
    // After LateUpdate.
    void ResumeEndOfFrame();

    const Time& GetTime() const { return _time; }
    bool IsInEndOfFrame() const { return _inEndOfFrame; }

private:
    struct Entry {
        std::uint64_t id = 0;
        const void* owner = nullptr;
        Routine::Handle root;
        RoutineState state;
        bool running = false;
        bool finished = false;
    };

    // Every public operation runs inside one: destroying a routine's frame runs destructors
    // that may stop or start routines, and the list must not be compacted under a caller
    // that is still walking it or holding one of its entries.
    class BusyScope;

    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Compact();
    bool IsDue(Entry& entry, bool endOfFrame);

    const Time& _time;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _lastId = 0;
    int _busy = 0;
    bool _inEndOfFrame = false;
};

} // namespace hm
