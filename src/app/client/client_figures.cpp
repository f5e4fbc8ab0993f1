// ClientFigures: sums per world frame and the summary line.
#include "app/client/client_figures.h"

#include <algorithm>
#include <cstdio>

namespace hm {

// Only sums and one maximum are kept, so every total must grow by exactly one frame per call:
// DescribeRun divides them all by WorldFrames to get its means.
void ClientFigures::AddWorldFrame(const PhaseTimes& phases, const RenderStats& stats) {
    ++WorldFrames;
    for (std::size_t i = 0; i < CLIENT_PHASE_COUNT; ++i)
        WorldPhaseTotals[i] += phases[i];
    const int calls = stats.TotalDrawCalls();
    WorldDrawCallsTotal += calls;
    // The peak is tracked separately because the sum cannot give it back: frames of 100, 300 and
    // 200 calls leave a total of 600, a mean of 200 and a maximum of 300.
    WorldDrawCallsMax = std::max(WorldDrawCallsMax, calls);
    WorldQuadsTotal += stats.Quads;
    WorldDriverCpuMillisecondsTotal += stats.DriverCpuMilliseconds;
}

std::string DescribeRun(const ClientFigures& f, double residentMegabytes) {
    char piece[192];
    char start[32] = "not reached";
    if (f.WorldStartSeconds)
        std::snprintf(start, sizeof start, "%.3f s", *f.WorldStartSeconds);
    std::snprintf(piece, sizeof piece,
                  "%ld frames, main thread %.2f ms per frame, world start %s, resident %.0f MB",
                  f.Frames, f.Frames > 0 ? f.CpuMillisecondsTotal / double(f.Frames) : 0.0, start,
                  residentMegabytes);
    std::string text = piece;
    // A run that never showed a world ends here, which also keeps the divisions below from
    // dividing by zero.
    if (f.WorldFrames == 0)
        return text;

    const double frames = static_cast<double>(f.WorldFrames);
    const PhaseTime total = TotalOf(f.WorldPhaseTotals);
    // The buffer can be reused since text already holds a copy of the earlier part. The bracket
    // opened here is closed after the loop.
    std::snprintf(piece, sizeof piece,
                  "; in the world %ld frames: main thread %.2f ms wall, %.2f ms CPU of which %.2f "
                  "inside GL calls (wall/CPU ms:",
                  f.WorldFrames, total.WallMilliseconds / frames, total.CpuMilliseconds / frames,
                  f.WorldDriverCpuMillisecondsTotal / frames);
    text += piece;
    for (std::size_t i = 0; i < CLIENT_PHASE_COUNT; ++i) {
        const PhaseTime& p = f.WorldPhaseTotals[i];
        // The separator goes before each entry but the first, so the list has no trailing comma.
        std::snprintf(piece, sizeof piece, "%s %s %.2f/%.2f", i == 0 ? "" : ",",
                      PhaseName(static_cast<ClientPhase>(i)), p.WallMilliseconds / frames,
                      p.CpuMilliseconds / frames);
        text += piece;
    }
    std::snprintf(piece, sizeof piece,
                  "), draw calls per frame %.1f mean / %d max, chunk quads per frame %.0f",
                  static_cast<double>(f.WorldDrawCallsTotal) / frames, f.WorldDrawCallsMax,
                  static_cast<double>(f.WorldQuadsTotal) / frames);
    text += piece;
    return text;
}

} // namespace hm
