// The player's blows on creatures and the spawn eggs: what the interaction handler calls.
#pragma once

#include "platform/math/math.h"

namespace hm {

class Enemy;
class GameObject;
struct ItemDefinition;
class PhysicsWorld;
class PlayerAvatar;
class VoxelWorld;
struct VoxelHit;

// The player's own layer, left out of the creature ray.
constexpr int PLAYER_LAYER = 9;

// The creature the ray meets first, when it is within the avatar's hit range of the player.
Enemy* FindEnemyInReach(PhysicsWorld& physics, Vec3 origin, Vec3 direction, Vec3 playerPosition,
                        const PlayerAvatar& avatar);
// Hits that creature with the avatar's damage and delay; null when there was none.
Enemy* TryFindAndAttackEnemy(PhysicsWorld& physics, Vec3 origin, Vec3 direction,
                             Vec3 playerPosition, const PlayerAvatar& avatar);

// A spawn egg used on the block under the crosshair: a creature of the item's pool stands on
// it, belongs to that chunk and is saved with the player; one egg is used up. Null when the
// item is no spawner, the crosshair is on nothing or the pool does not exist.
Enemy* SpawnFromItem(VoxelWorld& world, PlayerAvatar& avatar, const ItemDefinition& item,
                     const VoxelHit& crosshair);

} // namespace hm
