// Limb motions per pose set, then one pass down the bones composing them with the rest pose.
#include "platform/model/model_poser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace hm {

namespace {

// Turns a rig, animator parameters and a clock into one matrix per bone. ComputePose starts from
// zeroed motions, lets one of PoseBody, PoseHands or PoseCreature fill them by bone role, then
// walks the bones and stacks each motion on the rest pose. Later steps in a pose function
// overwrite or add to earlier ones, so their order matters. Nothing is kept between calls; all
// timing comes from the clock.
constexpr float PI = 3.14159265359f;
// Item has to stay the last BoneRole, or a role after it would index past the end of Motions.
constexpr int ROLE_COUNT = static_cast<int>(BoneRole::Item) + 1;
// Seconds a falling body takes to lie on its side.
constexpr float DEATH_FALL_SECONDS = 0.5f;

struct Motion {
    Vec3 Degrees{0.0f}; // turned about the bone's pivot after its rest rotation
    Vec3 Offset{0.0f};  // moved in its parent's space, in rig pixels
};

using Motions = std::array<Motion, ROLE_COUNT>;

Motion& Of(Motions& motions, BoneRole role) {
    return motions[static_cast<std::size_t>(role)];
}

// Eases 0..1 with a flat start and end: 0.25 gives 0.0625 * 2.5, about 0.156. The clamp lets
// callers pass a time that runs on, holding the result at 1.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Where the swing of a repeating attack is, 0..1.
float AttackCycle(const PoseParameters& p, const PoseClock& clock) {
    // A speed of 0.01 or less counts as 1. With AttackTime 1.25 and speed 2, t is 2.5 and the
    // cycle stands at 0.5.
    const float speed = p.AttackSpeed > 0.01f ? p.AttackSpeed : 1.0f;
    const float t = clock.AttackTime * speed;
    return t - std::floor(t);
}

// Angle about x of an arm striking with a held item: up and forward, down through the hit,
// back to rest. Negative angles lift a hanging arm forward.
float StrikeAngle(float t) {
    // The three pieces meet at -150 and -20 degrees and end at 0, so the wrap to the next cycle
    // doesn't jump. At t = 0.5 the middle one gives -150 + 130 * 0.5 = -85.
    if (t < 0.35f)
        return -150.0f * Smooth(t / 0.35f);
    if (t < 0.65f)
        return -150.0f + 130.0f * Smooth((t - 0.35f) / 0.3f);
    return -20.0f * (1.0f - Smooth((t - 0.65f) / 0.35f));
}

void Die(Motions& m, const PoseClock& clock) {
    Of(m, BoneRole::Root).Degrees.z = 90.0f * Smooth(clock.DeathTime / DEATH_FALL_SECONDS);
}

void PoseBody(const PoseParameters& p, const PoseClock& clock, Motions& m) {
    // Each arm goes against the leg on its side at 0.8 of its angle: walking at full stride, the
    // right leg reaches 45 degrees while the right arm reaches -36.
    const float swing = clock.Stride * (p.IsRun ? 55.0f : 45.0f) * std::sin(clock.WalkPhase);
    Of(m, BoneRole::LegRight).Degrees.x = swing;
    Of(m, BoneRole::LegLeft).Degrees.x = -swing;
    Of(m, BoneRole::ArmRight).Degrees.x = -swing * 0.8f;
    Of(m, BoneRole::ArmLeft).Degrees.x = swing * 0.8f;
    const float breath = 2.0f + 1.5f * std::sin(clock.Time * 1.6f);
    Of(m, BoneRole::ArmRight).Degrees.z = breath;
    Of(m, BoneRole::ArmLeft).Degrees.z = -breath;
    Of(m, BoneRole::Head).Degrees.y = 20.0f * std::clamp(p.Turn, -1.0f, 1.0f);
    if (!p.OnGround) {
        // A JumpLeg of exactly 0 counts as the right leg leading. The arms keep their x swing.
        const float lead = p.JumpLeg >= 0.0f ? 1.0f : -1.0f;
        Of(m, BoneRole::LegRight).Degrees.x = -30.0f * lead;
        Of(m, BoneRole::LegLeft).Degrees.x = 30.0f * lead;
        Of(m, BoneRole::ArmRight).Degrees.z = 25.0f;
        Of(m, BoneRole::ArmLeft).Degrees.z = -25.0f;
    }
    if (p.Crouch) {
        Of(m, BoneRole::Body).Degrees.x = 25.0f;
        Of(m, BoneRole::Root).Offset.y = -2.0f;
    }
    // Assigns whole vectors, which drops walk swing and breathing from both arms; a strike drops
    // them from the right arm alone.
    if (p.IsAttack && p.AttackType == BOW_ATTACK_TYPE) {
        Of(m, BoneRole::ArmRight).Degrees = {-90.0f, -15.0f, 0.0f};
        Of(m, BoneRole::ArmLeft).Degrees = {-90.0f, 20.0f, 0.0f};
        Of(m, BoneRole::Head).Degrees.y = 0.0f;
    } else if (p.IsAttack) {
        const float t = AttackCycle(p, clock);
        Of(m, BoneRole::ArmRight).Degrees = {StrikeAngle(t), 0.0f, 0.0f};
        Of(m, BoneRole::Body).Degrees.y = -12.0f * std::sin(PI * t);
    }
    if (p.IsDeath)
        Die(m, clock);
}

void PoseHands(const PoseParameters& p, const PoseClock& clock, Motions& m) {
    Motion& arm = Of(m, BoneRole::ArmRight);
    // Sway runs once per stride cycle but the dip twice, since abs(cos) repeats every half turn.
    arm.Offset.x = clock.Stride * 1.4f * std::sin(clock.WalkPhase);
    arm.Offset.y = -clock.Stride * 1.0f * std::abs(std::cos(clock.WalkPhase)) +
                   0.15f * std::sin(clock.Time * 2.0f);
    if (p.IsJump) {
        arm.Offset.y -= 1.0f;
        arm.Degrees.x += 8.0f;
    }
    if (p.IsAttack && p.AttackType == BOW_ATTACK_TYPE) {
        arm.Offset.x -= 4.0f;
        arm.Degrees.x -= 10.0f;
    } else if (p.IsAttack) {
        // The sine is 0 at both ends of the cycle and 1 at its middle, so repeated attacks join
        // without a jump.
        const float s = std::sin(PI * AttackCycle(p, clock));
        arm.Degrees.x += 45.0f * s;
        arm.Degrees.y -= 20.0f * s;
        arm.Offset.z += 2.0f * s;
    }
    if (p.IsDeath)
        arm.Offset.y -= 16.0f * Smooth(clock.DeathTime / DEATH_FALL_SECONDS);
}

void PoseCreature(const PoseParameters& p, const PoseClock& clock, Motions& m) {
    const float swing = clock.Stride * 40.0f * std::sin(clock.WalkPhase);
    Of(m, BoneRole::LegRight).Degrees.x = swing;
    Of(m, BoneRole::LegLeft).Degrees.x = -swing;
    Of(m, BoneRole::FrontLegRight).Degrees.x = swing;
    Of(m, BoneRole::HindLegLeft).Degrees.x = swing;
    Of(m, BoneRole::FrontLegLeft).Degrees.x = -swing;
    Of(m, BoneRole::HindLegRight).Degrees.x = -swing;
    Of(m, BoneRole::ArmRight).Degrees.x = -swing * 0.5f;
    Of(m, BoneRole::ArmLeft).Degrees.x = swing * 0.5f;
    Of(m, BoneRole::Tail).Degrees.y = std::sin(clock.Time * 5.0f) * (p.IsRun ? 25.0f : 8.0f);
    Of(m, BoneRole::Head).Degrees.y =
        clock.Stride > 0.05f ? 0.0f : 15.0f * std::sin(clock.Time * 0.7f);
    if (p.IsAttack) {
        const float s = std::sin(PI * AttackCycle(p, clock));
        Of(m, BoneRole::ArmRight).Degrees.x = -60.0f * s;
        Of(m, BoneRole::ArmLeft).Degrees.x = -40.0f * s;
        Of(m, BoneRole::Head).Degrees.x = 25.0f * s; // butts and bites where there are no arms
    }
    if (p.IsDeath)
        Die(m, clock);
}

} // namespace

Vec3 ModelPose::Place(const Rig& rig, int bone, const Vec3& restPoint) const {
    // Bone matrices expect points relative to the pivot, so `rig` must be the one this pose was
    // computed from.
    const Vec3 local = restPoint - rig.Bones[static_cast<std::size_t>(bone)].Pivot;
    return Vec3(Bones[static_cast<std::size_t>(bone)] * Vec4(local, 1.0f));
}

void ComputePose(const Rig& rig, const PoseParameters& parameters, const PoseClock& clock,
                 ModelPose& out) {
    // Bones with role None share slot 0, which no pose function writes, so they follow their
    // parent with just their rest rotation.
    Motions motions{};
    switch (rig.Poses) {
    case PoseSet::Body:
        PoseBody(parameters, clock, motions);
        break;
    case PoseSet::Hands:
        PoseHands(parameters, clock, motions);
        break;
    case PoseSet::Creature:
        PoseCreature(parameters, clock, motions);
        break;
    }
    out.Bones.resize(rig.Bones.size());
    // Parents come earlier in the list, so their matrices are this call's; a later parent would
    // supply a leftover from reused storage.
    for (std::size_t i = 0; i < rig.Bones.size(); ++i) {
        const RigBone& bone = rig.Bones[i];
        const Motion& motion = motions[static_cast<std::size_t>(bone.Role)];
        const Vec3 parentPivot =
            bone.Parent >= 0 ? rig.Bones[static_cast<std::size_t>(bone.Parent)].Pivot : Vec3(0.0f);
        const Mat4 parent =
            bone.Parent >= 0 ? out.Bones[static_cast<std::size_t>(bone.Parent)] : Mat4(1.0f);
        const Quat turn = bone.Rest * QuatFromEulerDegrees(motion.Degrees);
        // Only the pivot difference is added because the parent matrix already carries its own
        // pivot: pivots at y 12 and 24 give 12 + 12 = 24 when nothing moves. The offset sits
        // outside the turn, so it follows the parent's axes.
        out.Bones[i] =
            glm::translate(parent, bone.Pivot - parentPivot + motion.Offset) * glm::mat4_cast(turn);
    }
}

ModelPose ComputePose(const Rig& rig, const PoseParameters& parameters, const PoseClock& clock) {
    ModelPose pose;
    ComputePose(rig, parameters, clock, pose);
    return pose;
}

} // namespace hm
