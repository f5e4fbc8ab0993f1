// Frame time as the game sees it: scaled and unscaled deltas, the time scale, the fixed step.
#pragma once

#include <cstdint>

namespace hm {

inline constexpr float TIME_SCALE_LIMIT = 100.0f;

struct Time {
    // Seconds of game time this frame: the real delta times the time scale.
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    // 0 freezes game time (the ads gateway does this while a video is showing). The frame reads
    // it through TIME_SCALE_LIMIT: a NaN or negative scale freezes, a huge one is held at the
    // limit, so one frame never runs an endless number of fixed steps.
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    // Accumulated game and real seconds since the engine started.
    double time = 0.0;
    double unscaledTime = 0.0;
    std::uint64_t frameCount = 0;
    // Longest real delta one frame may take; a stall beyond it is dropped, not replayed.
    float maximumDeltaTime = 1.0f / 3.0f;
};

} // namespace hm
