// Arrows in the real world scene: the bow's draw and release, an arrow sticking in a wall, its
// pick-up and its puff after 100 seconds, hits on a creature and on the player, and the range.
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "player/arrow.h"
#include "player/arrow_target_handler.h"
#include "player/bow_fire.h"
#include "player/i_damage_target.h"
#include "player/tools_world.h"
#include "worlds/world_settings.h"

namespace hm {
namespace {

// Stands in for a creature: it stays alive whatever it takes and keeps a list of the damage, so a
// second hit would show as a second entry. The delay starts at -1 to tell "not hit" from a delay
// of zero.
class TargetDummy : public Component, public IDamageTarget {
public:
    void SetDamage(int damage, float hitDelay) override {
        hits.push_back(damage);
        delay = hitDelay;
    }
    bool IsDead() const override { return false; }
    std::vector<int> hits;
    float delay = -1.0f;
};

class ArrowTest : public test::ToolsWorld {
protected:
    void SetUp() override {
        ToolsWorld::SetUp();
        bow = player->GetComponent<BowFire>();
        ASSERT_NE(bow, nullptr);
        statusChanges = Subscription(bow->OnChangeBowFireStatus,
                                     [this](bool drawn) { statuses.push_back(drawn); });
    }

    // Press, hold a moment and let go, as a finger or the mouse would.
    void Shoot() {
        // The draw needs the button held over some frames, and the shot comes with the release.
        // The release gets a frame of its own so that the bow can react before the test looks for
        // the arrow.
        game.Press(InputButton::Primary);
        game.Step(3);
        game.Release(InputButton::Primary);
        game.Step();
    }
    // Returns the first arrow the pool has handed out, whether it is in flight or already stuck.
    // Null means that every arrow is back in the pool. The record list is dereferenced unchecked,
    // so the "Arrow" pool must exist.
    Arrow* FlyingArrow() {
        for (const PoolManagerRec& rec : *ObjectPool::instance->FindRecords("Arrow")) {
            if (!rec.isFree)
                return rec.go->GetComponent<Arrow>();
        }
        return nullptr;
    }
    // A marker missing from the scene counts as hidden, so a true result proves that it exists and
    // is switched on.
    bool IsMarkerShown() {
        GameObject* marker = game.ActiveScene().FindByPath("UI/ArrowTarget/Target");
        return marker != nullptr && marker->ActiveSelf();
    }

    BowFire* bow = nullptr;
    std::vector<bool> statuses;
    // Declared after statuses and therefore destroyed before it, since the callback writes into
    // that list.
    Subscription statusChanges;
};

TEST_F(ArrowTest, AnArrowShotAtAWallSticksThenGoesWithItsPuffAfterAHundredSeconds) {
    avatar->AddInventoryItem(Item("Arrow"), 3.0f, true);
    Hold("Bow");
    StandAt(0, 0);
    Wall(6);

    game.Press(InputButton::Primary);
    game.Step(3);
    EXPECT_TRUE(bow->IsBowFireActive());
    EXPECT_TRUE(IsMarkerShown());
    EXPECT_EQ(statuses, std::vector<bool>{true});
    game.Release(InputButton::Primary);
    game.Step();
    EXPECT_FALSE(IsMarkerShown());
    EXPECT_EQ(statuses, (std::vector<bool>{true, false}));
    EXPECT_EQ(Carried("Arrow"), 2.0f) << "survival uses one arrow up";

    Arrow* arrow = FlyingArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->IsLive());
    game.StepSeconds(1.0);
    ASSERT_TRUE(arrow->IsStuck());
    const Vec3 stuck = arrow->GetTransform().Position();
    // The wall is given in world cells while the transform holds a scene position, so it is
    // converted before being compared with the wall's face at z = 6.
    const DVec3 world = TheWorld().ToWorldPosition(stuck);
    EXPECT_LT(world.z, 6.0) << "in front of the wall's face";
    EXPECT_GT(world.z, 5.4) << "with its tip in it";
    EXPECT_GT(world.y, ground + 0.5) << "it flew, not dropped";

    // The time in flight varies, so the wait is counted from the moment of sticking. An arrow
    // stuck for 0.8 seconds gets 98.7 more and stands at 99.5, just short of the puff.
    game.StepSeconds(99.5 - arrow->StuckFor());
    EXPECT_TRUE(arrow->IsStuck());
    EXPECT_EQ(arrow->GetTransform().Position(), stuck) << "a stuck arrow does not fall";
    EXPECT_EQ(TakenFrom("DeathArrowFX"), 0);
    // Goes from 99.5 to 100.2 seconds, just past the hundred. The further second below gives the
    // puff time to finish and return to its own pool.
    game.StepSeconds(0.7);
    EXPECT_EQ(TakenFrom("DeathArrowFX"), 1) << "the puff plays where it was";
    game.StepSeconds(1.0);
    EXPECT_FALSE(arrow->IsLive());
    EXPECT_EQ(FlyingArrow(), nullptr) << "back in its pool";
    EXPECT_EQ(TakenFrom("DeathArrowFX"), 0);
}

TEST_F(ArrowTest, WalkingIntoAStuckArrowPicksItUp) {
    avatar->AddInventoryItem(Item("Arrow"), 1.0f, true);
    Hold("Bow");
    StandAt(0, 0);
    Wall(4);
    Shoot();
    Arrow* arrow = FlyingArrow();
    ASSERT_NE(arrow, nullptr);
    game.StepSeconds(0.5);
    ASSERT_TRUE(arrow->IsStuck());
    EXPECT_EQ(Carried("Arrow"), 0.0f);

    // Walks the player forward, towards the wall that holds the arrow. The count must go from 0
    // back to 1 by contact alone, with no button pressed.
    game.SetAxes(0.0f, 1.0f);
    game.StepSeconds(1.5);
    game.SetAxes(0.0f, 0.0f);
    game.Step();
    EXPECT_EQ(Carried("Arrow"), 1.0f);
    EXPECT_FALSE(arrow->IsLive());
}

TEST_F(ArrowTest, APlayerArrowHurtsTheCreatureItMeetsOnceWithTheBowDamage) {
    avatar->AddInventoryItem(Item("Arrow"), 1.0f, true);
    Hold("Bow");
    StandAt(0, 0);
    GameObject& dummy = game.ActiveScene().CreateObject("Dummy");
    dummy.GetTransform().SetPosition(player->GetTransform().Position() + Vec3(0.7f, 1.6f, 4.0f));
    dummy.AddComponent<BoxCollider>().SetSize(Vec3(1.0f, 2.0f, 1.0f));
    TargetDummy& target = dummy.AddComponent<TargetDummy>();
    game.Step();

    Shoot();
    game.StepSeconds(0.5);
    // The bow's 6 and the arrow's 5 at full draw.
    EXPECT_EQ(target.hits, std::vector<int>{11});
    EXPECT_EQ(target.delay, avatar->hitDelay);
    EXPECT_EQ(FlyingArrow(), nullptr) << "the arrow is spent on the hit";
}

TEST_F(ArrowTest, AnEnemyArrowHurtsThePlayerEvenAfterItStuck) {
    StandAt(0, 0);
    const int life = avatar->GetLife();
    const Vec3 feet = player->GetTransform().Position();
    // One flies straight at the player's chest from four cells ahead.
    GameObject* first = ObjectPool::instance->TakeFromPool("Arrow");
    first->GetTransform().SetPosition(feet + Vec3(0.0f, 1.0f, 4.0f));
    // It starts four units along +z and heads along -z, back to the player. The first argument, 3,
    // is the life the player must lose.
    first->GetComponent<Arrow>()->ActivateArrow(3, 0.0f, 15.0f, 25.0f, {0.0f, 0.0f, -1.0f}, true);
    game.StepSeconds(0.5);
    EXPECT_EQ(avatar->GetLife(), life - 3);

    // Another sticks in the ground beside the player, who then steps onto it.
    Wall(3, 1);
    GameObject* second = ObjectPool::instance->TakeFromPool("Arrow");
    second->GetTransform().SetPosition(feet + Vec3(0.0f, 0.5f, 1.5f));
    Arrow& stuck = *second->GetComponent<Arrow>();
    // Shot away from the player, so the wall stops it and the life lost later can come only from
    // touching it while stuck.
    stuck.ActivateArrow(4, 0.0f, 15.0f, 25.0f, {0.0f, 0.0f, 1.0f}, true);
    game.StepSeconds(0.3);
    ASSERT_TRUE(stuck.IsStuck());
    // The arrow was launched 0.5 above the feet, so taking 0.5 off its height puts the player's
    // feet back near the ground with the body over the arrow.
    player->GetTransform().SetPosition(stuck.GetTransform().Position() - Vec3(0.0f, 0.5f, 0.0f));
    game.Step(3);
    // Both arrows count in full, 3 + 4 = 7 in total, with the first loss still in place.
    EXPECT_EQ(avatar->GetLife(), life - 3 - 4);
    EXPECT_FALSE(stuck.IsLive()) << "it vanishes instead of being picked up";
    EXPECT_EQ(Carried("Arrow"), 0.0f);
}

TEST_F(ArrowTest, AnArrowThatMeetsNothingReturnsOnceItPassesItsRange) {
    avatar->AddInventoryItem(Item("Arrow"), 1.0f, true);
    Hold("Bow");
    StandAt(0, 0, -30.0f);
    Shoot();
    Arrow* arrow = FlyingArrow();
    ASSERT_NE(arrow, nullptr);
    const Vec3 start = arrow->GetTransform().Position();
    float farthest = 0.0f;
    // The limit of 240 frames makes an arrow that does not return fail the test instead of hanging
    // it. The distance is read before each step, while the arrow is live, because its position
    // after returning to the pool says nothing about the flight.
    for (int frame = 0; frame < 240 && arrow->IsLive(); ++frame) {
        farthest = glm::length(arrow->GetTransform().Position() - start);
        game.Step();
    }
    EXPECT_FALSE(arrow->IsLive());
    // The bow's reach of 20 and the arrow's 10, measured in a straight line.
    EXPECT_GT(farthest, 29.0f);
    EXPECT_LT(farthest, 31.0f);
}

TEST_F(ArrowTest, ABowWithoutArrowsDrawsAndReleasesButLaunchesNothing) {
    Hold("Bow");
    StandAt(0, 0);
    game.Press(InputButton::Primary);
    game.Step(3);
    EXPECT_TRUE(IsMarkerShown());
    EXPECT_FALSE(fps->Crosshair->ActiveSelf()) << "the marker replaces the crosshair";
    game.Release(InputButton::Primary);
    game.Step();
    // The status notices follow the draw and the release, not the launch, so they come in the same
    // pair as with an arrow.
    EXPECT_EQ(statuses, (std::vector<bool>{true, false}));
    EXPECT_EQ(FlyingArrow(), nullptr);
    EXPECT_FALSE(IsMarkerShown());
}

TEST_F(ArrowTest, CreativeArrowsAreNotUsedUpAndOtherItemsDoNotDraw) {
    // The world's mode is what the game reads; the avatar keeps a copy of it.
    WorldSettings::Instance()->Mode = GameMode::CreativeMode;
    avatar->Mode = GameMode::CreativeMode;
    avatar->AddInventoryItem(Item("Arrow"), 1.0f, true);
    Hold("Bow");
    StandAt(0, 0);
    Shoot();
    EXPECT_NE(FlyingArrow(), nullptr);
    EXPECT_EQ(Carried("Arrow"), 1.0f);

    Hold("Stone");
    // Drops the true and false left by the bow's shot, so that anything in the list afterwards
    // comes from the stone.
    statuses.clear();
    Shoot();
    EXPECT_TRUE(statuses.empty());
    EXPECT_FALSE(IsMarkerShown());
}

} // namespace
} // namespace hm
