// The search for a free respawn place: dry land no higher than the player, well away from where
// it died, and the lift that keeps a fallback place out of walls and water.
#pragma once

#include "platform/math/math.h"

namespace hm {

class Random;
class VoxelWorld;

// Respawns land farther than this from the place of death.
constexpr float MIN_RESPAWN_DISTANCE = 30.0f;

struct SpawnPointResult {
    // Scene position.
    Vec3 Point{0.0f};
    // No candidate qualified and the point is the last one examined.
    bool IsFallback = false;
};

// Candidates lie on the border of a 15 x 14 grid around `playerPosition` (scene position),
// spaced 4 * r for r = 3, 4, 5; one qualifies when its ground (water not counted) is above
// the world's water level and at most one voxel above the player. A qualifying point more
// than 30 units away is drawn uniformly; with none the last candidate examined is returned,
// at the last qualifying height + 2 (1 when none qualified).
SpawnPointResult RandomSpawnPoint(const VoxelWorld& world, const Vec3& playerPosition,
                                  Random& random);

// The lowest place at or above `scenePosition` where the body's two voxels hold neither a
// solid voxel nor water; the column's top when nothing below is free.
Vec3 LiftToFreeSpace(const VoxelWorld& world, const Vec3& scenePosition);

} // namespace hm
