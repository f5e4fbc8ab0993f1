// DriverClock: how much of the calling thread's CPU time goes into the GL driver's draw and
// upload calls. On a hardware GPU that is the cost of handing work over; under a software
// rasteriser it also holds the geometry work (vertex shading, clipping, binning) the driver does
// on the thread that calls it, which a GPU would do itself.
#pragma once

#include "platform/render/render_stats.h"

namespace hm {

// The calling thread's own CPU time in milliseconds from an arbitrary start; the wall clock
// where the platform has no per-thread clock.
double ThreadCpuMilliseconds();

// Charges the thread CPU time of its lifetime to `stats` (nothing when it is null).
class DriverCallTimer {
public:
    explicit DriverCallTimer(RenderStats* stats)
        : _stats(stats), _start(stats != nullptr ? ThreadCpuMilliseconds() : 0.0) {}
    ~DriverCallTimer() {
        if (_stats != nullptr)
            _stats->DriverCpuMilliseconds += ThreadCpuMilliseconds() - _start;
    }
    DriverCallTimer(const DriverCallTimer&) = delete;
    DriverCallTimer& operator=(const DriverCallTimer&) = delete;

private:
    RenderStats* _stats;
    double _start;
};

} // namespace hm
