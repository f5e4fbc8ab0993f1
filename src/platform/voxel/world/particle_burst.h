// ParticleBurst: a one-off effect the voxel world asks for (debris of a broken voxel, an
// explosion); the renderer's effects draw it, headless runs ignore it.
#pragma once

#include <cstdint>

#include "platform/math/math.h"

namespace hm {

struct VoxelKind;

enum class ParticleStyle : std::int32_t { Debris = 0, Explosion = 1, Smoke = 2 };

struct ParticleBurst {
    DVec3 Position{0.0}; // world position
    ParticleStyle Style = ParticleStyle::Debris;
    int Count = 8;
    float Intensity = 1.0f;
    const VoxelKind* Material = nullptr; // textures the particles take, or none
    Color GradientStart{};               // colour at the start of a particle's life
    Color GradientEnd{};                 // and at its end
};

} // namespace hm
