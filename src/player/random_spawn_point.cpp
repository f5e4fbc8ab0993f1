// The respawn place search and the lift out of walls and water.
#include "player/random_spawn_point.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/random.h"
#include "platform/voxel/catalogue/voxel_kind.h"
#include "platform/voxel/types/voxel_coords.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

namespace {
// Picks where a dead player comes back. RandomSpawnPoint tests spots on borders around the player
// at three distances, keeps those whose ground is dry and low enough, drops the near ones and
// draws one of the rest; with none left it returns the last spot tested, marked as a fallback.
// LiftToFreeSpace raises a scene position until the body fits there. Both convert to world
// positions before reading the terrain, and neither keeps state between calls.
constexpr int GRID = 7;
constexpr int LOWEST_GRID_J = -7;
constexpr int HIGHEST_GRID_J = 6;
constexpr int FIRST_RING = 3;
constexpr int LAST_RING = 5;
constexpr float CANDIDATE_SPACING = 4.0f;
constexpr int HEIGHT_ABOVE_GROUND = 2;
constexpr int FALLBACK_HEIGHT = 1;
constexpr int TOP_OF_WORLD = WORLD_HEIGHT;
} // namespace

SpawnPointResult RandomSpawnPoint(const VoxelWorld& world, const Vec3& playerPosition,
                                  Random& random) {
    std::vector<Vec3> points;
    points.reserve(64);
    Vec3 last{0.0f};
    int lastHeight = FALLBACK_HEIGHT;
    for (int i = -GRID; i <= GRID; ++i) {
        for (int j = LOWEST_GRID_J; j <= HIGHEST_GRID_J; ++j) {
            // Only the grid's left, right and near edges; the far edge (j = 7) is not walked.
            if (i != -GRID && i != GRID && j != LOWEST_GRID_J)
                continue;
            // A border cell is tried at three distances: index 7 lies 4 * 7 * 3 = 84 units out for
            // r = 3 and 140 for r = 5.
            for (int r = FIRST_RING; r <= LAST_RING; ++r) {
                const Vec3 candidate{
                    playerPosition.x + CANDIDATE_SPACING * static_cast<float>(j * r),
                    playerPosition.y,
                    playerPosition.z + CANDIDATE_SPACING * static_cast<float>(i * r)};
                last = candidate;
                const DVec3 at = world.ToWorldPosition(candidate);
                const int h = world.GetTerrainHeight(at, false);
                // With the player at height 20, ground at 21 passes and 22 is rejected; ground
                // level with the water is rejected too.
                if (h <= world.WaterLevel() || static_cast<float>(h) > playerPosition.y + 1.0f)
                    continue;
                lastHeight = h + HEIGHT_ABOVE_GROUND;
                const DVec3 voxel{std::floor(at.x), 0.0, std::floor(at.z)};
                Vec3 point = world.ToScenePosition(voxel);
                point.y = static_cast<float>(lastHeight);
                points.push_back(point);
            }
        }
    }
    std::vector<Vec3> far;
    far.reserve(points.size());
    for (const Vec3& p : points) {
        if (glm::length(p - playerPosition) > MIN_RESPAWN_DISTANCE)
            far.push_back(p);
    }
    if (!far.empty())
        return {far[static_cast<std::size_t>(random.Range(0, static_cast<int>(far.size())))],
                false};
    // The walk ends at i = 7, j = 6, r = 5, so this spot is 120 units along x and 140 along z from
    // the player.
    return {{last.x, static_cast<float>(lastHeight), last.z}, true};
}

Vec3 LiftToFreeSpace(const VoxelWorld& world, const Vec3& scenePosition) {
    const DVec3 at = world.ToWorldPosition(scenePosition);
    const int x = static_cast<int>(std::floor(at.x));
    const int z = static_cast<int>(std::floor(at.z));
    // Non-solid kinds count as free, but water blocks whether it is the voxel's own kind or a
    // level held in the cell.
    auto isFree = [&](int y) {
        const IVec3 voxel{x, y, z};
        const Voxel cell = world.GetVoxelAt(voxel);
        const VoxelKind& kind = world.GetVoxelKind(voxel);
        return (cell.IsEmpty() || !kind.IsSolid) && !kind.IsWater() && cell.WaterLevel() == 0;
    };
    int y = std::max(0, static_cast<int>(std::floor(scenePosition.y)));
    // Starting at 10 with 10 and 11 solid and 12 and 13 free, this stops at 12.
    while (y < TOP_OF_WORLD && !(isFree(y) && isFree(y + 1)))
        ++y;
    // Unloaded columns read as empty, so put the player on the generator's ground instead.
    y = std::max(y, world.GetTerrainHeight(at, true));
    return {scenePosition.x, static_cast<float>(y), scenePosition.z};
}

} // namespace hm
