// The avatar's meters: filled on waking from the scene's totals, clamped by the change
// operations and not by the setters, and the damage operation with its two events.
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/voxel/avatar/player_avatar.h"

namespace hm {
namespace {

class AvatarHealthTest : public ::testing::Test {
protected:
    AvatarHealthTest() {
        GameObject& object = engine.PersistentScene().CreateObject("Player");
        engine.BuildDeferred([&] {
            avatar = &object.AddComponent<PlayerAvatar>();
            // Scene values arrive after construction and before the avatar wakes.
            avatar->TotalLife = 30;
            avatar->TotalHungry = 12;
        });
        killed = Subscription(avatar->OnKilled, [this] { ++kills; });
    }

    Engine engine;
    PlayerAvatar* avatar = nullptr;
    Subscription killed;
    int kills = 0;
};

TEST_F(AvatarHealthTest, MetersStartFullFromTheScenesTotals) {
    EXPECT_EQ(avatar->GetLife(), 30);
    EXPECT_EQ(avatar->GetCurrentHungry(), 12);
    EXPECT_EQ(avatar->LastBedPosition, Vec3(0.0f)) << "no bed known";
}

struct ChangeCase {
    int Start;
    int Points;
    int Life;
    int Hungry;
};

class AvatarChangeTest : public AvatarHealthTest,
                         public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(AvatarChangeTest, ChangesAreClampedToTheTotals) {
    const ChangeCase& c = GetParam();
    avatar->SetLife(c.Start);
    avatar->SetHungry(c.Start);
    avatar->ChangeHealth(c.Points);
    avatar->ChangeHungry(c.Points);
    EXPECT_EQ(avatar->GetLife(), c.Life);
    EXPECT_EQ(avatar->GetCurrentHungry(), c.Hungry);
    EXPECT_EQ(kills, 0) << "changes raise nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, AvatarChangeTest,
                         ::testing::Values(ChangeCase{5, 3, 8, 8}, ChangeCase{10, 50, 30, 12},
                                           ChangeCase{5, -9, 0, 0},
                                           // Above the total by a setter: the change pulls it back.
                                           ChangeCase{40, 0, 30, 12}));

TEST_F(AvatarHealthTest, SettersTakeValuesAsTheyAre) {
    avatar->SetLife(-4);
    avatar->SetHungry(99);
    EXPECT_EQ(avatar->GetLife(), -4);
    EXPECT_EQ(avatar->GetCurrentHungry(), 99);
    avatar->SetMaxLife();
    avatar->SetMaxHungry();
    EXPECT_EQ(avatar->GetLife(), 30);
    EXPECT_EQ(avatar->GetCurrentHungry(), 12);
}

TEST_F(AvatarHealthTest, DamageEventSeesTheLifeAfterAndMayChangeThePoints) {
    std::vector<std::pair<int, int>> seen;
    int replacement = -1;
    Subscription handler(avatar->OnDamage, [&](int& points, int lifeAfter) {
        seen.emplace_back(points, lifeAfter);
        if (replacement >= 0)
            points = replacement;
    });

    avatar->Damage(4);
    EXPECT_EQ(avatar->GetLife(), 26);
    replacement = 1;
    avatar->Damage(10);
    EXPECT_EQ(avatar->GetLife(), 25) << "the handler's points were taken";
    replacement = 0;
    avatar->Damage(7);
    EXPECT_EQ(avatar->GetLife(), 25) << "blocked";
    // Below 1 point the event is not raised, and the points still count.
    replacement = -1;
    avatar->Damage(0);
    avatar->Damage(-2);
    EXPECT_EQ(avatar->GetLife(), 27);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{4, 26}, {10, 16}, {7, 18}}));
    EXPECT_EQ(kills, 0);
}

TEST_F(AvatarHealthTest, KilledIsRaisedOnEachDamageThatLeavesLifeAtOrBelowZero) {
    avatar->SetLife(3);
    avatar->Damage(2);
    EXPECT_EQ(kills, 0);
    avatar->Damage(5);
    EXPECT_EQ(avatar->GetLife(), -4) << "the damage itself does not clamp";
    EXPECT_EQ(kills, 1) << "once for the killing blow";

    // Lying dead, every further damage call raises it again, even when a handler blocks it.
    Subscription block(avatar->OnDamage, [](int& points, int) { points = 0; });
    avatar->Damage(1);
    avatar->Damage(1);
    EXPECT_EQ(avatar->GetLife(), -4);
    EXPECT_EQ(kills, 3);

    avatar->SetMaxLife();
    avatar->Damage(1);
    EXPECT_EQ(kills, 3);
}

TEST_F(AvatarHealthTest, PickUpSoundIsTheItemsOwnOrTheAvatars) {
    ItemDefinition quiet;
    ItemDefinition loud;
    loud.pickUpSound = "pop";
    avatar->PickUpSound = "pickup";
    EXPECT_EQ(avatar->GetPickUpSound(quiet), "pickup");
    EXPECT_EQ(avatar->GetPickUpSound(loud), "pop");
}

} // namespace
} // namespace hm
