// PlayerController: the crosshair hit, the hit timing and its voxel damage, releases, taps and
// the attack moment.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/controllers/player_controller.h"
#include "platform/voxel/world/rayd.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

namespace {

// More than any ray meets in practice: a crosshair across a lake passes a few dozen voxels.
constexpr int MAX_SKIPPED_VOXELS = 64;

// Distance along the ray at which it leaves the voxel it is in.
double ExitDistance(const DVec3& origin, const DVec3& direction, const IVec3& voxel) {
    double exit = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] > 0.0)
            exit = std::min(exit, (voxel[axis] + 1.0 - origin[axis]) / direction[axis]);
        else if (direction[axis] < 0.0)
            exit = std::min(exit, (voxel[axis] - origin[axis]) / direction[axis]);
    }
    return exit;
}

} // namespace

bool PlayerController::CastThroughVoxels(const Vec3& sceneOrigin, const Vec3& direction,
                                         float maxDistance, bool solidOnly, VoxelHit& hit) const {
    hit = {};
    const VoxelWorld* world = GetWorld();
    if (world == nullptr || maxDistance <= 0.0f)
        return false;
    const Rayd ray = Rayd::FromSceneRay(sceneOrigin, direction, world->GetOriginPivot());
    const DVec3 dir(ray.direction());
    double travelled = 0.0;
    for (int skipped = 0; skipped <= MAX_SKIPPED_VOXELS; ++skipped) {
        const Rayd part(ray.GetPoint(travelled), ray.direction());
        VoxelHit found;
        if (!world->RayCast(part, found, maxDistance - travelled, 0))
            return false;
        const VoxelKind& kind = world->KindOf(found.chunk->At(found.voxelIndex));
        const bool isSkipped = kind.IsWater() || (solidOnly && !kind.IsSolid);
        if (!isSkipped) {
            hit = found;
            hit.distance += travelled;
            if (skipped > 0 && hit.normal == IVec3(0)) {
                // The part started on the skipped voxel's far face: the face it entered by is
                // the one the main axis of the step crossed.
                const DVec3 local = part.origin() - DVec3(found.voxel);
                int axis = 0;
                double best = 1.0;
                for (int a = 0; a < 3; ++a) {
                    const double edge = std::min(local[a], 1.0 - local[a]);
                    if (edge < best) {
                        best = edge;
                        axis = a;
                    }
                }
                hit.normal[axis] = dir[axis] > 0.0 ? -1 : 1;
            }
            return true;
        }
        // Start again just past the voxel that does not count.
        travelled += found.distance + ExitDistance(found.point, dir, found.voxel) + 1e-7;
        if (travelled >= maxDistance)
            return false;
    }
    return false;
}

void PlayerController::UpdateCrosshair() {
    float maxDistance = ReachDistance;
    AimRay(_aimOrigin, _aimDirection, maxDistance);
    VoxelHit hit;
    if (CastThroughVoxels(_aimOrigin, _aimDirection, maxDistance, false, hit)) {
        _crosshairHit = hit;
        _crosshairChunk = hit.chunk;
    } else {
        _crosshairHit = {};
        _crosshairChunk.Reset();
    }
    PlaceCrosshair();
}

VoxelHit PlayerController::GetCrosshairHit() const {
    if (_crosshairChunk.IsEmpty())
        return {};
    VoxelHit hit = _crosshairHit;
    hit.chunk = _crosshairChunk.Get();
    return hit;
}

bool PlayerController::IsCrosshairOnBlock() const {
    return !_crosshairChunk.IsEmpty() && !_crosshairChunk->At(_crosshairHit.voxelIndex).IsEmpty();
}

void PlayerController::HandleButtons(const InputState& input) {
    const double now = GetTime().time;
    if (input.IsPressed(InputButton::Primary)) {
        if (now >= _nextHitTime) {
            const float delay =
                std::max(_avatar != nullptr ? _avatar->hitDelay : 0.5f, MIN_HIT_DELAY);
            _nextHitTime = now + delay;
            OnHitBlockAction.Raise();
            HitVoxelUnderCrosshair();
            _isAttackPending = true;
            _attackMomentAt = now + delay * AttackMomentFraction;
        }
    } else if (input.IsUp(InputButton::Primary)) {
        OnMouseButtonUp.Raise();
    }

    if (input.IsDown(InputButton::Secondary))
        Build();
    if (input.IsDown(InputButton::Action))
        OnDoubleTap.Raise();

    if (_isAttackPending && now >= _attackMomentAt) {
        _isAttackPending = false;
        SetDamage.Raise();
    }
}

void PlayerController::HitVoxelUnderCrosshair() {
    VoxelWorld* world = GetWorld();
    // A handler of the hit event may have unloaded the chunk or emptied the voxel.
    const VoxelHit hit = GetCrosshairHit();
    if (world == nullptr || _avatar == nullptr || hit.chunk == nullptr)
        return;
    const Voxel& voxel = hit.chunk->At(hit.voxelIndex);
    if (voxel.IsEmpty())
        return;
    const int remaining = world->KindOf(voxel).ResistancePoints - voxel.Damage;
    const bool isTooSoon = IsCreative() && GetTime().time - timeOnLastVoxelDestroy <
                                               static_cast<double>(TIME_TO_HIT_NEXT_VOXEL);
    // Subscribed just now, so it runs after every handler of the damage event (the game's
    // mining rule among them) and sees the damage the voxel would really take.
    Subscription refuseDestroy;
    if (isTooSoon) {
        refuseDestroy = Subscription(
            world->OnVoxelDamaged, [&hit, remaining](WorldChunk& chunk, int index, int& damage) {
                if (&chunk == hit.chunk && index == hit.voxelIndex && damage >= remaining)
                    damage = 0;
            });
    }
    world->DamageVoxel(hit.voxel, _avatar->hitDamage, true, true);
}

} // namespace hm
