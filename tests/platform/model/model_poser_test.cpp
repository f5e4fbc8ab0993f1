// The poser's facts, one table row per parameter set: walking swings legs opposite, idle legs
// keep still, attacks lift the right arm, the bow raises both arms, death lays the model down,
// the first-person arm bobs while running.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/model/model_poser.h"
#include "platform/model/rig_library.h"
#include "platform/res/resources.h"

namespace hm {
namespace {

// Drives the poser without an engine: a clock is advanced in fixed steps with one set of
// parameters, and each step's pose is computed from the rig, the parameters and that clock.
// Helpers turn a pose into measurable points and angles, reduce a second of them to extremes, and
// build reusable checks from those extremes. The table test pairs rigs and parameters with such
// checks, while the last two tests cover the first-person arm and the timing of attacks.
constexpr float STEP = 1.0f / 60.0f;

// The rigs are loaded on the first call and then shared by the tests. Load problems are dropped
// here, so a rig that failed to load shows up as a null from Find.
const RigLibrary& Rigs() {
    static const RigLibrary library = [] {
        std::vector<std::string> problems;
        return RigLibrary::Load(Resources({HM_TEST_DATA_DIR}), problems);
    }();
    return library;
}

// A second of poses, one per frame, after `warmUp` seconds with the same parameters.
std::vector<ModelPose> Animate(const Rig& rig, const PoseParameters& p, float warmUp) {
    // Warming up only needs the clock, since ComputePose takes no earlier pose. A warm-up of 0.5
    // seconds is about 30 steps, and the 60 recorded frames continue from there without a reset.
    PoseClock clock;
    for (float t = 0.0f; t < warmUp; t += STEP)
        clock.Advance(p, rig.Poses, STEP);
    std::vector<ModelPose> poses;
    for (int frame = 0; frame < 60; ++frame) {
        clock.Advance(p, rig.Poses, STEP);
        poses.push_back(ComputePose(rig, p, clock));
    }
    return poses;
}

// A point 10 pixels below the bone's pivot at rest: a hand or a foot.
Vec3 End(const Rig& rig, const ModelPose& pose, BoneRole role) {
    // The rig must have this role, because the result is used as an index straight away.
    const int bone = rig.BoneOf(role);
    return pose.Place(rig, bone, rig.Bones[static_cast<std::size_t>(bone)].Pivot - Vec3(0, 10, 0));
}
Vec3 PivotOf(const Rig& rig, const ModelPose& pose, BoneRole role) {
    const int bone = rig.BoneOf(role);
    return pose.Place(rig, bone, rig.Bones[static_cast<std::size_t>(bone)].Pivot);
}

// Degrees a limb leans from hanging straight down, positive with its end forward (+z).
float Swing(const Rig& rig, const ModelPose& pose, BoneRole role) {
    const Vec3 d = End(rig, pose, role) - PivotOf(rig, pose, role);
    // The y difference is negated so that hanging straight down reads as zero: (0, -10, 0) gives
    // atan2(0, 10), or 0 degrees, and (0, -7, 7) gives 45. Sideways lean in x is ignored.
    return glm::degrees(std::atan2(d.z, -d.y));
}

float MaxOf(const std::vector<ModelPose>& poses, const std::function<float(const ModelPose&)>& f) {
    // The start value lies far below any pixel or degree measured here, so the first pose replaces
    // it.
    float best = -1e9f;
    for (const ModelPose& pose : poses)
        best = std::max(best, f(pose));
    return best;
}
float MinOf(const std::vector<ModelPose>& poses, const std::function<float(const ModelPose&)>& f) {
    // The smallest value is the negated maximum of the negated values: 2 and 5 become -2 and -5,
    // the maximum is -2, and the result is 2.
    return -MaxOf(poses, [&](const ModelPose& pose) { return -f(pose); });
}

using Check = std::function<void(const Rig&, const std::vector<ModelPose>&)>;

Check LegsSwingOpposite(BoneRole right, BoneRole left) {
    // The roles are captured by value because the check runs after this function has returned. The
    // inner lambdas may capture by reference, as they are used up within the call.
    return [=](const Rig& rig, const std::vector<ModelPose>& poses) {
        // The legs pass through zero in each stride, so the peak over the second is what counts.
        // Without it, the mirror test below would also pass for legs that never move.
        EXPECT_GT(MaxOf(poses, [&](const ModelPose& p) { return Swing(rig, p, right); }), 15.0f);
        for (const ModelPose& p : poses)
            EXPECT_NEAR(Swing(rig, p, right), -Swing(rig, p, left), 1.0f);
    };
}

Check LegsStill(BoneRole right) {
    return [=](const Rig& rig, const std::vector<ModelPose>& poses) {
        // The absolute value makes a backward swing count as much as a forward one.
        EXPECT_LT(MaxOf(poses, [&](const ModelPose& p) { return std::abs(Swing(rig, p, right)); }),
                  1.0f);
    };
}

Check LiesOnItsSide() {
    return [](const Rig& rig, const std::vector<ModelPose>& poses) {
        // Only the last frame is read, since the body is still falling in the earlier ones.
        const Mat4& root = poses.back().Bones[static_cast<std::size_t>(rig.BoneOf(BoneRole::Root))];
        // With w at 0 the vector is a direction, so the root's translation does not affect it.
        const Vec3 up = glm::normalize(Vec3(root * Vec4(0, 1, 0, 0)));
        // Rounding can push the cosine just past 1, where acos would return NaN; hence the clamp.
        // The angle is the tilt from upright, whichever way the body fell.
        EXPECT_NEAR(glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f))), 90.0f, 5.0f);
    };
}

// The right hand at some point of the swing is well above where the rest pose holds it.
Check RightArmRises() {
    return [](const Rig& rig, const std::vector<ModelPose>& poses) {
        // Default parameters and a fresh clock give the rest pose of the same rig, so the 6 pixel
        // margin does not depend on the rig's own proportions.
        const ModelPose rest = ComputePose(rig, PoseParameters{}, PoseClock{});
        EXPECT_GT(
            MaxOf(poses, [&](const ModelPose& p) { return End(rig, p, BoneRole::ArmRight).y; }),
            End(rig, rest, BoneRole::ArmRight).y + 6.0f);
    };
}

Check BothArmsForward() {
    return [](const Rig& rig, const std::vector<ModelPose>& poses) {
        // The measured point is 10 pixels from the pivot, so a forward reach of more than 8 means
        // an unscaled arm is raised over about 53 degrees from hanging down.
        for (BoneRole arm : {BoneRole::ArmRight, BoneRole::ArmLeft}) {
            // Held, not swung: forward in every frame.
            EXPECT_GT(MinOf(poses,
                            [&](const ModelPose& p) {
                                return End(rig, p, arm).z - PivotOf(rig, p, arm).z;
                            }),
                      8.0f)
                << BoneRoleName(arm);
        }
    };
}

// How far the first-person arm's shoulder wanders over the second, in rig pixels.
float Wander(const Rig& rig, const std::vector<ModelPose>& poses) {
    const auto x = [&](const ModelPose& p) { return PivotOf(rig, p, BoneRole::ArmRight).x; };
    const auto y = [&](const ModelPose& p) { return PivotOf(rig, p, BoneRole::ArmRight).y; };
    // The larger of the two ranges counts, not their sum: x from 1 to 3 and y from 5 to 6 give 2.
    return std::max(MaxOf(poses, x) - MinOf(poses, x), MaxOf(poses, y) - MinOf(poses, y));
}

TEST(ModelPoserTest, ParameterSetsGiveTheirPoses) {
    // The player rows walk and run through Forward, at half and full, while the creature rows
    // further down use the IsWalk and IsRun flags.
    PoseParameters walk;
    walk.Forward = 0.5f;
    PoseParameters run = walk;
    run.Forward = 1.0f;
    run.IsRun = true;
    PoseParameters attack;
    attack.IsAttack = true;
    attack.AttackType = 1;
    attack.AttackSpeed = 1.5f;
    PoseParameters bow;
    bow.IsAttack = true;
    bow.AttackType = BOW_ATTACK_TYPE;
    PoseParameters death;
    death.IsDeath = true;
    PoseParameters crouch;
    crouch.Crouch = true;
    PoseParameters creatureWalk;
    creatureWalk.IsWalk = true;
    PoseParameters creatureRun;
    creatureRun.IsRun = true;
    PoseParameters creatureIdle;
    creatureIdle.IsIdle = true;
    PoseParameters creatureAttack;
    creatureAttack.IsAttack = true;

    struct Case {
        const char* What;
        const char* Rig;
        PoseParameters Parameters;
        float WarmUp;
        Check Fact;
    };
    // The swing checks on plain attacks have no warm-up, so they see the swing from its first
    // frame. The death rows run 0.5 seconds first, which gives the fall 1.5 seconds in all.
    const Case cases[] = {
        {"player walks", "Player", walk, 0.5f,
         LegsSwingOpposite(BoneRole::LegRight, BoneRole::LegLeft)},
        {"player runs", "Player", run, 0.5f,
         LegsSwingOpposite(BoneRole::LegRight, BoneRole::LegLeft)},
        {"player stands", "Player", PoseParameters{}, 0.5f, LegsStill(BoneRole::LegRight)},
        {"player stops walking", "Player", PoseParameters{}, 1.0f, LegsStill(BoneRole::LegLeft)},
        {"player attacks", "Player", attack, 0.0f, RightArmRises()},
        {"player draws the bow", "Player", bow, 0.2f, BothArmsForward()},
        {"player dies", "Player", death, 0.5f, LiesOnItsSide()},
        {"player crouches", "Player", crouch, 0.0f,
         [](const Rig& rig, const std::vector<ModelPose>& poses) {
             EXPECT_GT(PivotOf(rig, poses.back(), BoneRole::Head).z, 3.0f);
         }},
        {"zombie walks", "Zombie", creatureWalk, 0.5f,
         LegsSwingOpposite(BoneRole::LegRight, BoneRole::LegLeft)},
        {"zombie idles", "Zombie", creatureIdle, 0.5f, LegsStill(BoneRole::LegRight)},
        {"zombie attacks", "Zombie", creatureAttack, 0.0f, RightArmRises()},
        {"zombie dies", "Zombie", death, 0.5f, LiesOnItsSide()},
        {"cow walks diagonally", "Cow", creatureWalk, 0.5f,
         [](const Rig& rig, const std::vector<ModelPose>& poses) {
             // The front legs mirror each other and the right front leg matches the left hind one,
             // which together make the diagonal gait.
             LegsSwingOpposite(BoneRole::FrontLegRight, BoneRole::FrontLegLeft)(rig, poses);
             for (const ModelPose& p : poses)
                 EXPECT_NEAR(Swing(rig, p, BoneRole::FrontLegRight),
                             Swing(rig, p, BoneRole::HindLegLeft), 1.0f);
         }},
        {"wolf runs", "Wolf", creatureRun, 0.5f,
         LegsSwingOpposite(BoneRole::HindLegRight, BoneRole::HindLegLeft)},
        {"pig idles", "Pig", creatureIdle, 0.5f, LegsStill(BoneRole::FrontLegRight)},
        {"sheep dies", "Sheep", death, 0.5f, LiesOnItsSide()},
        {"chicken walks", "Chicken", creatureWalk, 0.5f,
         LegsSwingOpposite(BoneRole::LegRight, BoneRole::LegLeft)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const Rig* rig = Rigs().Find(c.Rig);
        // The check below dereferences the rig, so a missing one ends the test here.
        ASSERT_NE(rig, nullptr);
        c.Fact(*rig, Animate(*rig, c.Parameters, c.WarmUp));
    }
}

TEST(ModelPoserTest, TheFirstPersonArmBobsWhileRunningAndHoldsStillOtherwise) {
    const Rig* hands = Rigs().Find("PlayerHands");
    ASSERT_NE(hands, nullptr);
    PoseParameters idle;
    idle.IsIdle = true;
    PoseParameters walk;
    // Walking also sets IsRun for the hands; RunSpeed alone sets the two cases apart, at 0.5
    // against 1.
    walk.IsRun = true;
    walk.RunSpeed = 0.5f;
    PoseParameters run = walk;
    run.RunSpeed = 1.0f;
    const float still = Wander(*hands, Animate(*hands, idle, 0.5f));
    const float walking = Wander(*hands, Animate(*hands, walk, 0.5f));
    const float running = Wander(*hands, Animate(*hands, run, 0.5f));
    EXPECT_LT(still, 0.5f);
    EXPECT_GT(walking, 1.0f);
    EXPECT_GT(running, walking);

    // Dead, the arm drops out of the view.
    PoseParameters death;
    death.IsDeath = true;
    const std::vector<ModelPose> dead = Animate(*hands, death, 0.5f);
    // The idle arm serves as the reference height, which the dead arm must undercut by more than
    // 10 pixels in the last frame.
    const std::vector<ModelPose> alive = Animate(*hands, idle, 0.0f);
    EXPECT_LT(PivotOf(*hands, dead.back(), BoneRole::ArmRight).y,
              PivotOf(*hands, alive.back(), BoneRole::ArmRight).y - 10.0f);
}

TEST(ModelPoserTest, AnAttackRestartsFromTheTopAndFollowsItsSpeed) {
    const Rig* player = Rigs().Find("Player");
    ASSERT_NE(player, nullptr);
    PoseParameters p;
    p.IsAttack = true;
    p.AttackSpeed = 2.0f;
    PoseClock clock;
    // However long the step, the frame that notices a new attack only sets the time to zero, so
    // these 0.3 seconds are not counted.
    clock.Advance(p, player->Poses, 0.3f);
    EXPECT_EQ(clock.AttackTime, 0.0f) << "the first frame of an attack starts its swing";
    // At speed 2 a cycle lasts half a second, so 0.25 seconds reach its middle. The 0.5 seconds
    // added below are one whole cycle more, which brings the hand back to the same height.
    clock.Advance(p, player->Poses, 0.25f);
    const float halfSwing = End(*player, ComputePose(*player, p, clock), BoneRole::ArmRight).y;
    // Twice the speed: the swing is back at the same point one cycle (half a second) later.
    clock.Advance(p, player->Poses, 0.5f);
    EXPECT_NEAR(End(*player, ComputePose(*player, p, clock), BoneRole::ArmRight).y, halfSwing,
                0.01f);
    p.IsAttack = false;
    // Ending the attack clears its time at once, so nothing is left over for the next swing to
    // start from.
    clock.Advance(p, player->Poses, STEP);
    EXPECT_FALSE(clock.IsAttacking);
    EXPECT_EQ(clock.AttackTime, 0.0f);
}

} // namespace
} // namespace hm
