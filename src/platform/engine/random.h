// The seeded random source of the game. Integer draws exclude the upper bound.
#pragma once

#include <cstdint>

namespace hm {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }

    void Seed(std::uint64_t seed);
    // An integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // A float in [min, max].
    float Range(float min, float max);
    // A float in [0, 1].
    float Value();
    std::uint64_t NextU64();

private:
    std::uint64_t _state[4];
};

} // namespace hm
