// ItemDrop: pick-up rules and the hold over terrain that is not there yet.
#include "platform/voxel/world/item_drop.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

bool ItemDrop::CanTake(const PlayerAvatar& avatar, const ItemStack& stack) {
    if (stack.item == nullptr)
        return false;
    const std::vector<ItemStack>& items = avatar.GetPlayerItems();
    if (items.size() < static_cast<std::size_t>(PlayerAvatar::MAX_INVENTORY_CAPACITY))
        return true;
    // A full list still merges into a stack of the same item below its maximum.
    for (const ItemStack& held : items)
        if (held.item == stack.item && held.quantity < stack.item->MaxQuantity)
            return true;
    return false;
}

PlayerAvatar* ItemDrop::FindAvatar() const {
    VoxelWorld* world = GetScene().System<VoxelWorld>();
    if (world == nullptr || !world->PlayerObject)
        return nullptr;
    GameObject& player = *world->PlayerObject;
    if (PlayerAvatar* avatar = player.GetComponentInChildren<PlayerAvatar>(true))
        return avatar;
    return player.GetComponentInParent<PlayerAvatar>();
}

bool ItemDrop::IsPlayerNear() const {
    VoxelWorld* world = GetScene().System<VoxelWorld>();
    if (world == nullptr || !world->PlayerObject)
        return false;
    const Vec3 player = world->PlayerObject->GetTransform().Position();
    const Vec3 here = GetTransform().Position();
    const float dx = player.x - here.x;
    const float dz = player.z - here.z;
    return dx * dx + dz * dz <= PICK_UP_DISTANCE * PICK_UP_DISTANCE &&
           std::fabs(player.y - here.y) <= PICK_UP_HEIGHT;
}

bool ItemDrop::PickUp() {
    if (_isPickedUp || !IsReady() || Stack.item == nullptr || !Stack.item->canBePickedUp)
        return false;
    PlayerAvatar* avatar = FindAvatar();
    if (avatar == nullptr || !CanTake(*avatar, Stack))
        return false;
    _isPickedUp = true;
    avatar->PickUpItem(Stack.item, Stack.quantity);
    GetEngine().Destroy(GetGameObject());
    return true;
}

bool ItemDrop::Click() {
    return IsPlayerNear() && PickUp();
}

void ItemDrop::HoldOverMissingTerrain() {
    Rigidbody* body = GetComponent<Rigidbody>();
    VoxelWorld* world = GetScene().System<VoxelWorld>();
    if (body == nullptr || world == nullptr)
        return;
    // Voxels of chunks that are not loaded are empty to physics: without the hold the item
    // would fall through ground that is about to arrive.
    const DVec3 position = world->ToWorldPosition(GetTransform().Position());
    const bool isGroundMissing =
        IsVoxelYInWorld(FloorToInt(position.y)) && world->GetChunk(position) == nullptr;
    if (isGroundMissing && !body->IsKinematic()) {
        body->SetKinematic(true);
        _isHeld = true;
    } else if (!isGroundMissing && _isHeld) {
        body->SetKinematic(false);
        _isHeld = false;
    }
    if (position.y < 0.0) {
        // Fell out of the world (a hole at the bottom): back on top of its column.
        const int top = world->GetTerrainHeight(position, true);
        GetTransform().SetPosition(
            world->ToScenePosition({position.x, static_cast<double>(top) + 0.5, position.z}));
        body->SetVelocity(Vec3(0.0f));
    }
}

void ItemDrop::Update() {
    _age += GetTime().deltaTime;
    HoldOverMissingTerrain();
    if (Stack.item != nullptr && Stack.item->pickUpMode == PickUpMode::OnApproach && IsReady() &&
        IsPlayerNear())
        PickUp();
}

} // namespace hm
