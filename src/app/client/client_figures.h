// ClientFigures: what one run of the client measured: frames and main-thread time, the world's
// start, and for the frames with a world on screen the time by phase and the draw calls.
#pragma once

#include <optional>
#include <string>

#include "app/client/frame_profile.h"
#include "platform/render/render_stats.h"

namespace hm {

struct ClientFigures {
    long Frames = 0;
    double CpuMillisecondsTotal = 0.0; // main thread's wall time, without Present
    // Seconds from entering the world scene to the first frame with every chunk of the
    // visible distance meshed; empty until that happens.
    std::optional<double> WorldStartSeconds;

    // Frames with a world on screen (menus and loading draw next to nothing, and would thin
    // the means out).
    long WorldFrames = 0;
    PhaseTimes WorldPhaseTotals{};
    long long WorldDrawCallsTotal = 0;
    int WorldDrawCallsMax = 0;
    long long WorldQuadsTotal = 0;
    double WorldDriverCpuMillisecondsTotal = 0.0; // inside GL calls, part of the CPU time

    void AddWorldFrame(const PhaseTimes& phases, const RenderStats& stats);
};

// The run's summary line (without the program's name), e.g. for the end of a run.
std::string DescribeRun(const ClientFigures& figures, double residentMegabytes);

} // namespace hm
