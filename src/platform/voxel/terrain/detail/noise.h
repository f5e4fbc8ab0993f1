// Our own seeded noise: integer hashes, 2D gradient noise, fBm, ridged fBm.
// Pure functions of their arguments, so any thread may call them.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/voxel/terrain/world_definition.h"
#include "platform/voxel/types/voxel_coords.h"

namespace hm::detail {

inline std::uint32_t HashCombine(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

inline std::uint32_t Hash2(int x, int z, std::uint32_t seed) {
    return HashCombine(static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                       static_cast<std::uint32_t>(z) * 0xD8163841u ^ seed * 0xCB1AB31Fu);
}

inline std::uint32_t Hash3(int x, int y, int z, std::uint32_t seed) {
    return HashCombine(Hash2(x, z, seed) ^ static_cast<std::uint32_t>(y) * 0x9E3779B1u);
}

// Uniform in [0, 1).
inline float HashToUnit(std::uint32_t h) {
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

inline float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// One of eight gradients (diagonals and axes of about equal length) picked by the hash,
// dotted with the offset; a table instead of a switch keeps the hot loop free of branches.
inline float GradientDot(std::uint32_t h, float dx, float dz) {
    static constexpr float GX[8] = {1.0f,        1.0f,         -1.0f, -1.0f,
                                    1.41421356f, -1.41421356f, 0.0f,  0.0f};
    static constexpr float GZ[8] = {1.0f, -1.0f, 1.0f,        -1.0f,
                                    0.0f, 0.0f,  1.41421356f, -1.41421356f};
    return dx * GX[h & 7u] + dz * GZ[h & 7u];
}

// Gradient noise, about -1..1, zero at lattice points.
inline float GradientNoise(float x, float z, std::uint32_t seed) {
    const int ix = FloorToInt(x);
    const int iz = FloorToInt(z);
    const float fx = static_cast<float>(ix);
    const float fz = static_cast<float>(iz);
    const float dx = x - fx;
    const float dz = z - fz;
    const float n00 = GradientDot(Hash2(ix, iz, seed), dx, dz);
    const float n10 = GradientDot(Hash2(ix + 1, iz, seed), dx - 1.0f, dz);
    const float n01 = GradientDot(Hash2(ix, iz + 1, seed), dx, dz - 1.0f);
    const float n11 = GradientDot(Hash2(ix + 1, iz + 1, seed), dx - 1.0f, dz - 1.0f);
    const float u = Fade(dx);
    const float v = Fade(dz);
    const float a = n00 + (n10 - n00) * u;
    const float b = n01 + (n11 - n01) * u;
    return (a + (b - a) * v) * 0.7071f;
}

// Fractal sum normalised by the total amplitude, so the result stays about -1..1.
inline float Fbm(float x, float z, const NoiseSettings& s, std::uint32_t seed) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    float frequency = s.Frequency;
    for (int octave = 0; octave < s.Octaves; ++octave) {
        sum += GradientNoise(x * frequency, z * frequency,
                             seed + static_cast<std::uint32_t>(octave) * 0x51ED27u) *
               amplitude;
        total += amplitude;
        amplitude *= s.Gain;
        frequency *= s.Lacunarity;
    }
    return total > 0.0f ? sum / total : 0.0f;
}

// Ridges: 1 - |noise| folded into sharp crests, 0..1.
inline float RidgedFbm(float x, float z, const NoiseSettings& s, std::uint32_t seed) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    float frequency = s.Frequency;
    for (int octave = 0; octave < s.Octaves; ++octave) {
        float n =
            1.0f - std::fabs(GradientNoise(x * frequency, z * frequency,
                                           seed + static_cast<std::uint32_t>(octave) * 0x2F6B1u));
        sum += n * n * amplitude;
        total += amplitude;
        amplitude *= s.Gain;
        frequency *= s.Lacunarity;
    }
    return total > 0.0f ? sum / total : 0.0f;
}

inline float SmoothStep(float edge0, float edge1, float x) {
    if (edge1 <= edge0)
        return x < edge0 ? 0.0f : 1.0f;
    float t = (x - edge0) / (edge1 - edge0);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return t * t * (3.0f - 2.0f * t);
}

// A small deterministic generator for per-chunk choices (ore veins).
struct ChunkRandom {
    std::uint32_t state;
    std::uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return HashCombine(state);
    }
    int Range(int min, int max) { // [min, max)
        return max <= min ? min
                          : min + static_cast<int>(Next() % static_cast<std::uint32_t>(max - min));
    }
};

} // namespace hm::detail
