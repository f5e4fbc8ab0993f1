// Frame time as the game sees it: scaled and unscaled deltas, the time scale, the fixed step.
#pragma once

#include <cstdint>

namespace hm {

struct Time {
    // Seconds of game time this frame: the real delta times the time scale.
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    // 0 freezes game time (the ads gateway does this while a video is showing).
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
