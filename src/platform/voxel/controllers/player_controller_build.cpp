// PlayerController: the build action on the secondary button and the items thrown out of the
// player's hands.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/controllers/interactive_object.h"
#include "platform/voxel/controllers/player_controller.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

namespace {

constexpr float RAD_TO_DEG = 180.0f / 3.14159265358979323846f;

bool CarriesInteractive(const GameObject& object) {
    std::vector<IInteractiveObject*> found;
    object.GetComponentsInChildren(found, true);
    return std::any_of(found.begin(), found.end(),
                       [](const IInteractiveObject* o) { return o->IsInteractive(); });
}

// The horizontal part of a direction, or `fallback` when it points straight up or down.
Vec3 Flat(const Vec3& direction, const Vec3& fallback) {
    Vec3 flat(direction.x, 0.0f, direction.z);
    const float length = glm::length(flat);
    return length > 1e-4f ? flat / length : fallback;
}

} // namespace

bool PlayerController::Build() {
    if (!Resolve() || _avatar == nullptr)
        return false;
    const ItemStack selected = _avatar->GetSelectedItem();
    if (selected.item == nullptr || !(selected.quantity > 0.0f))
        return false;
    const ItemDefinition& item = *selected.item;
    const VoxelHit hit = GetCrosshairHit();
    // A tap on a door, a chest or a fire is the object's use (the double tap's business);
    // nothing is built against it and nothing leaves the hand.
    if (IsInteractiveTarget(hit))
        return false;

    bool isDone = false;
    switch (item.category) {
    case ItemCategory::Voxel:
        isDone = PlaceVoxelItem(item, hit);
        break;
    case ItemCategory::Torch:
        isDone = PlaceTorchItem(item, hit);
        break;
    case ItemCategory::Model:
        isDone = item.voxelType != nullptr && item.voxelType->BuildType == VoxelType::PictureOnWall
                     ? BuildPicture(item, hit)
                     : BuildCustomModel(item, hit);
        break;
    case ItemCategory::General:
        isDone = ThrowItem(item, 1.0f) != nullptr;
        break;
    }
    if (isDone)
        UseUpItemInHand();
    return isDone;
}

void PlayerController::UseUpItemInHand() {
    if (!IsBuildMode())
        _avatar->ConsumeItemCustom();
}

int PlayerController::PlacementRotation() const {
    return VoxelWorld::RotationFromYaw(GetTransform().EulerAngles().y);
}

bool PlayerController::IsInteractiveTarget(const VoxelHit& hit) const {
    VoxelWorld* world = GetWorld();
    if (world != nullptr && hit.chunk != nullptr) {
        if (const GameObject* model = world->GetModelObject(*hit.chunk, hit.voxelIndex);
            model != nullptr && CarriesInteractive(*model))
            return true;
    }
    if (_physics == nullptr)
        return false;
    // A placed object may stand off its voxel's cell (a chest pushed onto a carpet): its
    // collider, met before the voxel, counts as well.
    const float reach = hit.chunk != nullptr ? static_cast<float>(hit.distance) : ReachDistance;
    std::vector<RaycastHit> hits;
    _physics->RaycastAll(_aimOrigin, _aimDirection, hits, reach);
    for (const RaycastHit& h : hits) {
        if (h.IsVoxel)
            break;
        const GameObject& object = h.Collider->GetGameObject();
        // The player's own shapes and whatever it holds are not in the way.
        if (object.GetTransform().IsChildOf(GetTransform()))
            continue;
        const Transform* parent = object.GetTransform().Parent();
        return CarriesInteractive(object) ||
               (parent != nullptr && CarriesInteractive(parent->GetGameObject()));
    }
    return false;
}

bool PlayerController::CellOverlapsPlayer(const IVec3& voxel) const {
    const VoxelWorld* world = GetWorld();
    const Vec3 min = world->ToScenePosition(DVec3(voxel));
    const Aabb cell{min, min + Vec3(1.0f)};
    // Touching is allowed: a block may go right under the feet or against the side.
    return CharacterMotor::Capsule(GetGameObject()).Bounds().Expanded(-0.01f).Overlaps(cell);
}

bool PlayerController::CanTakeVoxel(const IVec3& voxel) const {
    const VoxelWorld* world = GetWorld();
    if (!IsVoxelYInWorld(voxel.y))
        return false;
    const Voxel current = world->GetVoxelAt(voxel);
    if (current.IsEmpty())
        return true;
    // What the world lets a placed voxel replace: water, and plants one walks through.
    const VoxelKind& kind = world->KindOf(current);
    return kind.IsWater() || (kind.IsPlant && !kind.IsSolid);
}

bool PlayerController::PlaceVoxelItem(const ItemDefinition& item, const VoxelHit& hit) {
    if (item.voxelType == nullptr || hit.chunk == nullptr || hit.normal == IVec3(0))
        return false;
    const IVec3 cell = hit.AdjacentVoxel();
    if (!CanTakeVoxel(cell) || (item.voxelType->IsSolid && CellOverlapsPlayer(cell)))
        return false;
    return GetWorld()->PlaceVoxel(cell, *item.voxelType, PlacementRotation());
}

bool PlayerController::PlaceTorchItem(const ItemDefinition& item, const VoxelHit& hit) {
    // Torches stand on floors and hang on walls, never from a ceiling.
    if (hit.chunk == nullptr || hit.normal == IVec3(0) || hit.normal.y < 0)
        return false;
    VoxelWorld* world = GetWorld();
    if (!world->KindOf(hit.chunk->At(hit.voxelIndex)).IsSolid)
        return false;
    const IVec3 cell = hit.AdjacentVoxel();
    return CanTakeVoxel(cell) && world->PlaceTorch(cell, item, -hit.normal);
}

bool PlayerController::BuildCustomModel(const ItemDefinition& item, const VoxelHit& hit) {
    VoxelWorld* world = GetWorld();
    if (world == nullptr || item.voxelType == nullptr || hit.chunk == nullptr ||
        hit.normal == IVec3(0))
        return false;
    const int height = std::max(1, static_cast<int>(item.CountOccupiedVoxels));
    IVec3 base = hit.AdjacentVoxel();
    // Against a ceiling a tall model grows downwards so that its top takes the cell below.
    if (hit.normal.y < 0)
        base.y -= height - 1;
    for (int i = 0; i < height; ++i) {
        const IVec3 cell = base + IVec3(0, i, 0);
        if (!CanTakeVoxel(cell) || (item.voxelType->IsSolid && CellOverlapsPlayer(cell)))
            return false;
    }
    return world->PlaceVoxel(base, *item.voxelType, PlacementRotation());
}

bool PlayerController::BuildPicture(const ItemDefinition& item, const VoxelHit& hit) {
    VoxelWorld* world = GetWorld();
    // Only on a wall: a side face of a solid voxel.
    if (world == nullptr || item.voxelType == nullptr || hit.chunk == nullptr ||
        hit.normal.y != 0 || hit.normal == IVec3(0) ||
        !world->KindOf(hit.chunk->At(hit.voxelIndex)).IsSolid)
        return false;
    const IVec3 cell = hit.AdjacentVoxel();
    if (!CanTakeVoxel(cell))
        return false;
    // Turned as a block placed by someone facing the wall straight on.
    const float yaw =
        std::atan2(-static_cast<float>(hit.normal.x), -static_cast<float>(hit.normal.z)) *
        RAD_TO_DEG;
    // The picture is a voxel of its own (hit, saved and dropped as one), not a wall-object
    // record: those hang the game's pooled objects and go with the voxel they hang on.
    return world->PlaceVoxel(cell, *item.voxelType, VoxelWorld::RotationFromYaw(yaw));
}

ItemDrop* PlayerController::ThrowItem(const ItemDefinition& item, float quantity) {
    VoxelWorld* world = GetWorld();
    if (world == nullptr || !(quantity > 0.0f))
        return nullptr;
    const CapsuleState capsule = CharacterMotor::Capsule(GetGameObject());
    const Vec3 direction = glm::normalize(LookDirection());
    // Out of the capsule's box sideways whatever the pitch, so the item's body does not start
    // inside the player.
    const Vec3 side = Flat(direction, GetTransform().Forward());
    const Vec3 origin =
        capsule.Center + side * (capsule.Radius * std::sqrt(2.0f) + THROW_CLEARANCE);
    return world->ThrowItem(item, quantity, origin, direction);
}

ItemDrop* PlayerController::ThrowCraftedItem(const ItemDefinition& item, float quantity) {
    VoxelWorld* world = GetWorld();
    if (world == nullptr || !(quantity > 0.0f))
        return nullptr;
    const CapsuleState capsule = CharacterMotor::Capsule(GetGameObject());
    const Vec3 forward = Flat(GetTransform().Forward(), VEC3_FORWARD);
    const Vec3 origin =
        GetTransform().Position() + forward * (capsule.Radius * std::sqrt(2.0f) + THROW_CLEARANCE);
    return world->ThrowItem(item, quantity, origin, forward);
}

} // namespace hm
