// Character motion: sub-steps, per-axis slides, the step-up attempt and the ground probe.
#include "platform/physics/capsule_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/box_sweep.h"

namespace hm {

namespace {

using detail::BoxSweeper;
using detail::CONTACT_EPSILON;

// How far below its feet a capsule still counts as standing.
constexpr float GROUND_PROBE = 0.02f;
// More pieces than this only make a huge move slower without making it safer: the per-axis
// sweeps never pass through a voxel however long they are.
constexpr int MAX_SUB_STEPS = 64;

struct Slide {
    Aabb box;
    Vec3 moved{0.0f};
    bool isBlocked = false;
};

// Horizontal move, the longer component first so that a shallow graze of a wall keeps most of
// the motion along it.
Slide SlideHorizontal(const BoxSweeper& sweeper, Aabb box, float dx, float dz) {
    Slide slide{box, Vec3(0.0f), false};
    const int first = std::abs(dx) >= std::abs(dz) ? 0 : 2;
    const int second = first == 0 ? 2 : 0;
    const float amounts[3] = {dx, 0.0f, dz};
    for (int axis : {first, second}) {
        const detail::AxisSweep sweep = sweeper.SweepAxis(slide.box, axis, amounts[axis]);
        Vec3 offset(0.0f);
        offset[axis] = sweep.moved;
        slide.box = slide.box.Translated(offset);
        slide.moved[axis] += sweep.moved;
        slide.isBlocked = slide.isBlocked || sweep.isBlocked;
    }
    return slide;
}

bool IsStanding(const BoxSweeper& sweeper, const Aabb& box) {
    return sweeper.SweepAxis(box, 1, -GROUND_PROBE).isBlocked;
}

float HorizontalLengthSquared(Vec3 v) {
    return v.x * v.x + v.z * v.z;
}

} // namespace

Aabb CapsuleState::Bounds() const {
    const float halfHeight = std::max(Height * 0.5f, Radius);
    return Aabb::FromCenterHalfExtents(Center, Vec3(Radius, halfHeight, Radius));
}

namespace {
bool IsFiniteVec(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

CapsuleMoveResult MoveCapsule(const VoxelCollisionSource& voxels, CapsuleState& capsule,
                              Vec3 desiredDelta, const CapsuleMoveSettings& settings,
                              std::span<const Aabb> obstacles) {
    CapsuleMoveResult result;
    // A non-finite move or pose (a NaN from bad input) is refused: the capsule stays where it is
    // rather than carry the NaN into the scene and the saved world.
    if (!IsFiniteVec(desiredDelta) || !IsFiniteVec(capsule.Center))
        return result;
    const BoxSweeper sweeper(&voxels, obstacles);
    const float length = glm::length(desiredDelta);
    const float piece = std::max(settings.MaxSubStep, 0.01f);
    const int pieces = std::clamp(static_cast<int>(std::ceil(length / piece)), 1, MAX_SUB_STEPS);
    const Vec3 step = desiredDelta / static_cast<float>(pieces);

    Aabb box = capsule.Bounds();
    const Vec3 startCenter = box.Center();
    // A capsule caught in voxels (one placed where it stands) climbs out if a step would do.
    if (const float lift = sweeper.LiftOutOfVoxels(box, std::max(settings.StepHeight, 0.0f));
        lift > 0.0f)
        box = box.Translated({0.0f, lift, 0.0f});
    bool isStanding = IsStanding(sweeper, box);
    for (int i = 0; i < pieces; ++i) {
        if (step.x != 0.0f || step.z != 0.0f) {
            Slide slide = SlideHorizontal(sweeper, box, step.x, step.z);
            if (slide.isBlocked && isStanding && settings.StepHeight > 0.0f && step.y <= 0.0f) {
                // Climb: rise (as far as the ceiling allows), walk, and settle back down.
                const detail::AxisSweep rise = sweeper.SweepAxis(box, 1, settings.StepHeight);
                if (rise.moved > CONTACT_EPSILON) {
                    Slide raised = SlideHorizontal(
                        sweeper, box.Translated({0.0f, rise.moved, 0.0f}), step.x, step.z);
                    const detail::AxisSweep settle = sweeper.SweepAxis(raised.box, 1, -rise.moved);
                    raised.box = raised.box.Translated({0.0f, settle.moved, 0.0f});
                    raised.moved.y = rise.moved + settle.moved;
                    if (HorizontalLengthSquared(raised.moved) >
                        HorizontalLengthSquared(slide.moved) + CONTACT_EPSILON * CONTACT_EPSILON)
                        slide = raised;
                }
            }
            if (slide.isBlocked)
                result.Flags |= CollisionFlags::Sides;
            box = slide.box;
        }
        if (step.y != 0.0f) {
            const detail::AxisSweep fall = sweeper.SweepAxis(box, 1, step.y);
            box = box.Translated({0.0f, fall.moved, 0.0f});
            if (fall.isBlocked)
                result.Flags |= step.y < 0.0f ? CollisionFlags::Below : CollisionFlags::Above;
        }
        isStanding = step.y <= 0.0f && IsStanding(sweeper, box);
    }

    result.Moved = box.Center() - startCenter;
    result.IsGrounded = isStanding || HasFlag(result.Flags, CollisionFlags::Below);
    capsule.Center += result.Moved;
    capsule.IsGrounded = result.IsGrounded;
    return result;
}

bool IsVoxelRegionReady(const VoxelCollisionSource& voxels, const Aabb& box) {
    if (!IsFiniteVec(box.Min) || !IsFiniteVec(box.Max))
        return true; // no place to wait at; the move itself refuses such a box
    const DVec3 origin = voxels.GridOrigin();
    constexpr double LIMIT = 1 << 30;
    IVec3 lo(0);
    IVec3 hi(0);
    for (int i = 0; i < 3; ++i) {
        const double min = std::floor(static_cast<double>(box.Min[i]) - origin[i]) - 1.0;
        const double max = std::floor(static_cast<double>(box.Max[i]) - origin[i]) + 1.0;
        if (!(std::abs(min) < LIMIT && std::abs(max) < LIMIT))
            return true;
        lo[i] = static_cast<int>(min);
        hi[i] = static_cast<int>(max);
    }
    return voxels.IsRegionReady(lo, hi);
}

CapsuleMoveResult MoveCapsule(CapsuleState& capsule, Vec3 desiredDelta,
                              const CapsuleMoveSettings& settings,
                              std::span<const Aabb> obstacles) {
    struct NoVoxels final : VoxelCollisionSource {
        bool IsSolid(int, int, int) const override { return false; }
    };
    static const NoVoxels NO_VOXELS;
    return MoveCapsule(NO_VOXELS, capsule, desiredDelta, settings, obstacles);
}

} // namespace hm
