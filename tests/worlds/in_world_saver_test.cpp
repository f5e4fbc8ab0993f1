// The player-state record: its exact text, the round trip through a real world file across a
// restart, unknown items, missing or damaged records, and the player's creatures.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/object_pool.h"
#include "items/slots_manager.h"
#include "platform/engine/prefab_registry.h"
#include "platform/json/json.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world_file/save_marker.h"
#include "support/log_capture.h"
#include "world_harness.h"
#include "worlds/in_world_saver.h"
#include "worlds/saved_mob_source.h"

namespace hm {
namespace {

using test::EnterWorld;
using test::GameHarness;
using test::WorldChoice;

// Takes the player-state record both ways: BuildRecord and a save turn the live player, his slots
// and his creatures into a WorldDataStruct, and ApplyRecord or OnLoadGame puts one back. The three
// lookups at the top search the active scene on every call, so they still find the right component
// after a load or a restart has replaced it, but they need an entered world because they
// dereference what they find. ReadState copies the player's side of the state by value and
// ExpectSameState compares two such copies. The creatures have a test of their own with a fake mob
// and a real pool.
PlayerAvatar& Avatar(GameHarness& game) {
    return *game.ActiveScene().FindFirstActiveComponent<PlayerAvatar>();
}
SlotsManager& Slots(GameHarness& game) {
    return *game.ActiveScene().FindFirstActiveComponent<SlotsManager>();
}
InWorldSaver& Saver(GameHarness& game) {
    return *game.ActiveScene().FindFirstActiveComponent<InWorldSaver>();
}

// A copy by value of what a save must bring back for the player, so it outlives the scene it was
// read from and can be held against the state after a restart.
struct PlayerState {
    std::vector<std::pair<std::string, float>> Items;
    std::vector<int> Backpack, Armor, Quick;
    int Life = 0, Hungry = 0;
    Vec3 Bed{0.0f};
};

PlayerState ReadState(GameHarness& game) {
    PlayerState state;
    // The saved title is taken, not the title of the item itself, because a stack of an unknown
    // item has no item to ask.
    for (const ItemStack& stack : Avatar(game).GetPlayerItems())
        state.Items.emplace_back(stack.SavedTitle(), stack.quantity);
    state.Backpack = Slots(game).GetInventoryListIndexesOnSave();
    state.Armor = Slots(game).GetArmorListIndexesOnSave();
    state.Quick = Slots(game).GetQuickPanelListIndexesOnSave();
    state.Life = Avatar(game).GetLife();
    state.Hungry = Avatar(game).GetCurrentHungry();
    state.Bed = Avatar(game).LastBedPosition;
    return state;
}

// Compares member by member so that a failure names the part that differs. The floats are compared
// exactly: a save must not round a quantity or a bed position.
void ExpectSameState(const PlayerState& a, const PlayerState& b) {
    EXPECT_EQ(a.Items, b.Items);
    EXPECT_EQ(a.Backpack, b.Backpack);
    EXPECT_EQ(a.Armor, b.Armor);
    EXPECT_EQ(a.Quick, b.Quick);
    EXPECT_EQ(a.Life, b.Life);
    EXPECT_EQ(a.Hungry, b.Hungry);
    EXPECT_EQ(a.Bed, b.Bed);
}

TEST(WorldDataRecordTest, WritesTheMembersInOrderWithFloatsAndNullTitles) {
    WorldDataStruct record;
    record.Health = 17;
    record.Hungry = 9;
    record.BedPosition = Point3(Vec3{1.5f, 2.0f, -3.0f});
    // A stack without a title is written with an explicit null and keeps its place in the array,
    // since the index lists refer to stacks by position.
    record.InventoryItems = {{std::string("Dirt"), 5.0f}, {std::nullopt, 0.0f}};
    record.InventoryItemIndexes = {-1, 1};
    record.ArmorItemIndexes = {-1, -1, -1, -1};
    record.QuickPanelIndexes = {0};
    record.MobsSpawnedByPlayer = {{"Zombie", Point3(Vec3{4.0f, 5.0f, 6.0f}), 12}};
    record.IsFPSController = true;
    EXPECT_EQ(
        json::Write(record),
        R"({"Health":17,"Hungry":9,"BedPosition":{"X":1.5,"Y":2.0,"Z":-3.0},)"
        R"("InventoryItems":[{"Title":"Dirt","Quality":5.0},{"Title":null,"Quality":0.0}],)"
        R"("InventoryItemIndexes":[-1,1],"ArmorItemIndexes":[-1,-1,-1,-1],)"
        R"("QuickPanelIndexes":[0],"MobsSpawnedByPlayer":[{"MobName":"Zombie",)"
        R"("MobPosition":{"X":4.0,"Y":5.0,"Z":6.0},"MobHealth":12}],"IsFPSController":true})");
}

// The parameter is the game mode, so the same restart is played once for each mode.
class PlayerStateRestartTest : public ::testing::TestWithParam<GameMode> {};

// Items picked up and a changed life, hunger and bed come back after quitting the game, from
// the world file alone, into the same slots.
TEST_P(PlayerStateRestartTest, ItemsSlotsLifeAndHungerComeBackAfterARestart) {
    // The second half of the test reads what the first half stored, so the store has to outlast
    // Restart().
    GameHarness game({.fileStore = true});
    WorldChoice choice;
    choice.Name = "Keeper";
    choice.Mode = GetParam();
    EnterWorld(game, choice);
    game.StepSeconds(0.2);
    ASSERT_NE(game.ActiveScene().Find("WorldData"), nullptr) << "present from the start";

    // This reference belongs to the scene before the restart; after it the test goes through
    // Avatar(game) again.
    PlayerAvatar& avatar = Avatar(game);
    for (const char* title : {"Dirt", "Apple", "AxeIron", "ArmorIron", "Dirt"})
        avatar.PickUpItem(avatar.GetItemFromBase(title).item, 3.0f);
    // More stacks than the quick panel holds, so the backpack list has entries too.
    for (const char* title : {"Ash", "Arrow", "AxeGold", "AxeDiamond", "ArmorGold", "ArmorLeather"})
        avatar.PickUpItem(avatar.GetItemFromBase(title).item, 2.0f);
    avatar.SetLife(13);
    avatar.SetHungry(6);
    avatar.LastBedPosition = {7.0f, 40.0f, -2.5f};
    const PlayerState before = ReadState(game);
    // The second Dirt joins the first stack, so the first five pick-ups make four stacks and the
    // other six make six more: ten in all, with Dirt at index 0 holding 3 + 3 = 6.
    ASSERT_EQ(before.Items.size(), 10u);
    ASSERT_EQ(before.Items[0], (std::pair<std::string, float>("Dirt", 6.0f)));
    // Losing the focus is the only thing here that asks for a save; the step after it gives the
    // engine a frame before the restart.
    game.GetEngine().SetApplicationFocus(false);
    game.Step();

    game.Restart();
    // Name and mode stay as they were, so the same world is found; only this flag turns making a
    // world into loading one.
    choice.IsNeedLoadGame = true;
    EnterWorld(game, choice);
    EXPECT_TRUE(Avatar(game).GetPlayerItems().empty()) << "nothing before the file is read";
    game.StepSeconds(0.2);
    ASSERT_TRUE(test::World(game).IsSavedFileLoaded());
    // The snapshot was taken before the save, so this covers the whole way out to the file and
    // back, including which slot each stack sits in.
    ExpectSameState(ReadState(game), before);
    EXPECT_EQ(game.ActiveScene().Find("WorldData")->GetComponent<InWorldSaver>(), &Saver(game));
    std::vector<InWorldSaver*> savers;
    // The object found by name and the first active saver are the same component, but only a count
    // shows that no second one is left in the scene.
    game.ActiveScene().FindAllComponents(savers);
    EXPECT_EQ(savers.size(), 1u) << "the load replaces the scene's copy, it does not add one";
}

// Creative mode must keep items, life and hunger just as survival mode does.
INSTANTIATE_TEST_SUITE_P(BothModes, PlayerStateRestartTest,
                         ::testing::Values(GameMode::SurvivalMode, GameMode::CreativeMode));

// Slots point at stacks by their index in InventoryItems. If the unknown stack were dropped, Apple
// would move from 2 to 1, slot 1 would show Apple and slot 2 would point past the end of the list.
TEST(InWorldSaverTest, AnUnknownItemKeepsItsPlaceAndItsTitleThroughASave) {
    GameHarness game;
    EnterWorld(game, WorldChoice{});
    game.StepSeconds(0.2);
    WorldDataStruct record;
    record.Health = 20;
    record.Hungry = 20;
    record.InventoryItems = {{std::string("Dirt"), 4.0f},
                             {std::string("RetiredGadget"), 2.0f},
                             {std::string("Apple"), 1.0f}};
    record.QuickPanelIndexes = {0, 1, 2, -1, -1, -1, -1, -1};
    Saver(game).ApplyRecord(record);

    const std::vector<ItemStack>& items = Avatar(game).GetPlayerItems();
    ASSERT_EQ(items.size(), 3u);
    // In play the unknown stack counts as empty, yet its title and quantity must still be there
    // for the next save.
    EXPECT_TRUE(items[1].IsEmpty());
    ASSERT_NE(items[2].item, nullptr);
    EXPECT_EQ(items[2].item->title, "Apple") << "the stack after it is still at index 2";
    // Building a record straight after applying one shows that nothing was lost, so a build that
    // does know the item could still read it.
    const WorldDataStruct again = Saver(game).BuildRecord();
    ASSERT_EQ(again.InventoryItems.size(), 3u);
    EXPECT_EQ(again.InventoryItems[1].Title, std::optional<std::string>("RetiredGadget"));
    EXPECT_EQ(again.InventoryItems[1].Quality, 2.0f);
    EXPECT_EQ(again.QuickPanelIndexes, record.QuickPanelIndexes);
}

// A load that fails must be all or nothing: no slot, item or number may change, even when the text
// is broken only in part.
TEST(InWorldSaverTest, AMissingOrUnreadableRecordLeavesThePlayerAsTheSceneMadeHim) {
    GameHarness game;
    EnterWorld(game, WorldChoice{});
    game.StepSeconds(0.2);
    PlayerAvatar& avatar = Avatar(game);
    // Gives the player something to lose; with an empty inventory a load that wrongly cleared it
    // would go unnoticed.
    avatar.PickUpItem(avatar.GetItemFromBase("Dirt").item, 2.0f);
    const PlayerState before = ReadState(game);

    const struct {
        const char* name;
        SaveDictionary dictionary;
        bool isLogged;
    } cases[] = {
        {"no entry", {}, false},
        {"not JSON",
         [] {
             SaveDictionary d;
             // Text that stops after a key, so it fails as JSON.
             d.Set("WorldData", "{\"Health\":");
             return d;
         }(),
         true},
        {"wrong type",
         [] {
             SaveDictionary d;
             // Sound JSON whose Health is a string, so it fails only when the member is read as a
             // number.
             d.Set("WorldData", R"({"Health":"lots"})");
             return d;
         }(),
         true},
    };
    for (const auto& c : cases) {
        test::LogCapture log;
        // A missing entry is an ordinary case and stays silent, while a damaged one must leave a
        // message in the log. The capture is made anew for each case, so an earlier message cannot
        // count for a later one.
        Saver(game).OnLoadGame(c.dictionary);
        ExpectSameState(ReadState(game), before);
        EXPECT_EQ(log.Contains("player's record"), c.isLogged) << c.name;
    }
}

// A stand-in creature: the record only needs the few things every creature offers.
class FakeMob : public Component, public ISavedMob {
public:
    // The same name as the pool entry and the prefab path's last part, since creatures are taken
    // and returned under it.
    std::string PoolName = "TestMob";
    int Health = 10;
    bool IsSaved = false;

    bool GetEnemySaveStatus() const override { return IsSaved; }
    void SetEnemySaveStatus(bool isSaved) override { IsSaved = isSaved; }
    const std::string& GetPoolName() const override { return PoolName; }
    std::int32_t GetCurrentHealth() const override { return Health; }
    void SetCurrentHealth(std::int32_t health) override { Health = health; }
    void WarpTo(const Vec3& p) override { GetGameObject().GetTransform().SetPosition(p); }
    // Both parts matter: a component can be enabled while its object, or a parent of it, is
    // inactive, as with a creature waiting in a pool.
    bool IsLiveInScene() const override {
        return IsEnabled() && GetGameObject().ActiveInHierarchy();
    }
};

// Follows three creatures from one pool: two marked as the player's and one left wild. The record
// must hold the marked two while they live, nothing once they are back in the pool, and applying
// it must bring two back with mark, place and health.
TEST(InWorldSaverTest, ThePlayersCreaturesAreSavedAndComeBackMarkedWhilePooledOnesAreNot) {
    GameHarness game;
    game.GetEngine().Prefabs().Register("Test/TestMob",
                                        [](GameObject& root) { root.AddComponent<FakeMob>(); });
    EnterWorld(game, WorldChoice{});
    game.StepSeconds(0.2);
    ObjectPool& pool = game.ActiveScene()
                           .CreateObject("TestPool")
                           .AddComponent<ObjectPool>(std::vector<PoolManagerEntry>{
                               {"TestMob", "Test/TestMob", 3, false}});
    game.Step();

    GameObject* first = pool.TakeFromPool("TestMob");
    GameObject* second = pool.TakeFromPool("TestMob");
    GameObject* wild = pool.TakeFromPool("TestMob");
    // The mark alone separates these two from the wild one, which comes from the same pool and is
    // just as alive.
    for (GameObject* go : {first, second})
        go->GetComponent<FakeMob>()->IsSaved = true;
    first->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    first->GetComponent<FakeMob>()->Health = 4;
    second->GetTransform().SetPosition({-5.0f, 6.0f, 7.0f});
    wild->GetTransform().SetPosition({9.0f, 9.0f, 9.0f});
    const WorldDataStruct record = Saver(game).BuildRecord();
    ASSERT_EQ(record.MobsSpawnedByPlayer.size(), 2u) << "the creature of the wild is not saved";
    EXPECT_EQ(record.MobsSpawnedByPlayer[0].MobHealth, 4);
    EXPECT_EQ(record.MobsSpawnedByPlayer[1].MobPosition.X, -5.0f);

    // All three go back before the record is applied, so the live creatures counted afterwards can
    // only be the ones the record brought. The test does not clear the marks itself.
    for (GameObject* go : {first, second, wild})
        pool.ReturnToPool("TestMob", go);
    EXPECT_TRUE(Saver(game).CreateSavedMobData().empty()) << "creatures back in the pool";

    Saver(game).ApplyRecord(record);
    game.Step();
    std::vector<FakeMob*> live;
    game.ActiveScene().FindAllComponents(live);
    ASSERT_EQ(live.size(), 2u);
    // The mark must be set again on loading, or the next save would leave these creatures out.
    EXPECT_TRUE(live[0]->IsSaved && live[1]->IsSaved);
    // A second record built from the restored creatures must match the first in order, place and
    // health, so saving and loading can be repeated without drift.
    const WorldDataStruct again = Saver(game).BuildRecord();
    ASSERT_EQ(again.MobsSpawnedByPlayer.size(), 2u);
    EXPECT_EQ(again.MobsSpawnedByPlayer[0].MobPosition.ToVec3(), (Vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(again.MobsSpawnedByPlayer[0].MobHealth, 4);
    EXPECT_EQ(again.MobsSpawnedByPlayer[1].MobPosition.ToVec3(), (Vec3{-5.0f, 6.0f, 7.0f}));
}

} // namespace
} // namespace hm
