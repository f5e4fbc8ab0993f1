// The floating origin: scene coordinates stay small near the player while world coordinates
// grow without bound. world position = scene position - pivot on x and z (y unchanged), so a
// pivot change of d moves everything in the scene by d and leaves world positions alone.
#pragma once

#include <cmath>

#include "platform/math/math.h"
#include "platform/voxel/types/voxel_coords.h"

namespace hm {

// Scene distance on x or z beyond which the origin moves under the player.
constexpr float ORIGIN_SHIFT_DISTANCE = 512.0f;

// The change of pivot (whole chunks on x and z, 0 on y) that brings `focus` (a scene
// position) back near the scene's origin; zero while it is within `distance` on both axes.
inline Vec3 OriginShiftFor(const Vec3& focus, float distance = ORIGIN_SHIFT_DISTANCE) {
    if (std::fabs(focus.x) <= distance && std::fabs(focus.z) <= distance)
        return Vec3(0.0f);
    const auto snap = [](float v) {
        return -std::round(v / static_cast<float>(CHUNK_SIZE)) * static_cast<float>(CHUNK_SIZE);
    };
    return {snap(focus.x), 0.0f, snap(focus.z)};
}

} // namespace hm
