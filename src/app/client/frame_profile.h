// FrameProfile: where the client's main thread spends a frame, phase by phase, in wall time and
// in the thread's own CPU time. Wall minus CPU is waiting (on the driver's threads, on locks);
// a software rasteriser's vertex work runs on this thread and so counts as CPU.
#pragma once

#include <array>
#include <cstddef>

namespace hm {

enum class ClientPhase {
    Tick,           // the engine's tick: input, game, physics
    World,          // viewer, streaming, the presenter's scan, snapshots and uploads
    DrawWorld,      // sky and chunk passes handed to GL
    BuildInterface, // canvases walked into draw lists, the client's own overlays
    DrawInterface,  // interface batches handed to GL
};
constexpr std::size_t CLIENT_PHASE_COUNT = 5;

struct PhaseTime {
    double WallMilliseconds = 0.0;
    double CpuMilliseconds = 0.0;

    PhaseTime& operator+=(const PhaseTime& other) {
        WallMilliseconds += other.WallMilliseconds;
        CpuMilliseconds += other.CpuMilliseconds;
        return *this;
    }
};
using PhaseTimes = std::array<PhaseTime, CLIENT_PHASE_COUNT>;

PhaseTime TotalOf(const PhaseTimes& phases);
const char* PhaseName(ClientPhase phase);

class FrameProfile {
public:
    // Frames averaged for Recent(): about half a second at 60 Hz, steady enough to read.
    static constexpr int WINDOW = 30;

    // Both clocks in milliseconds from an arbitrary start. Where the platform has no clock of
    // the thread's own CPU time, the CPU reading is the wall reading.
    static PhaseTime Now();

    void BeginFrame();
    // Charges the time since BeginFrame or the previous Lap to `phase`.
    void Lap(ClientPhase phase);
    void EndFrame();

    // The last ended frame.
    const PhaseTimes& Last() const { return _last; }
    // Mean per frame over the last full window (zero until one has passed).
    const PhaseTimes& Recent() const { return _recent; }

private:
    PhaseTime _lapStart;
    PhaseTimes _current{};
    PhaseTimes _last{};
    PhaseTimes _windowSum{};
    PhaseTimes _recent{};
    int _windowFrames = 0;
};

} // namespace hm
