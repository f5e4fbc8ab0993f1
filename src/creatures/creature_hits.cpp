// Blows on creatures and spawn eggs.
#include "creatures/creature_hits.h"

#include "core/object_pool.h"
#include "creatures/chunk_mobs.h"
#include "creatures/enemy.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/voxel_hit.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

namespace {
// Turns the player's aim into a blow and a spawn egg into a live creature. A blow goes through
// FindEnemyInReach, which returns a target or null, and only a target receives damage. An egg
// takes a copy from the object pool, places it, enters it in its chunk and is then used up.
constexpr int ALL_BUT_PLAYER = ~LayerBit(PLAYER_LAYER);
// An egg's creature stands in the middle of the block it was used on, half a block up.
constexpr double EGG_LIFT = 0.5;
} // namespace

Enemy* FindEnemyInReach(PhysicsWorld& physics, Vec3 origin, Vec3 direction, Vec3 playerPosition,
                        const PlayerAvatar& avatar) {
    RaycastHit hit;
    if (!physics.Raycast(origin, direction, hit, std::numeric_limits<float>::infinity(),
                         ALL_BUT_PLAYER) ||
        hit.Collider == nullptr)
        return nullptr;
    GameObject& object = hit.Collider->GetGameObject();
    Enemy* enemy = object.GetComponentInParent<Enemy>();
    // The collider may sit on a child object, so the tag is checked on the object that owns the
    // Enemy.
    if (enemy == nullptr || !enemy->GetGameObject().CompareTag(Enemy::ENEMY_TAG))
        return nullptr;
    // The ray has no length limit, so reach is decided here, from the player to the creature's
    // position and not to the point hit. With a hitRange of 4, a distance of 3.9 passes and 4.0
    // does not.
    if (glm::length(enemy->GetTransform().Position() - playerPosition) >= avatar.hitRange)
        return nullptr;
    return enemy;
}

Enemy* TryFindAndAttackEnemy(PhysicsWorld& physics, Vec3 origin, Vec3 direction,
                             Vec3 playerPosition, const PlayerAvatar& avatar) {
    Enemy* enemy = FindEnemyInReach(physics, origin, direction, playerPosition, avatar);
    if (enemy != nullptr)
        enemy->SetDamage(avatar.hitDamage, avatar.hitDelay);
    return enemy;
}

Enemy* SpawnFromItem(VoxelWorld& world, PlayerAvatar& avatar, const ItemDefinition& item,
                     const VoxelHit& crosshair) {
    ObjectPool* pool = ObjectPool::instance;
    if (item.ActionCategory != ActionType::MobeSpawner || !crosshair.IsHit() || pool == nullptr)
        return nullptr;
    GameObject* copy = pool->TakeFromPool(item.MobIdInPool);
    if (copy == nullptr)
        return nullptr;
    Enemy* enemy = copy->GetComponent<Enemy>();
    if (enemy == nullptr) {
        // A copy without an Enemy goes straight back, otherwise the pool would lose it.
        pool->ReturnToPool(item.MobIdInPool, copy);
        return nullptr;
    }
    // For voxel (10, 64, -3) this gives (10.5, 65.0, -2.5): centred on x and z, at the top face of
    // the block.
    const DVec3 at{crosshair.voxel.x + 0.5, crosshair.voxel.y + 0.5 + EGG_LIFT,
                   crosshair.voxel.z + 0.5};
    enemy->WarpTo(world.ToScenePosition(at));
    if (WorldChunk* chunk = world.GetChunk(at)) {
        AddMobToChunk(*chunk, *enemy);
        // Enemy::BodyRemoval uses this link to take the creature out of the list again, so it must
        // name the chunk that was just given the creature.
        enemy->CurrentChunk = chunk;
    }
    enemy->SetEnemySaveStatus(true);
    avatar.ConsumeItemCustom();
    return enemy;
}

} // namespace hm
