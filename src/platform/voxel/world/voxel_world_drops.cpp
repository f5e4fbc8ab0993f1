// Items lying in the world: spawned by name, dropped by broken voxels and thrown by the player.
#include "platform/voxel/world/item_drop.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_runtime.h"

namespace hm {

namespace {
// A throw leaves the hand this fast, with a little lift so it arcs over the ground in front.
constexpr float THROW_SPEED = 5.0f;
constexpr float THROW_LIFT = 1.5f;
// Thrown items start this far along the direction, clear of the thrower's own body.
constexpr float THROW_START_DISTANCE = 0.6f;
} // namespace

ItemDrop* VoxelWorld::SpawnItem(std::string_view itemName, const DVec3& position, float quantity) {
    const ItemDefinition* item = _catalogue->FindItem(itemName);
    if (item == nullptr)
        item = _catalogue->GetItemByTitle(itemName).item;
    if (item == nullptr)
        return nullptr;
    return DropItem(*item, quantity, position);
}

ItemDrop* VoxelWorld::DropItem(const ItemDefinition& item, float quantity, const DVec3& position,
                               const Vec3& velocity) {
    if (_runtime == nullptr || !(quantity > 0.0f))
        return nullptr;
    return _runtime->CreateDrop(item, quantity, position, velocity, ItemDrop::PICK_UP_DELAY);
}

ItemDrop* VoxelWorld::ThrowItem(const ItemDefinition& item, float quantity, const Vec3& sceneOrigin,
                                const Vec3& direction) {
    if (_runtime == nullptr || !(quantity > 0.0f))
        return nullptr;
    const float length = glm::length(direction);
    const Vec3 along = length > 0.0f ? direction / length : VEC3_FORWARD;
    const Vec3 start = sceneOrigin + along * THROW_START_DISTANCE;
    const Vec3 velocity = along * THROW_SPEED + Vec3(0.0f, THROW_LIFT, 0.0f);
    return _runtime->CreateDrop(item, quantity, ToWorldPosition(start), velocity,
                                ItemDrop::THROWN_PICK_UP_DELAY);
}

} // namespace hm
