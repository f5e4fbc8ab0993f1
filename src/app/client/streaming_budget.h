// StreamingBudget: how many finished chunks the world joins per frame in the client, grown while
// frames have time to spare and cut when they run long, so streaming neither stalls a fast
// machine nor stutters a slow one.
#pragma once

namespace hm {

class StreamingBudget {
public:
    static constexpr int MIN_CHUNKS = 4;
    static constexpr int MAX_CHUNKS = 256;
    static constexpr int START_CHUNKS = 16;

    // The frame the budget aims for, in milliseconds (a 60 Hz display's).
    double TargetMilliseconds = 1000.0 / 60.0;

    // After a frame of `frameMilliseconds` (the main thread's own time): the budget for the
    // next. A quarter more while under the target, halved once a frame takes a quarter more
    // than it, left alone in between so it settles instead of swinging.
    int Next(double frameMilliseconds);
    int Chunks() const { return _chunks; }

private:
    int _chunks = START_CHUNKS;
};

} // namespace hm
