// The primary button's hits at the avatar's hit delay and the voxel damage they cause, the
// creative-mode spacing of destructions, releases, double taps and the attack moment.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "controller_fixture.h"

namespace hm {
namespace {

using test::ControllerTest;
using test::FRAME;
using test::GROUND;

// Degrees below the horizon at which the eye (1.6 above the feet) sees the middle of the top
// face of the ground voxel two voxels ahead.
const float LOOK_AT_GROUND_AHEAD = std::atan2(1.6f, 2.0f) * 180.0f / 3.14159265f;

class HitTest : public ControllerTest {
protected:
    HitTest() {
        CountEvents(*fps);
        _damaged = Subscription(world->OnVoxelDamaged, [this](WorldChunk&, int, int& damage) {
            damages.push_back(damage);
            if (isOneHitBreak)
                damage = 255;
        });
        _destroyed =
            Subscription(world->OnVoxelDestroyed, [this](WorldChunk&, int, const VoxelKind&) {
                destroyTimes.push_back(engine.GetTime().time);
            });
    }

    std::vector<int> damages;
    std::vector<double> destroyTimes;
    bool isOneHitBreak = false;

private:
    Subscription _damaged;
    Subscription _destroyed;
};

TEST_F(HitTest, HeldPrimaryBreaksTheVoxelUnderTheCrosshairWithHitsAtTheHitDelay) {
    avatar->hitDamage = 2;
    avatar->hitDelay = 0.25f;
    fps->SetLookAngles(0.0f, LOOK_AT_GROUND_AHEAD);
    Step();
    const IVec3 target(0, GROUND - 1, 2);
    ASSERT_TRUE(fps->IsCrosshairOnBlock());
    const VoxelHit hit = fps->GetCrosshairHit();
    EXPECT_EQ(hit.voxel, target);
    EXPECT_EQ(hit.normal, IVec3(0, 1, 0));
    EXPECT_EQ(hit.voxelIndex, LocalIndexOfVoxel(target));
    EXPECT_EQ(hit.chunk, world->GetChunk(ChunkOfVoxel(target)));
    ASSERT_EQ(KindAt(target).name, "Grass");
    ASSERT_EQ(Kind("Grass").ResistancePoints, 10);

    Press(InputButton::Primary);
    StepSeconds(0.9f);
    EXPECT_EQ(counts.hits, 4) << "at 0, 0.25, 0.5 and 0.75 s";
    EXPECT_EQ(world->GetVoxelAt(target).Damage, 8);
    EXPECT_EQ(damages, std::vector<int>(4, 2))
        << "the avatar's hit damage through the damage event";
    EXPECT_TRUE(destroyTimes.empty());

    StepSeconds(0.2f);
    EXPECT_EQ(counts.hits, 5);
    EXPECT_TRUE(world->GetVoxelAt(target).IsEmpty()) << "the fifth hit of 2 breaks 10 points";
    ASSERT_EQ(destroyTimes.size(), 1u);
    EXPECT_FLOAT_EQ(fps->timeOnLastVoxelDestroy, static_cast<float>(destroyTimes[0]));
    EXPECT_EQ(runtime->Drops().size(), 1u) << "the broken voxel left its item";
    for (std::size_t i = 1; i < counts.hitTimes.size(); ++i) {
        const double spacing = counts.hitTimes[i] - counts.hitTimes[i - 1];
        EXPECT_GE(spacing, 0.25 - 1e-6);
        EXPECT_LT(spacing, 0.25 + FRAME + 1e-6);
    }
    EXPECT_EQ(fps->GetCrosshairHit().voxel, target + IVec3(0, 0, 1)) << "now the side of the next";
    EXPECT_EQ(fps->GetCrosshairHit().normal, IVec3(0, 0, -1));

    Release(InputButton::Primary);
    Step();
    EXPECT_EQ(counts.releases, 1);
    StepSeconds(1.0f);
    EXPECT_EQ(counts.hits, 5) << "no hits once released";
    EXPECT_EQ(counts.attackMoments, 5) << "every swing lands once";
}

TEST_F(HitTest, APressIsSpacedFromTheLastHitAndItsAttackLandsLater) {
    avatar->hitDelay = 0.4f;
    fps->SetLookAngles(0.0f, LOOK_AT_GROUND_AHEAD);
    Tap(InputButton::Primary);
    EXPECT_EQ(counts.hits, 1);
    EXPECT_EQ(counts.releases, 1);
    EXPECT_EQ(counts.attackMoments, 0);
    // A second tap within the delay hits nothing.
    Tap(InputButton::Primary);
    EXPECT_EQ(counts.hits, 1);
    StepSeconds(0.2f);
    EXPECT_EQ(counts.attackMoments, 1) << "half the hit delay after the swing";
    StepSeconds(0.2f);
    Tap(InputButton::Primary);
    EXPECT_EQ(counts.hits, 2);
}

TEST_F(HitTest, ActionButtonIsADoubleTapOncePerPress) {
    Press(InputButton::Action);
    Step(5);
    Release(InputButton::Action);
    Step();
    EXPECT_EQ(counts.doubleTaps, 1);
    EXPECT_EQ(counts.hits, 0);
}

struct CreativeCase {
    GameMode Mode;
    // Destructions within the first quarter second of holding the button.
    std::size_t EarlyDestructions;
    double MinSpacing;
    double MaxSpacing;
};

class CreativeHitTest : public HitTest, public ::testing::WithParamInterface<CreativeCase> {};

// Every hit would break its voxel (the game's creative rule turns damage into 255); in creative
// mode the destructions still wait half a second for each other, in survival they follow the
// hit delay.
TEST_P(CreativeHitTest, DestructionsFollowTheModesSpacing) {
    const CreativeCase& c = GetParam();
    avatar->Mode = c.Mode;
    avatar->hitDelay = 0.1f;
    isOneHitBreak = true;
    // A row of stone at eye height straight ahead; four of its voxels are within reach.
    Fill({0, GROUND + 1, 2}, {0, GROUND + 1, 12}, "Stone");
    fps->SetLookAngles(0.0f, 0.0f);
    Press(InputButton::Primary);
    StepSeconds(0.25f);
    EXPECT_EQ(destroyTimes.size(), c.EarlyDestructions);
    if (c.Mode == GameMode::CreativeMode) {
        // The refused hits left the next voxel whole, not half broken.
        const VoxelHit next = fps->GetCrosshairHit();
        ASSERT_NE(next.chunk, nullptr);
        EXPECT_EQ(next.voxel, IVec3(0, GROUND + 1, 3));
        EXPECT_EQ(world->GetVoxelAt(next.voxel).Damage, 0);
        EXPECT_GE(damages.size(), 2u) << "the refused hits still went through the damage event";
    }
    StepSeconds(2.0f);
    ASSERT_EQ(destroyTimes.size(), 4u) << "every voxel within reach";
    for (std::size_t i = 1; i < destroyTimes.size(); ++i) {
        const double spacing = destroyTimes[i] - destroyTimes[i - 1];
        EXPECT_GE(spacing, c.MinSpacing - 1e-6) << i;
        EXPECT_LE(spacing, c.MaxSpacing + 1e-6) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CreativeHitTest,
    ::testing::Values(CreativeCase{GameMode::CreativeMode, 1,
                                   PlayerController::TIME_TO_HIT_NEXT_VOXEL,
                                   PlayerController::TIME_TO_HIT_NEXT_VOXEL + 0.1 + FRAME},
                      CreativeCase{GameMode::SurvivalMode, 3, 0.1, 0.1 + FRAME}));

} // namespace
} // namespace hm
