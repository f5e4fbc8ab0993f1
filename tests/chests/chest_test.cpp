// Chests: merging within a chest, the capacity kept by adds and by moves from the inventory,
// the stored record with its keys, the dropped backpack's 30 minutes, and the loot rolls.
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "chests/back_pack.h"
#include "chests/chest.h"
#include "chests/chest_item_moves.h"
#include "chests/chest_window.h"
#include "chests/loot_spawn_table.h"
#include "items/items_scene.h"
#include "items/placed_object_key.h"
#include "platform/res/data_error.h"
#include "platform/res/resources.h"
#include "platform/res/temp_tree.h"

namespace hm {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// Voxel (5, 1, 9) of chunk (0, 0, 0) and the same voxel index in chunk (1, 0, 0).
constexpr Vec3 CHEST_POSITION{5.5f, 1.5f, 9.5f};
// 16 cells further along x than the chest, 5.5 + 16 = 21.5, which is one chunk width and therefore
// the same place inside the next chunk.
constexpr Vec3 NEIGHBOUR_POSITION{21.5f, 1.5f, 9.5f};
// Inside a chunk x counts by 1, z by 16 and y by 256, so voxel (5, 1, 9) gives 5 + 144 + 256 =
// 405.
constexpr int CHEST_VOXEL_INDEX = 5 + 9 * 16 + 1 * 256;

// Both a component and the window interface, so it can sit on a scene object and be found through
// IChestWindow.
class FakeChestWindow : public Component, public IChestWindow {
public:
    bool IsChestOpen() const override { return shown != nullptr; }
    void Open(Chest& chest) override { shown = &chest; }
    // Not owned. It remembers the chest last opened, and null means that the window is closed.
    Chest* shown = nullptr;
};

class ChestTest : public test::ItemsScene {
protected:
    void LoadChests(int capacity = Chest::DEFAULT_CAPACITY) {
        Load([capacity](Scene& scene) {
            scene.CreateObject("ChestUI").AddComponent<FakeChestWindow>();
            GameObject& chest = scene.CreateObject("Chest");
            // The position comes before the chest component because the storage key is made from
            // the voxel the chest stands in.
            chest.GetTransform().SetLocalPosition(CHEST_POSITION);
            chest.AddComponent<Chest>(capacity);
            GameObject& other = scene.CreateObject("Neighbour");
            other.GetTransform().SetLocalPosition(NEIGHBOUR_POSITION);
            other.AddComponent<Chest>(capacity);
        });
        // The contents are not there immediately after the scene loads; this wait lets both chests
        // read their records before a test touches them.
        Seconds(0.25f);
    }
    Chest& TheChest(const char* name = "Chest") {
        return *ActiveScene().Find(name)->GetComponent<Chest>();
    }
    std::vector<std::pair<std::string, float>> Contents(const Chest& chest) {
        std::vector<std::pair<std::string, float>> out;
        // SavedTitle also answers for stacks whose item is not in the catalogue, so the comparison
        // covers those too.
        for (const ItemStack& stack : chest.GetItems())
            out.emplace_back(stack.SavedTitle(), stack.quantity);
        return out;
    }
    // Both chests share the voxel index, so the chunk is the part of the key that keeps them
    // apart.
    std::string Key(ChunkCoord chunk) {
        return PlacedObjectKey::InChunk(TheWorld(), "ChestData", chunk, CHEST_VOXEL_INDEX);
    }
};

TEST_F(ChestTest, MergingFortyOntoFiftyMovesWhatFitsAndLeavesTheRest) {
    LoadChests();
    Chest& chest = TheChest();
    chest.AddItem({Item("Stone"), 50.0f}, false);
    // Adding does not merge: two additions of the same item become two entries, which gives
    // UnionItem something to do.
    chest.AddItem({Item("Stone"), 40.0f}, false);
    int refreshes = 0;
    Subscription counting(chest.OnRefreshInventoryContent, [&] { ++refreshes; });
    // The arguments are the amount, the target index and the source index. 50 and 40 make 90: the
    // target fills to 64 and 26 stay behind.
    chest.UnionItem(40.0f, 0, 1);
    EXPECT_THAT(Contents(chest), ElementsAre(Pair("Stone", 64.0f), Pair("Stone", 26.0f)));
    EXPECT_EQ(refreshes, 1);
    chest.UnionItem(26.0f, 0, 1);
    EXPECT_THAT(Contents(chest), ElementsAre(Pair("Stone", 64.0f), Pair("Stone", 26.0f)))
        << "nothing fits onto a full stack";
    chest.AddItem({Item("Planks"), 5.0f}, false);
    chest.AddItem({Item("Planks"), 3.0f}, false);
    // 5 and 3 fit together, so the source at index 3 drops to 0. Its entry is kept, and the
    // indices after it do not shift.
    chest.UnionItem(3.0f, 2, 3);
    EXPECT_THAT(Contents(chest)[3], Pair("Planks", 0.0f))
        << "an emptied source stays for the window";
}

TEST_F(ChestTest, AFullChestRefusesStacksAndNothingLeavesTheInventory) {
    LoadChests(2);
    Chest& chest = TheChest();
    int added = 0;
    Subscription counting(chest.OnAddNewItem, [&] { ++added; });
    EXPECT_TRUE(chest.AddItem({Item("Stone"), 1.0f}, true));
    EXPECT_TRUE(chest.AddItem({Item("Planks"), 1.0f}, false));
    // The second argument decides whether the addition is announced: the first call passed true,
    // the second false, so the count is 1.
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(chest.AddItem({Item("Apple"), 1.0f}, true));
    EXPECT_TRUE(HasMessage("PushChestFull"));
    // A split needs a new entry for its portion. With both places taken it returns -1 instead of
    // an index.
    EXPECT_EQ(chest.SplitItem(Item("Stone"), 1.0f, 0), -1);
    EXPECT_EQ(chest.GetItems().size(), 2u);

    Player().AddInventoryItem(Item("Apple"), 5.0f, true);
    // The refusal has to come before anything is taken from the inventory, or the apples would be
    // lost; the five checked below prove that order.
    EXPECT_FALSE(ChestItemMoves::Move(Player(), chest, ChestSide::Inventory, 0));
    EXPECT_EQ(ChestItemMoves::Split(Player(), chest, ChestSide::Inventory, 0, 2.0f), -1);
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Apple", 5.0f)));
    // A swap keeps both sides' counts, so it is not refused.
    ChestItemMoves::Swap(Player(), chest, 0, 1);
    EXPECT_THAT(Contents(chest), ElementsAre(Pair("Stone", 1.0f), Pair("Apple", 5.0f)));
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Planks", 1.0f)));
}

TEST_F(ChestTest, MovesBetweenTheSidesKeepEveryUnit) {
    LoadChests();
    Chest& chest = TheChest();
    chest.AddItem({Item("Stone"), 50.0f}, false);
    chest.AddItem({Item("Stick"), 12.0f}, false);
    Player().AddInventoryItem(Item("Stone"), 30.0f, true);
    // 50 and 30 make 80: the chest's stack fills to 64 and the remaining 16 stay with the player.
    ChestItemMoves::Merge(Player(), chest, ChestSide::Inventory, 0, 0, 0.0f);
    EXPECT_THAT(Contents(chest), ElementsAre(Pair("Stone", 64.0f), Pair("Stick", 12.0f)));
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 16.0f)));
    // Five of the twelve sticks leave and form a new stack in the inventory; the returned 1 is its
    // index there.
    EXPECT_EQ(ChestItemMoves::Split(Player(), chest, ChestSide::Chest, 1, 5.0f), 1);
    EXPECT_THAT(Contents(chest), ElementsAre(Pair("Stone", 64.0f), Pair("Stick", 7.0f)));
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 16.0f), Pair("Stick", 5.0f)));
    // A whole stack moves to the end of the other side's list. The 64 stones leave the chest
    // first, then the 16 come back, so the totals are still 80 stones and 12 sticks.
    EXPECT_TRUE(ChestItemMoves::Move(Player(), chest, ChestSide::Chest, 0));
    EXPECT_TRUE(ChestItemMoves::Move(Player(), chest, ChestSide::Inventory, 0));
    EXPECT_THAT(Contents(chest), ElementsAre(Pair("Stick", 7.0f), Pair("Stone", 16.0f)));
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stick", 5.0f), Pair("Stone", 64.0f)));
    chest.GetItems()[0].quantity = 0.0f;
    // Emptied entries stay in the lists until this call, so indices taken earlier are no longer
    // valid after it.
    ChestItemMoves::RemoveEmptyEntries(Player(), chest);
    EXPECT_THAT(Contents(chest), ElementsAre(Pair("Stone", 16.0f)));
}

TEST_F(ChestTest, AChestComesBackAsItWasSavedAndLoadingAppends) {
    LoadChests();
    TheChest().AddItem({Item("Sword"), 1.0f}, false);
    TheChest().AddItem({Item("Stone"), 12.0f}, false);
    TheChest().Save();
    // The text is compared exactly because saved worlds depend on it: the count is stored under
    // "Quality" and written with a decimal point.
    EXPECT_EQ(engine.Store().GetString(Key({0, 0, 0})),
              R"([{"Title":"Sword","Quality":1.0},{"Title":"Stone","Quality":12.0}])");
    Reload();
    Seconds(0.25f);
    ASSERT_TRUE(TheChest().IsLoaded());
    EXPECT_THAT(Contents(TheChest()), ElementsAre(Pair("Sword", 1.0f), Pair("Stone", 12.0f)));
    // Load adds to what is already there, so a second call on a filled chest doubles its two
    // entries to four. It belongs to a chest that is still empty.
    TheChest().Load();
    EXPECT_EQ(TheChest().GetItems().size(), 4u);
}

TEST_F(ChestTest, ChestsAtTheSameIndexInTwoChunksKeepTheirOwnContents) {
    LoadChests();
    TheChest().AddItem({Item("Stone"), 3.0f}, false);
    TheChest("Neighbour").AddItem({Item("Apple"), 7.0f}, false);
    // Neither chest is saved by hand here; the application goes into pause and comes back instead.
    engine.SetApplicationPause(true);
    engine.SetApplicationPause(false);
    Reload();
    Seconds(0.25f);
    EXPECT_THAT(Contents(TheChest()), ElementsAre(Pair("Stone", 3.0f)));
    EXPECT_THAT(Contents(TheChest("Neighbour")), ElementsAre(Pair("Apple", 7.0f)));
}

TEST_F(ChestTest, ARecordUnderTheDocumentedKeyLoadsOnceAndUnknownTitlesAreWrittenBack) {
    // This key has no chunk in it, so chests at the same index in different chunks would both
    // match the record.
    const std::string documented =
        PlacedObjectKey::Documented(TheWorld(), "ChestData", CHEST_VOXEL_INDEX);
    engine.Store().SetString(
        documented, R"([{"Title":"Stone","Quality":12.0},{"Title":"Obsidian","Quality":4.0}])");
    LoadChests();
    EXPECT_THAT(Contents(TheChest()), ElementsAre(Pair("Stone", 12.0f), Pair("Obsidian", 4.0f)));
    EXPECT_TRUE(TheChest("Neighbour").GetItems().empty());
    // The record is deleted once a chest has taken it. Were it kept, the neighbour could load the
    // same items and duplicate them.
    EXPECT_FALSE(engine.Store().HasKey(documented));
    // From here on the contents live under the key with the chunk, and the title missing from the
    // catalogue is written back with its count.
    TheChest().Save();
    EXPECT_EQ(engine.Store().GetString(Key({0, 0, 0})),
              R"([{"Title":"Stone","Quality":12.0},{"Title":"Obsidian","Quality":4.0}])");
}

TEST_F(ChestTest, ADamagedRecordIsKeptAsideAndNotOverwritten) {
    // The record is valid JSON, but its title is a number, so it fails when the fields are read.
    engine.Store().SetString(Key({0, 0, 0}), R"([{"Title":5}])");
    LoadChests();
    EXPECT_TRUE(TheChest().GetItems().empty());
    // An empty chest is saved over the same key, so the damaged text survives because it was
    // copied to the ".corrupt" key beforehand.
    TheChest().Save();
    EXPECT_EQ(engine.Store().GetString(Key({0, 0, 0}) + ".corrupt"), R"([{"Title":5}])");
    ASSERT_EQ(log.size(), 1u);
    // The message names the path within the record, which tells a reader which entry is damaged.
    EXPECT_THAT(log[0], HasSubstr("[0].Title"));
}

TEST_F(ChestTest, ADoubleTapOpensTheWindowUnlessItIsOpen) {
    LoadChests();
    FakeChestWindow& window = Find<FakeChestWindow>();
    TheChest("Neighbour").Action();
    // The window already shows the neighbour, so this tap must leave it alone.
    TheChest().Action();
    EXPECT_EQ(window.shown, &TheChest("Neighbour"));
}

// The shipped world has no chest window: a double tap must do nothing, before or after a
// window was there, and the chest keeps working.
TEST_F(ChestTest, WithoutAWindowADoubleTapDoesNothing) {
    LoadChests();
    // Destruction takes effect in the next frame, hence the frame before the search confirms that
    // no window is left.
    engine.Destroy(Find<FakeChestWindow>().GetGameObject());
    Frames(1);
    ASSERT_EQ(ActiveScene().FindFirstActiveComponent<IChestWindow>(true), nullptr);

    TheChest().Action();
    EXPECT_TRUE(TheChest().AddItem({Item("Stone"), 3.0f}, false));
    EXPECT_THAT(Contents(TheChest()), ElementsAre(Pair("Stone", 3.0f)));
}

TEST_F(ChestTest, ABackpackDisappearsWithItsItemsAfterHalfAnHourAndIsNeverSaved) {
    Load([](Scene& scene) {
        GameObject& pack = scene.CreateObject("BackPack");
        pack.GetTransform().SetLocalPosition(CHEST_POSITION);
        pack.AddComponent<BackPack>();
    });
    BackPack& pack = Find<BackPack>();
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(pack.AddItem({Item("Stone"), 1.0f}, false)) << "a backpack takes everything";
    pack.Save();
    // The backpack stands where the chest would, so this is the key a chest would have written to.
    EXPECT_FALSE(engine.Store().HasKey(Key({0, 0, 0})));
    // The engine limits how much time one frame may add. Raising the limit lets a single tick
    // cover nearly half an hour instead of simulating each frame.
    engine.GetTime().maximumDeltaTime = BackPack::DELETE_TIME;
    // One second is left after this tick, and the two seconds below run past the end.
    engine.Tick(BackPack::DELETE_TIME - 1.0f);
    EXPECT_TRUE(pack.GetGameObject().ActiveSelf());
    EXPECT_EQ(pack.GetItems().size(), 60u);
    engine.Tick(2.0f);
    // The object is switched off and not destroyed, which is why pack can still be read here.
    EXPECT_FALSE(pack.GetGameObject().ActiveSelf());
    EXPECT_TRUE(pack.GetItems().empty());
}

// The backpack's entries in the world file, as a load hands them over, and what the next save
// writes from them: nothing read is lost, odd times fall back to the full half hour.
TEST_F(ChestTest, ABackpackReadFromTheWorldFileWritesBackWhatItCouldNotUse) {
    // Stacks counts what the backpack could use, while SavedItems is the exact text that the next
    // save must write.
    struct Case {
        const char* Name;
        const char* Items;
        const char* Time;
        const char* SavedItems;
        float TimeLeft;
        std::size_t Stacks;
    };
    // An unknown item still becomes a stack. Text that cannot be parsed gives none, yet is written
    // back unchanged. A time that is not a number or is too long becomes DELETE_TIME.
    const Case cases[] = {
        {"Readable", R"([{"Title":"Stone","Quality":3.0}])", "12.5",
         R"([{"Title":"Stone","Quality":3.0}])", 12.5f, 1},
        {"UnknownItem", R"([{"Title":"Moonstone","Quality":2.0}])", "60",
         R"([{"Title":"Moonstone","Quality":2.0}])", 60.0f, 1},
        {"UnreadableItems", R"([{"Title":)", "60", R"([{"Title":)", 60.0f, 0},
        {"UnreadableTime", "[]", "soon", "[]", BackPack::DELETE_TIME, 0},
        {"TimeBeyondHalfAnHour", "[]", "99999", "[]", BackPack::DELETE_TIME, 0},
    };
    for (const Case& c : cases) {
        Load([](Scene& scene) { scene.CreateObject("BackPack").AddComponent<BackPack>(); });
        BackPack& pack = Find<BackPack>();
        SaveDictionary loaded;
        loaded.Set(BackPack::ITEMS_KEY, c.Items);
        loaded.Set(BackPack::TIME_KEY, c.Time);
        pack.OnLoadGame(loaded);
        EXPECT_EQ(pack.GetItems().size(), c.Stacks) << c.Name;
        EXPECT_FLOAT_EQ(pack.GetTimeToDelete(), c.TimeLeft) << c.Name;
        // Saving goes into a separate dictionary, so a value merely left over from loading cannot
        // pass for one that was written.
        SaveDictionary saved;
        pack.OnSaveGame(saved);
        ASSERT_NE(saved.Find(BackPack::ITEMS_KEY), nullptr) << c.Name;
        EXPECT_EQ(*saved.Find(BackPack::ITEMS_KEY), c.SavedItems) << c.Name;
    }
}

// Rolls a table through a routine on a real engine, recording each spawn with its time.
class LootRollTest : public test::ItemsScene {
protected:
    // Does nothing itself; a routine needs a component to run on.
    struct Recorder : Component {};

    // A fresh creature each time; the previous one's routine goes with its scene.
    std::vector<std::pair<std::string, int>> Roll(const LootSpawnTable& table, float seconds) {
        Load([](Scene& scene) { scene.CreateObject("Creature").AddComponent<Recorder>(); });
        // Only the drops are cleared. The times keep growing from roll to roll, so tests that look
        // at them should roll once.
        spawned.clear();
        // The routine hands each drop to the callback when it is due, so the game time noted there
        // is the moment of the spawn.
        Find<Recorder>().StartRoutine(
            LootSpawnTable::Roll(table, random, [this](const ItemDefinition& item, int count) {
                spawned.emplace_back(item.title, count);
                times.push_back(engine.GetTime().time);
            }));
        Seconds(seconds);
        return spawned;
    }

    // The fixed seed makes the rolls repeatable, and the generator carries on from one roll to the
    // next, so rounds differ within a test.
    Random random{7};
    std::vector<std::pair<std::string, int>> spawned;
    std::vector<double> times;
};

TEST_F(LootRollTest, TheFixedDropsComeInOrderAQuarterSecondApart) {
    LootSpawnTable table;
    table.Loot = {{Item("Stone"), 2}, {Item("Stick"), 1}};
    table.AdditionalLoot = {{Item("Apple"), 3, 3}};
    // Only 0.1 s has passed, so the first drop has come without delay and the second, due after
    // 0.25 s, has not.
    EXPECT_THAT(Roll(table, 0.1f), ElementsAre(Pair("Stone", 2)));
    // The routine continues where it was, and one more second covers the two drops still to come,
    // from both lists.
    Seconds(1.0f);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_DOUBLE_EQ(times[1] - times[0], 0.25);
    EXPECT_DOUBLE_EQ(times[2] - times[1], 0.25);
}

TEST_F(LootRollTest, AdditionalCountsExcludeTheirMaximumAndTheRandomPickIsOne) {
    LootSpawnTable table;
    table.RandomLoot = {{Item("Stone"), 1}, {Item("Planks"), 1}};
    table.AdditionalLoot = {{Item("Apple"), 1, 3}};
    std::vector<int> apples;
    int picks = 0;
    // Forty rounds are enough for this seed to produce both apple counts, 1 and 2; the maximum of
    // 3 must never appear.
    for (int round = 0; round < 40; ++round) {
        for (const auto& [title, count] : Roll(table, 1.0f)) {
            if (title == "Apple")
                apples.push_back(count);
            else
                ++picks;
        }
    }
    EXPECT_EQ(picks, 40);
    EXPECT_THAT(apples, ::testing::Each(::testing::AnyOf(1, 2)));
    EXPECT_THAT(apples, ::testing::Contains(1));
    EXPECT_THAT(apples, ::testing::Contains(2));
}

TEST(LootSpawnTableTest, TablesReadFromTheirFolderAndBadOnesNameTheFile) {
    const auto catalogue = test::MakeRulesCatalogue();
    test::TempTree tree;
    tree.Write(
        "LootTables/Cow.json",
        R"({"Loot":[{"Item":"RawMeat","CountToSpawn":1}],"AdditionalLoot":[{"Item":"Apple","MinCountSpawn":0,"MaxCountSpawn":2}]})");
    const std::vector<LootSpawnTable> tables =
        LootSpawnTable::LoadAll(Resources({tree.Root()}), *catalogue);
    ASSERT_EQ(tables.size(), 1u);
    // The table's name is the file name without its extension; the JSON holds none.
    EXPECT_EQ(tables[0].name, "Cow");
    EXPECT_EQ(tables[0].Loot[0].Item, catalogue->FindItem("RawMeat"));
    // A list missing from the file is read as empty and is not an error.
    EXPECT_TRUE(tables[0].RandomLoot.empty());

    // Cow.json is still in the folder, so this also shows that one bad table fails the whole load.
    const auto bad =
        tree.Write("LootTables/Wolf.json", R"({"RandomLoot":[{"Item":"Fang","CountToSpawn":1}]})");
    try {
        LootSpawnTable::LoadAll(Resources({tree.Root()}), *catalogue);
        // Reached only if nothing was thrown; without it the test would pass when the bad table is
        // accepted.
        ADD_FAILURE() << "loaded";
    } catch (const DataError& error) {
        EXPECT_EQ(error.Path(), bad.string());
        // The reason gives the list, the index and the field, enough to find the entry in a long
        // table.
        EXPECT_EQ(error.Reason(), "RandomLoot[0].Item: no item named \"Fang\"");
    }
}

} // namespace
} // namespace hm
