// Creatures on a flat field: the state machine's nesting, idling and wandering, noticing the
// player, the bite rhythm, the archer's shots, the animal's flight, damage, death and the pool.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "creatures/chunk_mobs.h"
#include "creatures/creature_hits.h"
#include "creatures/harmless_enemy.h"
#include "creatures/skeleton_enemy.h"
#include "creatures/state_machine.h"
#include "creatures/zombie_enemy.h"
#include "creatures_scene.h"
#include "platform/model/box_model.h"
#include "platform/nav/nav_agent.h"
#include "platform/voxel/world/voxel_hit.h"
#include "platform/voxel/world/world_chunk.h"

namespace hm {
namespace {

using test::GROUND;

// A state that writes down what happens to it, and may change state from its Enter.
class JournalState : public IState {
public:
    // With the defaults the state only writes to the journal; given both a machine and a next
    // state, it asks for the change as soon as it is entered. The journal belongs to the test and
    // must outlive the state.
    JournalState(std::vector<std::string>& journal, std::string name, StateMachine* machine = {},
                 std::unique_ptr<IState> next = {})
        : _journal(&journal), _name(std::move(name)), _machine(machine), _next(std::move(next)) {}
    void Enter() override {
        _journal->push_back("enter " + _name);
        // The next state is moved out, so a second Enter would only write its line. The call stays
        // last because the machine may replace this state during it, and no member should be
        // touched after that.
        if (_machine != nullptr && _next)
            _machine->ChangeState(std::move(_next));
    }
    void Execute() override { _journal->push_back("execute " + _name); }
    void Exit() override { _journal->push_back("exit " + _name); }

private:
    std::vector<std::string>* _journal;
    std::string _name;
    StateMachine* _machine;
    std::unique_ptr<IState> _next;
};

TEST(StateMachineTest, AChangeAskedForInEnterRunsAtOnceNested) {
    std::vector<std::string> journal;
    StateMachine machine;
    // An update before any state is set must be harmless; it leaves no line in the expected
    // journal.
    machine.Update();
    machine.ChangeState(std::make_unique<JournalState>(journal, "a"));
    machine.ChangeState(std::make_unique<JournalState>(
        journal, "b", &machine, std::make_unique<JournalState>(journal, "c")));
    machine.Update();
    // State b is exited before c is entered and never executes: the single update after the nested
    // change reaches c alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b",
                                                 "enter c", "execute c"}));
}

class CreatureBehaviourTest : public test::CreaturesScene {};

TEST_F(CreatureBehaviourTest, ChunkMembershipKeepsTheFlagAndMarksTheChunkForSaving) {
    Load();
    Enemy& a = Take("Cow", {2.5f, GROUND, 2.5f});
    Enemy& b = Take("Cow", {4.5f, GROUND, 2.5f});
    WorldChunk& chunk = *World().GetChunk(ChunkCoord{0, 0, 0});
    // Cleared by hand, so that the mark checked below can only come from adding the creatures.
    chunk.IsModified = false;
    AddMobToChunk(chunk, a);
    AddMobToChunk(chunk, b);
    EXPECT_TRUE(chunk.IsNotEmpty);
    EXPECT_TRUE(chunk.IsModified);
    EXPECT_EQ(CountMobsInChunk(chunk), 2);
    RemoveMobFromChunk(chunk, a);
    EXPECT_TRUE(chunk.IsNotEmpty);
    // The first cow has already left; removing it again must be harmless, and the count still ends
    // at zero once the second has gone.
    RemoveMobFromChunk(chunk, a);
    RemoveMobFromChunk(chunk, b);
    EXPECT_FALSE(chunk.IsNotEmpty);
    EXPECT_EQ(CountMobsInChunk(chunk), 0);
}

TEST_F(CreatureBehaviourTest, IdlesForItsIdleTimeThenWandersAwayFromItsSpawnPoint) {
    Load();
    Enemy& cow = Take("Cow", {0.5f, GROUND, 0.5f});
    ASSERT_EQ(cow.CurrentStateName(), "Idle");
    // An idle time of exactly one second, twice: the first walk only learns that the surface
    // is ready and idles again.
    Seconds(1.9f);
    EXPECT_EQ(cow.CurrentStateName(), "Idle");
    // Two idle times of one second end at 2.0 s. The check at 1.9 s falls inside the second one,
    // and 2.1 s is just past it.
    Seconds(0.2f);
    ASSERT_EQ(cow.CurrentStateName(), "Walk");
    Seconds(2.0f);
    const Vec3 taken{0.5f, GROUND, 0.5f};
    // Walking must not drag the spawn point along: it stays where the cow was placed while the cow
    // itself moves off.
    EXPECT_NEAR(glm::length(cow.SpawnPoint() - taken), 0.0f, 0.01f);
    EXPECT_GT(glm::length(cow.GetTransform().Position() - taken), 1.5f);
}

TEST_F(CreatureBehaviourTest, AZombieBitesOncePerSecondAndLetsADeadPlayerBe) {
    Load();
    ZombieEnemy& zombie = Take<ZombieEnemy>("Zombie", {0.5f, GROUND, 0.5f});
    Avatar().SetMaxLife();
    const int full = Avatar().GetLife();
    // One block away, inside the 1.5 block attack distance, so the zombie attacks without running
    // first.
    PutPlayer({1.5f, GROUND, 0.5f});
    Frames(2);
    ASSERT_EQ(zombie.CurrentStateName(), "Attack");
    // The first bite comes a full interval after the attack starts. With one second per bite and 2
    // damage, 0.9 s shows no loss, 1.1 s shows 2 and 2.1 s shows 4.
    Seconds(0.9f);
    EXPECT_EQ(Avatar().GetLife(), full);
    Seconds(0.2f);
    EXPECT_EQ(Avatar().GetLife(), full - 2);
    Seconds(1.0f);
    EXPECT_EQ(Avatar().GetLife(), full - 4);

    Avatar().SetLife(0);
    Frames(2);
    EXPECT_EQ(zombie.CurrentStateName(), "Idle");
    // Long enough for the one-second idle time to run out, so the zombie may be wandering by now.
    // Only chasing and attacking are ruled out.
    Seconds(3.0f);
    EXPECT_NE(zombie.CurrentStateName(), "Run");
    EXPECT_NE(zombie.CurrentStateName(), "Attack");
}

TEST_F(CreatureBehaviourTest, AnAggressiveCreatureRunsToThePlayerItNotices) {
    Load();
    AgressiveEnemy& wolf = Take<AgressiveEnemy>("Wolf", {0.5f, GROUND, 0.5f});
    Avatar().SetMaxLife();
    // Seven blocks away: inside the view range of 8 but far outside the attack distance of 1.5, so
    // the wolf has to run. At 4 blocks a second the 5.5 blocks between take about 1.4 s, well
    // within the three seconds given.
    PutPlayer({7.5f, GROUND, 0.5f});
    Frames(2);
    ASSERT_EQ(wolf.CurrentStateName(), "Run");
    Seconds(3.0f);
    EXPECT_EQ(wolf.CurrentStateName(), "Attack");
    EXPECT_LE(glm::length(wolf.GetTransform().Position() - Vec3{7.5f, GROUND, 0.5f}), 1.5f);
}

TEST_F(CreatureBehaviourTest, AnArcherInReachShootsEveryTwoAttackIntervals) {
    Load();
    SkeletonEnemy& skeleton = Take<SkeletonEnemy>("Skeleton", {0.5f, GROUND, 0.5f});
    Avatar().SetMaxLife();
    const int full = Avatar().GetLife();
    // Six blocks is inside the skeleton's own attack distance of 8, which the scene sets in place
    // of the 1.5 of the other kinds.
    PutPlayer({6.5f, GROUND, 0.5f});
    Frames(2);
    ASSERT_EQ(skeleton.CurrentStateName(), "BowAttack");
    // With an interval of one second a shot falls every two seconds, at 2 s and 4 s, and 4.1 s is
    // just past the second. Two shots of 2 damage take 4 life.
    Seconds(4.1f);
    EXPECT_EQ(skeleton.ShotCount(), 2);
    // No arrows are pooled here, so each shot lands at once.
    EXPECT_EQ(Avatar().GetLife(), full - 4);
}

TEST_F(CreatureBehaviourTest, AnAnimalWatchesFromAfarAndFleesWhenThePlayerComesClose) {
    Load();
    HarmlessEnemy& cow = Take<HarmlessEnemy>("Cow", {0.5f, GROUND, 0.5f});
    PutPlayer({7.5f, GROUND, 0.5f});
    Frames(2);
    // The state is called Run, yet at this distance the cow stands still, which the unchanged
    // position below proves. Seven blocks is inside the view range of 8 and outside the flight
    // distance of 5.
    EXPECT_EQ(cow.CurrentStateName(), "Run");
    const Vec3 watching = cow.GetTransform().Position();
    Seconds(0.5f);
    EXPECT_EQ(cow.GetTransform().Position(), watching);

    // Three blocks is inside the flight distance of 5, so watching turns into flight. To pass the
    // check below the cow must at least double its distance in two seconds.
    PutPlayer({3.5f, GROUND, 0.5f});
    Frames(2);
    ASSERT_EQ(cow.CurrentStateName(), "RunAway");
    Seconds(2.0f);
    EXPECT_GT(glm::length(cow.GetTransform().Position() - Vec3{3.5f, GROUND, 0.5f}), 6.0f);
}

TEST_F(CreatureBehaviourTest, AHitAnimalFlees) {
    Load();
    HarmlessEnemy& cow = Take<HarmlessEnemy>("Cow", {0.5f, GROUND, 0.5f});
    PutPlayer({3.0f, GROUND, 0.5f});
    Frames(2);
    cow.SetDamage(1, 0.5f);
    Frames(2);
    EXPECT_EQ(cow.CurrentStateName(), "RunAway");
    EXPECT_EQ(cow.GetCurrentHealth(), 9);
}

TEST_F(CreatureBehaviourTest, DamageBlinksShowsTheBarAndKillsOnce) {
    Load();
    Enemy& cow = Take("Cow", {0.5f, GROUND, 0.5f});
    EnemyStatsVisualisator& bar = *GameInstaller::Link<EnemyStatsVisualisator>().Get();
    cow.SetDamage(4, 0.5f);
    EXPECT_EQ(cow.GetCurrentHealth(), 6);
    EXPECT_TRUE(bar.IsShown());
    EXPECT_EQ(bar.ShownName(), "MobCow");
    // Eight frames are an eighth of a second, enough for the blink to be under way but not over.
    Frames(8);
    EXPECT_GT(cow.Render->BlinkEffect, 0.0f);
    Seconds(0.6f);
    EXPECT_EQ(cow.Render->BlinkEffect, 0.0f);
    Seconds(1.5f);
    EXPECT_FALSE(bar.IsShown());

    // Six health minus 7 would be -1, but the killing blow leaves exactly 0. A later blow still
    // subtracts, down to -3, while the state stays Death.
    cow.SetDamage(7, 0.5f);
    EXPECT_TRUE(cow.IsDie());
    EXPECT_EQ(cow.GetCurrentHealth(), 0);
    EXPECT_FALSE(bar.IsShown());
    EXPECT_EQ(cow.CurrentStateName(), "Death");
    cow.SetDamage(3, 0.5f);
    EXPECT_EQ(cow.GetCurrentHealth(), -3);
    EXPECT_EQ(cow.CurrentStateName(), "Death");
}

// Survival rolls the kind's loot (one drop, a quarter second each) before the body's five
// seconds and the one-second puff; creative skips the loot. Either way the body leaves its
// chunk and goes back to its pool, and a copy taken again wakes with full health.
TEST_F(CreatureBehaviourTest, ADeadBodyWaitsForItsLootOnlyInSurvivalThenGoesBackToItsPool) {
    for (const bool isCreative : {false, true}) {
        SCOPED_TRACE(isCreative ? "creative" : "survival");
        // Each pass loads the scene afresh, so the survival pass leaves no creature or chunk
        // behind for the creative one.
        Load();
        World().IsBuildMode = isCreative;
        Enemy& cow = Take("Cow", {0.5f, GROUND, 0.5f});
        WorldChunk& chunk = *World().GetChunk(ChunkCoord{0, 0, 0});
        AddMobToChunk(chunk, cow);
        // The cow needs its chunk as well as the chunk needs the cow: on leaving, the body is
        // taken off the chunk's count and this link is cleared, as checked below.
        cow.CurrentChunk = chunk;
        cow.SetDamage(100, 0.5f);
        // Creative ends at 5 + 1 = 6 s, survival at 0.25 + 5 + 1 = 6.25 s. The check at 6.1 s
        // falls between the two, and 0.3 s more is past both.
        Seconds(6.1f);
        EXPECT_EQ(cow.GetGameObject().ActiveSelf(), !isCreative);
        Seconds(0.3f);
        EXPECT_FALSE(cow.GetGameObject().ActiveSelf());
        EXPECT_FALSE(chunk.IsNotEmpty);
        EXPECT_FALSE(cow.CurrentChunk);

        GameObject* again = Pool().TakeFromPool("Cow");
        again->GetTransform().SetPosition({0.5f, GROUND, 0.5f});
        Frames(2);
        Enemy* revived = again->GetComponent<Enemy>();
        EXPECT_EQ(revived->GetCurrentHealth(), 10);
        EXPECT_FALSE(revived->IsDie());
    }
}

TEST_F(CreatureBehaviourTest, AZombieBodySinksASecondAfterDeathAndRisesWhenPooled) {
    Load();
    ZombieEnemy& zombie = Take<ZombieEnemy>("Zombie", {0.5f, GROUND, 0.5f});
    // The sinking is read from the first child, in local coordinates, so the place of the creature
    // itself does not enter into it.
    Transform& body = *zombie.GetTransform().GetChild(0);
    zombie.SetDamage(100, 0.5f);
    Seconds(0.9f);
    EXPECT_EQ(body.LocalPosition(), Vec3{0.0f});
    Seconds(1.3f);
    EXPECT_NEAR(body.LocalPosition().y, -0.67f, 0.02f);
    // Switching the object off must reset the body, or the next creature taken from the pool would
    // start below the ground.
    zombie.GetGameObject().SetActive(false);
    EXPECT_EQ(body.LocalPosition(), Vec3{0.0f});
}

// The blow goes to the creature the aim meets first, and only within the avatar's hit range.
TEST_F(CreatureBehaviourTest, ThePlayersBlowHitsTheCreatureInFrontWithinReach) {
    struct Case {
        float playerX;
        bool isHit;
    };
    // The cow is 2.5 blocks away in the first case and 5.5 in the second, with the hit range
    // between them.
    for (const Case c : {Case{3.0f, true}, Case{6.0f, false}}) {
        SCOPED_TRACE(c.playerX);
        Load();
        Enemy& cow = Take("Cow", {0.5f, GROUND, 0.5f});
        PutPlayer({c.playerX, GROUND, 0.5f});
        Avatar().hitDamage = 3;
        const Vec3 eye{c.playerX, GROUND + 1.6f, 0.5f};
        // The aim runs from eye height to 0.6 above the ground, the middle of the cow's 1.2 high
        // box. Reach is judged with the player's position, passed apart from the eye. A hit takes
        // 10 health down to 7.
        Enemy* hit = TryFindAndAttackEnemy(
            physics, eye, glm::normalize(Vec3{0.5f, GROUND + 0.6f, 0.5f} - eye),
            World().PlayerObject->GetTransform().Position(), Avatar());
        EXPECT_EQ(hit == &cow, c.isHit);
        EXPECT_EQ(cow.GetCurrentHealth(), c.isHit ? 7 : 10);
    }
}

TEST_F(CreatureBehaviourTest, ASpawnEggLetsItsCreatureOutOnTheBlockAndIsUsedUp) {
    Load();
    const ItemDefinition& egg = *catalogue->FindItem("SpawnEggCow");
    // Two eggs, so that using one leaves a stack whose quantity can still be read.
    Avatar().AddNewItem(&egg, 2.0f);
    Avatar().SetSelectedItem(0);
    VoxelHit crosshair;
    // The top block of the floor. The cow must appear on it, centred, so voxel (5, 3, 6) gives the
    // position (5.5, 4, 6.5).
    crosshair.voxel = {5, GROUND - 1, 6};
    crosshair.chunk = World().GetChunk(ChunkCoord{0, 0, 0});
    Enemy* cow = SpawnFromItem(World(), Avatar(), egg, crosshair);
    ASSERT_NE(cow, nullptr);
    Frames(2);
    EXPECT_EQ(cow->GetPoolName(), "Cow");
    EXPECT_NEAR(glm::length(cow->GetTransform().Position() - Vec3{5.5f, GROUND, 6.5f}), 0.0f,
                0.01f);
    // A creature let out by the player is marked for saving and linked to the chunk the crosshair
    // pointed into.
    EXPECT_TRUE(cow->GetEnemySaveStatus());
    EXPECT_EQ(cow->CurrentChunk.Get(), crosshair.chunk);
    EXPECT_EQ(Avatar().GetSelectedItem().quantity, 1.0f);

    // A crosshair that points at nothing gives no creature and must not use up the egg.
    EXPECT_EQ(SpawnFromItem(World(), Avatar(), egg, VoxelHit{}), nullptr);
    EXPECT_EQ(Avatar().GetSelectedItem().quantity, 1.0f);
}

// Pointing at a creature lights it white only within the hit range, and never over the red
// flash of a hit.
TEST_F(CreatureBehaviourTest, APointedCreatureLightsUpOnlyWithinReach) {
    Load();
    Enemy& cow = Take("Cow", {0.5f, GROUND, 0.5f});
    BoxModel& model = *cow.Render.Get();
    PutPlayer({2.5f, GROUND, 0.5f});
    cow.OnPointerOver(true);
    EXPECT_EQ(model.BlinkEffect, 1.0f);
    EXPECT_EQ(model.BlinkColor, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    PutPlayer({9.5f, GROUND, 0.5f});
    // Pointing from out of reach also switches off the light left by the earlier call.
    cow.OnPointerOver(true);
    EXPECT_EQ(model.BlinkEffect, 0.0f);

    cow.SetDamage(1, 1.0f);
    Frames(8);
    // No frame runs between this reading and the next, so the effect can be compared exactly:
    // pointing must change neither the strength nor the red colour.
    const float flash = model.BlinkEffect;
    PutPlayer({2.5f, GROUND, 0.5f});
    cow.OnPointerOver(true);
    EXPECT_EQ(model.BlinkEffect, flash);
    EXPECT_EQ(model.BlinkColor, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

} // namespace
} // namespace hm
