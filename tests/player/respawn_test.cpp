// Death and respawn through the real world scene: the spawn point search on generated terrain,
// the three choices of the death window, the invulnerable seconds, the fall out of the world,
// and the backpack that holds the lost items across a quit.
#include <cmath>
#include <map>
#include <string>

#include "chests/back_pack.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "player/change_player_controller.h"
#include "player/die_window.h"
#include "player/life_fixture.h"
#include "player/player_respawner.h"
#include "player/random_spawn_point.h"
#include "ui/ui_observer.h"

namespace hm {
namespace {

using test::LifeFixture;
using test::World;
using test::WorldChoice;

// Plays deaths, respawns and falls in a running world and checks where the player ends up, what it
// still carries and what lies on the ground. The spawn point tests call the search directly with a
// seeded generator; the others go through damage, the window's buttons or a drop below the world.
// Items are compared as totals per title, taken before the death and again from the player or the
// backpack afterwards. A free or bed respawn moves the items into a backpack, while a video
// respawn or a fall leaves them with the player. Death positions have to be captured before the
// respawn, since that moves the player.
constexpr std::string_view FREE_BUTTON = "UI/DieWindow/Panel/Frame/RespawnFree";
constexpr std::string_view VIDEO_BUTTON = "UI/DieWindow/Panel/Frame/RespawnForVideo";
constexpr std::string_view BED_BUTTON = "UI/DieWindow/Panel/Frame/RespawnBesideBed";

WorldChoice Standart() {
    WorldChoice choice;
    choice.Type = WorldGeneratorType::Standart;
    return choice;
}

// Sums quantities per saved title, so stacks of 3 and 2 of one item give a single entry of 5 and
// slot order does not matter. Empty slots and stacks without quantity are left out.
std::map<std::string, float> Contents(const std::vector<ItemStack>& stacks) {
    std::map<std::string, float> out;
    for (const ItemStack& s : stacks) {
        if (s.item != nullptr && s.quantity > 0.0f)
            out[s.SavedTitle()] += s.quantity;
    }
    return out;
}

// Inactive backpacks are dropped from the result, so one that exists in the scene but is switched
// off does not count as lying on the ground.
std::vector<BackPack*> DroppedBackPacks(Scene& scene) {
    std::vector<BackPack*> all;
    scene.FindAllComponents(all);
    std::erase_if(all, [](BackPack* p) { return !p->GetGameObject().ActiveInHierarchy(); });
    return all;
}

// The rule a free respawn point must meet, checked against the world it lies in.
void ExpectQualifies(const VoxelWorld& world, const Vec3& death, const Vec3& point) {
    // The height h of the point's column ties the rules together: the point sits exactly at h + 2,
    // and h is above the water and at most one above the death height. With a death at y = 30, a
    // column of 31 passes with the point at 33, and a column of 32 fails.
    const int h = world.GetTerrainHeight(world.ToWorldPosition(point), false);
    EXPECT_GT(glm::length(point - death), MIN_RESPAWN_DISTANCE);
    EXPECT_EQ(point.y, static_cast<float>(h + 2));
    EXPECT_GT(h, world.WaterLevel());
    EXPECT_LE(static_cast<float>(h), death.y + 1.0f);
}

class SpawnPointTest : public LifeFixture {};

TEST_F(SpawnPointTest, EveryDrawOnGeneratedTerrainQualifiesAndTheDrawsDiffer) {
    Enter(Standart());
    const VoxelWorld& world = World(game);
    // High enough that most of the ring is lower ground.
    const Vec3 from{Position().x, Position().y + 20.0f, Position().z};
    // The fixed seed makes the forty draws repeatable. More than five different columns among them
    // shows that the search does not settle on one spot.
    Random random(7);
    std::map<std::pair<float, float>, int> seen;
    for (int draw = 0; draw < 40; ++draw) {
        const SpawnPointResult found = RandomSpawnPoint(world, from, random);
        ASSERT_FALSE(found.IsFallback);
        ExpectQualifies(world, from, found.Point);
        EXPECT_EQ(found.Point.x, std::floor(found.Point.x)) << "a voxel's corner";
        ++seen[{found.Point.x, found.Point.z}];
    }
    EXPECT_GT(seen.size(), 5u);
}

TEST_F(SpawnPointTest, WithNothingQualifyingTheLastCandidateIsTakenAndLiftedOutOfTheGround) {
    Enter({});
    const VoxelWorld& world = World(game);
    // Every column of the flat world is higher than one voxel above this.
    const Vec3 from{Position().x, 0.0f, Position().z};
    Random random(1);
    const SpawnPointResult found = RandomSpawnPoint(world, from, random);
    ASSERT_TRUE(found.IsFallback);
    // The loop's last candidate: i = 7, j = 6, r = 5.
    EXPECT_FLOAT_EQ(found.Point.x, from.x + 4.0f * 6.0f * 5.0f);
    // With those loop values the offsets are 4 * 6 * 5 = 120 along x and 4 * 7 * 5 = 140 along z,
    // which the fall test expects again.
    EXPECT_FLOAT_EQ(found.Point.z, from.z + 4.0f * 7.0f * 5.0f);
    EXPECT_EQ(found.Point.y, 1.0f);

    // The fallback point has y = 1, below the surface of its column. Lifting may change only the
    // height, so x and z must come back exactly.
    const Vec3 lifted = LiftToFreeSpace(world, found.Point);
    const int ground = world.GetTerrainHeight(world.ToWorldPosition(found.Point), true);
    EXPECT_EQ(lifted.x, found.Point.x);
    EXPECT_EQ(lifted.z, found.Point.z);
    EXPECT_EQ(lifted.y, static_cast<float>(ground)) << "standing on the ground, not inside it";
}

class RespawnTest : public LifeFixture {
protected:
    // Gives null both when the path finds no object and when the object has no button, so callers
    // assert on the result before they use it.
    Button* ButtonAt(std::string_view path) {
        GameObject* go = game.ActiveScene().FindByPath(path);
        return go != nullptr ? go->GetComponent<Button>() : nullptr;
    }

    // The blow exceeds full life, so it kills whatever was lost before. A failed assertion in here
    // leaves only this helper, and the calling test goes on.
    void Die() {
        avatar->Damage(avatar->TotalLife + 5);
        game.Step();
        ASSERT_TRUE(Find<PlayerRespawner>().IsDead());
        ASSERT_TRUE(Find<DieWindow>().IsWindowShown());
    }
};

TEST_F(RespawnTest, AFreeRespawnLeavesABackpackThatAQuitAndReloadBringsBack) {
    WorldChoice choice = Standart();
    Enter(choice);
    Carry(3, 4.0f);
    const std::map<std::string, float> carried = Contents(avatar->GetPlayerItems());
    // Hunger is lowered first, so finding it at its total after the respawn shows that it was
    // refilled.
    avatar->ChangeHealth(-6);
    avatar->ChangeHungry(-9);
    const Vec3 death = Position();
    Die();
    EXPECT_TRUE(UIObserver::IsUIOpen);

    const Animator* body = Find<ChangePlayerController>().GetTPSAnimator();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->GetBool("IsDeath"));
    ASSERT_TRUE(game.PressWidget(FREE_BUTTON));
    // Checked before the next frame, while the player still stands exactly on the chosen point.
    ExpectQualifies(World(game), death, Position());
    EXPECT_FALSE(body->GetBool("IsDeath"));
    game.Step();
    EXPECT_FALSE(Find<DieWindow>().IsWindowShown());
    EXPECT_FALSE(UIObserver::IsUIOpen);
    EXPECT_EQ(avatar->GetLife(), avatar->TotalLife);
    EXPECT_EQ(avatar->GetCurrentHungry(), avatar->TotalHungry);
    EXPECT_TRUE(avatar->GetPlayerItems().empty());

    std::vector<BackPack*> packs = DroppedBackPacks(game.ActiveScene());
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0]->GetTransform().Position(), death);
    // Contents merges stacks of the same title, so the entry count is compared separately from the
    // totals.
    EXPECT_EQ(packs[0]->GetItems().size(), carried.size()) << "one entry per carried stack";
    EXPECT_EQ(Contents(packs[0]->GetItems()), carried);

    game.StepSeconds(2.0);
    // Two seconds have run, and the tenth of slack allows for frame rounding. This value is kept
    // to show that the countdown goes on after the reload.
    const float timeLeft = packs[0]->GetTimeToDelete();
    EXPECT_LT(timeLeft, BackPack::DELETE_TIME - 1.9f);
    // The quit is played as a loss of focus followed by leaving for the menu. The backpack
    // pointers belong to the scene being left, so the list is fetched again after the reload.
    game.GetEngine().SetApplicationFocus(false);
    game.LoadScene("MainMenu");

    choice.IsNeedLoadGame = true;
    test::EnterWorld(game, choice);
    game.StepSeconds(0.5);
    packs = DroppedBackPacks(game.ActiveScene());
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_NEAR(packs[0]->GetTransform().Position().x, death.x, 1e-3f);
    EXPECT_NEAR(packs[0]->GetTransform().Position().y, death.y, 1e-3f);
    EXPECT_NEAR(packs[0]->GetTransform().Position().z, death.z, 1e-3f);
    EXPECT_EQ(Contents(packs[0]->GetItems()), carried);
    // Half a second has passed since the reload, so the timer must have resumed from its earlier
    // value and not restarted at DELETE_TIME.
    EXPECT_NEAR(packs[0]->GetTimeToDelete(), timeLeft - 0.5f, 0.1f);
}

TEST_F(RespawnTest, AnExpiredBackpackGoesAwayAndIsNotSavedAgain) {
    WorldChoice choice = Standart();
    Enter(choice);
    Carry(1, 2.0f);
    Die();
    ASSERT_TRUE(game.PressWidget(FREE_BUTTON));
    game.Step();
    ASSERT_EQ(DroppedBackPacks(game.ActiveScene()).size(), 1u);
    game.GetEngine().SetApplicationFocus(false);
    game.LoadScene("MainMenu");
    choice.IsNeedLoadGame = true;
    test::EnterWorld(game, choice);
    game.StepSeconds(0.3);
    std::vector<BackPack*> packs = DroppedBackPacks(game.ActiveScene());
    ASSERT_EQ(packs.size(), 1u);
    // Past its time: the one the load re-created was never the pool's, and must go all the same.
    SaveDictionary almostGone;
    // Feeding the pack a saved time of 0.05 seconds avoids waiting out the real countdown; the 0.2
    // seconds stepped next run past it.
    almostGone.Set(BackPack::TIME_KEY, "0.05");
    packs[0]->OnLoadGame(almostGone);
    game.StepSeconds(0.2);
    EXPECT_TRUE(DroppedBackPacks(game.ActiveScene()).empty());
}

TEST_F(RespawnTest, DamageIsIgnoredForFiveSecondsAfterARespawnAndWhileDead) {
    Enter(Standart());
    Die();
    avatar->Damage(3);
    EXPECT_LE(avatar->GetLife(), 0) << "blows on the dead change nothing";
    ASSERT_TRUE(game.PressWidget(FREE_BUTTON));
    game.Step();
    EXPECT_TRUE(Find<PlayerRespawner>().IsImmortal());
    // One frame plus 4.8 seconds stays inside the five, so the blow is ignored. Another 0.3 brings
    // the total to about 5.1, and the same blow now costs 3 life.
    game.StepSeconds(4.8);
    avatar->Damage(3);
    EXPECT_EQ(avatar->GetLife(), avatar->TotalLife);
    game.StepSeconds(0.3);
    EXPECT_FALSE(Find<PlayerRespawner>().IsImmortal());
    avatar->Damage(3);
    EXPECT_EQ(avatar->GetLife(), avatar->TotalLife - 3);
}

// NoneReady keeps the outcome Complete on purpose: with a video that would have finished, only the
// missing readiness can stop the respawn.
struct VideoCase {
    const char* Name;
    bool IsReady;
    AdOutcome Outcome;
    bool IsRespawned;
};

class VideoRespawnTest : public RespawnTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoRespawnTest, OnlyAVideoWatchedToItsEndBringsThePlayerBackOnTheSpotWithEverything) {
    Enter(Standart());
    AdsSdk& ads = game.Runtime().Ads();
    ads.Initialize({});
    ads.ScriptReadiness(AdType::Rewarded,
                        GetParam().IsReady ? AdReadiness::Ready : AdReadiness::NotReady);
    ads.ScriptOutcome(AdType::Rewarded, GetParam().Outcome, 1.0f);
    // Readiness and outcome are scripted, and a frame is run, before the death, so the window
    // opens with them already in place.
    game.Step();
    Carry(2, 3.0f);
    const auto carried = Contents(avatar->GetPlayerItems());
    const Vec3 death = Position();
    Die();
    game.Step();
    const Button* video = ButtonAt(VIDEO_BUTTON);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->Interactable, GetParam().IsReady);
    const Image* tint = video->GetGameObject().GetComponent<Image>();
    // Default-constructed parts supply the expected colours: index 0 when a video is ready, index
    // 1 when none is.
    const PlayerRespawner::Parts colours;
    EXPECT_EQ(tint->Tint, colours.CanShowAdsColors[GetParam().IsReady ? 0 : 1]);

    // Called directly and not through the button, so the NoneReady case still reaches the
    // respawner although its button cannot be pressed.
    Find<PlayerRespawner>().RespawnForVideo();
    // Waits one second beyond the video's length, so the outcome is in before the result is read.
    game.StepSeconds(AdsSdk::VIDEO_SECONDS + 1.0);
    EXPECT_EQ(!Find<PlayerRespawner>().IsDead(), GetParam().IsRespawned);
    EXPECT_EQ(Find<DieWindow>().IsWindowShown(), !GetParam().IsRespawned);
    if (GetParam().IsRespawned) {
        EXPECT_NEAR(glm::length(Position() - death), 0.0f, 0.05f);
        EXPECT_EQ(Contents(avatar->GetPlayerItems()), carried);
        EXPECT_EQ(avatar->GetLife(), avatar->TotalLife);
        EXPECT_TRUE(DroppedBackPacks(game.ActiveScene()).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, VideoRespawnTest,
    ::testing::Values(VideoCase{"Watched", true, AdOutcome::Complete, true},
                      VideoCase{"ClosedEarly", true, AdOutcome::CloseEarly, false},
                      VideoCase{"NoneReady", false, AdOutcome::Complete, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RespawnTest, TheBedOptionNeedsAKnownBedAndLeavesTheItemsBehind) {
    Enter(Standart());
    Carry(1, 5.0f);
    Die();
    const Button* bed = ButtonAt(BED_BUTTON);
    ASSERT_NE(bed, nullptr);
    EXPECT_FALSE(bed->Interactable);
    EXPECT_EQ(bed->GetGameObject().GetComponent<Image>()->Sprite, DieWindow::WHITE_SPRITE);
    // Bypasses the disabled button to show that the respawner itself refuses when no bed is known.
    Find<PlayerRespawner>().RespawnBesideBed();
    EXPECT_TRUE(Find<PlayerRespawner>().IsDead()) << "no bed, no respawn there";

    // The window is closed and opened again so that the button reflects the bed position set in
    // between. The bed pointer still refers to the same button afterwards.
    Find<DieWindow>().CloseWindow();
    const Vec3 bedAt{Position().x + 3.0f, Position().y + 1.0f, Position().z - 2.0f};
    avatar->LastBedPosition = bedAt;
    Find<DieWindow>().OpenWindow();
    EXPECT_TRUE(bed->Interactable);
    EXPECT_EQ(bed->GetGameObject().GetComponent<Image>()->Sprite, DieWindow::GREEN_SPRITE);
    ASSERT_TRUE(game.PressWidget(BED_BUTTON));
    EXPECT_EQ(Position(), bedAt);
    EXPECT_TRUE(avatar->GetPlayerItems().empty());
    EXPECT_EQ(DroppedBackPacks(game.ActiveScene()).size(), 1u);
}

TEST_F(RespawnTest, PlacingABedRecordsItAndBreakingItForgetsIt) {
    Enter(Standart());
    VoxelWorld& world = World(game);
    const VoxelKind* bed = world.Catalogue().FindKind("Bed");
    ASSERT_NE(bed, nullptr);
    const DVec3 feet = world.ToWorldPosition(Position());
    // The bed goes two columns along x from the player's feet, at the terrain height of that
    // column and not of the player's own.
    const IVec3 cell{static_cast<int>(std::floor(feet.x)) + 2,
                     world.GetTerrainHeight(feet.x + 2.0, feet.z, false),
                     static_cast<int>(std::floor(feet.z))};
    ASSERT_TRUE(world.PlaceVoxel(cell, *bed, 0));
    // The respawn point is the middle of the bed's cell, one unit above its base: cell (10, 20,
    // 30) gives (10.5, 21, 30.5) in world coordinates, then converted to the scene.
    const Vec3 expected = world.ToScenePosition(DVec3(cell) + DVec3{0.5, 1.0, 0.5});
    EXPECT_EQ(avatar->LastBedPosition, expected);

    Die();
    ASSERT_TRUE(game.PressWidget(BED_BUTTON));
    EXPECT_EQ(Position(), expected);

    world.DestroyVoxel(cell, false);
    // The zero vector stands for no known bed. Respawning at the bed did not clear the record;
    // breaking it does.
    EXPECT_EQ(avatar->LastBedPosition, Vec3(0.0f));
}

struct FallCase {
    const char* Name;
    bool HasBed;
};

class FallTest : public LifeFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, AFallOutOfTheWorldReturnsThePlayerWithItsItemsAndNoWindow) {
    Enter(Standart());
    Carry(2, 2.0f);
    const auto carried = Contents(avatar->GetPlayerItems());
    avatar->ChangeHealth(-4);
    const Vec3 start = Position();
    const Vec3 bedAt{start.x + 2.0f, start.y + 1.0f, start.z + 2.0f};
    if (GetParam().HasBed)
        avatar->LastBedPosition = bedAt;
    // Moves the player straight below the world; a single frame must then notice the fall and
    // bring it back.
    player->GetTransform().SetPosition({start.x, -31.0f, start.z});
    game.Step();
    const Vec3 back = Position();
    if (GetParam().HasBed) {
        // The position is read after a whole frame, in which the player may already have moved a
        // little, so it is compared with a tolerance.
        EXPECT_LT(glm::length(back - bedAt), 0.2f);
    } else {
        // Nothing lies below a fallen player, so the search falls back on its last candidate
        // and the player stands on the ground there instead of inside it.
        EXPECT_NEAR(back.x, start.x + 120.0f, 0.01f);
        EXPECT_NEAR(back.z, start.z + 140.0f, 0.01f);
        const VoxelWorld& world = World(game);
        EXPECT_NEAR(back.y,
                    static_cast<float>(world.GetTerrainHeight(world.ToWorldPosition(back), true)),
                    0.2f);
    }
    EXPECT_FALSE(Find<DieWindow>().IsWindowShown());
    EXPECT_TRUE(Find<PlayerRespawner>().IsImmortal());
    EXPECT_EQ(Contents(avatar->GetPlayerItems()), carried);
    // Unlike a respawn from the window, which refills life, a fall keeps the 4 points lost
    // earlier.
    EXPECT_EQ(avatar->GetLife(), avatar->TotalLife - 4) << "life stays as it was";
}

INSTANTIATE_TEST_SUITE_P(Targets, FallTest,
                         ::testing::Values(FallCase{"ToTheBed", true},
                                           FallCase{"ToARandomPoint", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace hm
