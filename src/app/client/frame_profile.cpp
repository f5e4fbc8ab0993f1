// FrameProfile: the two clocks, laps and the rolling window.
#include "app/client/frame_profile.h"

#include <chrono>

#include "platform/render/driver_clock.h"

namespace hm {

// Splits a frame's time among phases by differencing readings of two clocks. BeginFrame clears the
// running frame and sets a mark, Lap charges the time since that mark to a phase and moves it, and
// EndFrame publishes the frame and adds it to a window sum. Time between the last Lap and EndFrame
// is charged to no phase.
PhaseTime TotalOf(const PhaseTimes& phases) {
    PhaseTime total;
    for (const PhaseTime& phase : phases)
        total += phase;
    return total;
}

const char* PhaseName(ClientPhase phase) {
    switch (phase) {
    case ClientPhase::Tick:
        return "tick";
    case ClientPhase::World:
        return "world";
    case ClientPhase::DrawWorld:
        return "draw world";
    case ClientPhase::BuildInterface:
        return "build interface";
    case ClientPhase::DrawInterface:
        return "draw interface";
    }
    return "?";
}

PhaseTime FrameProfile::Now() {
    PhaseTime now;
    // The steady clock never steps back, so a lap's wall time cannot be negative.
    now.WallMilliseconds = std::chrono::duration<double, std::milli>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
    now.CpuMilliseconds = ThreadCpuMilliseconds();
    return now;
}

void FrameProfile::BeginFrame() {
    _current = {};
    _lapStart = Now();
}

void FrameProfile::Lap(ClientPhase phase) {
    const PhaseTime now = Now();
    PhaseTime& slot = _current[static_cast<std::size_t>(phase)];
    // Adding lets a phase lapped twice in one frame keep both stretches.
    slot.WallMilliseconds += now.WallMilliseconds - _lapStart.WallMilliseconds;
    slot.CpuMilliseconds += now.CpuMilliseconds - _lapStart.CpuMilliseconds;
    // Reusing the reading taken on entry leaves no gap between consecutive laps.
    _lapStart = now;
}

void FrameProfile::EndFrame() {
    _last = _current;
    for (std::size_t i = 0; i < CLIENT_PHASE_COUNT; ++i)
        _windowSum[i] += _current[i];
    // The thirtieth frame falls through, replaces the averages and starts a new window.
    if (++_windowFrames < WINDOW)
        return;
    for (std::size_t i = 0; i < CLIENT_PHASE_COUNT; ++i) {
        _recent[i].WallMilliseconds = _windowSum[i].WallMilliseconds / WINDOW;
        _recent[i].CpuMilliseconds = _windowSum[i].CpuMilliseconds / WINDOW;
    }
    _windowSum = {};
    _windowFrames = 0;
}

} // namespace hm
