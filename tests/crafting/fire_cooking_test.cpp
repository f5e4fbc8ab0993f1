// Cooking places: fuel burning 20 s a unit, by-products, batches, the stop cases, what each
// slot accepts, the window's part, moves to and from the quick panel, and the stored record
// with its keys.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "crafting/cooking_window.h"
#include "crafting/fire_cooking.h"
#include "crafting/fire_slot_moves.h"
#include "items/items_scene.h"
#include "items/placed_object_key.h"

namespace hm {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// Voxel (2, 3, 4) of chunk (0, 0, 0), and the same voxel index in chunk (1, 0, 0).
constexpr Vec3 FIRE_POSITION{2.5f, 3.5f, 4.5f};
// 18.5 is 2.5 plus the chunk width of 16, so the position inside the chunk, and with it the voxel
// index, is the same. That makes the two fires a test of keys that must also tell chunks apart.
constexpr Vec3 NEIGHBOUR_POSITION{18.5f, 3.5f, 4.5f};
// The index counts x first, then z in steps of 16, then y in steps of 256: 2 + 64 + 768 = 834. The
// stored-key test spells out this number, so moving the fire means changing that text too.
constexpr int FIRE_VOXEL_INDEX = 2 + 4 * 16 + 3 * 256;

// The cooking window as a fire sees it; records what it was told.
class FakeCookingWindow : public Component, public ICookingWindow {
public:
    // Openness is derived from the shown fire, so the two can't disagree.
    bool IsOpen() const override { return shown != nullptr; }
    // The fire is noted before OnOpenUI runs, so a fire that asks for the shown one during that
    // call already finds itself.
    void Open(FireCooking& fire) override {
        shown = &fire;
        fire.OnOpenUI();
    }
    FireCooking* ShownFire() const override { return shown; }
    void StartChangeSlider(float time) override {
        // The cast drops the fraction, so a full unit reads "start 20".
        calls.push_back("start " + std::to_string(int(time)));
    }
    void CancelChangeSlider() override { calls.push_back("cancel"); }
    // Only the latest value is kept, and it stays out of the call list. Otherwise the exact list
    // checked below would depend on the number of slider updates.
    void SetFireSliderValue(float time) override { slider = time; }
    void OnFireSliderUpdate() override {}
    void OnFireSliderComplete() override { calls.push_back("complete"); }
    void UpdateFireSlots() override {}
    void ClearFuelSlot() override { calls.push_back("clear fuel"); }
    void ChangeButtonStatusOnProcess() override { calls.push_back("burning"); }
    void RefreshActionButton() override { calls.push_back("refresh"); }

    // Null means closed. The window doesn't own the fire, and nothing here sets the pointer back
    // to null once a fire is shown.
    FireCooking* shown = nullptr;
    float slider = 0.0f;
    // Holds the calls in the order they came; a test clears it just before the stretch it wants to
    // check.
    std::vector<std::string> calls;
};

class FireCookingTest : public test::ItemsScene {
protected:
    // Places a bonfire (and a furnace when asked) and the fake window in the scene.
    void LoadFires(CookingType type = CookingType::Fire, bool withNeighbour = false) {
        // The arguments are captured by value, so the builder stays valid after this method has
        // returned.
        Load([=](Scene& scene) {
            scene.CreateObject("FireUI").AddComponent<FakeCookingWindow>();
            GameObject& fire = scene.CreateObject("Fire");
            fire.GetTransform().SetLocalPosition(FIRE_POSITION);
            fire.AddComponent<FireCooking>(type);
            if (withNeighbour) {
                GameObject& other = scene.CreateObject("Neighbour");
                other.GetTransform().SetLocalPosition(NEIGHBOUR_POSITION);
                other.AddComponent<FireCooking>(type);
            }
        });
        // The start-up finds the voxel on its next try, 0.1 s later.
        Seconds(0.25f);
    }
    // Looks the object up on each call, so after a Reload it gives the new fire; a reference taken
    // before the Reload must not be used any more. The name must belong to an object in the scene,
    // because the result is dereferenced at once.
    FireCooking& Fire(const char* name = "Fire") {
        return *ActiveScene().Find(name)->GetComponent<FireCooking>();
    }
    FakeCookingWindow& Window() { return Find<FakeCookingWindow>(); }
    ItemStack Stack(const char* name, float quantity) { return {Item(name), quantity}; }
    // Turns the slots into plain pairs that matchers can compare and print. An empty slot reads as
    // an empty title with quantity 0, and the order is the slot order.
    std::vector<std::pair<std::string, float>> FireSlots(FireCooking& fire) {
        std::vector<std::pair<std::string, float>> out;
        for (const ItemStack& slot : fire.FireSlotItems)
            out.emplace_back(slot.SavedTitle(), slot.quantity);
        return out;
    }
    // The voxel index is fixed, as both fires share it; only the chunk tells their keys apart.
    std::string ChunkKey(ChunkCoord chunk) {
        return PlacedObjectKey::InChunk(TheWorld(), "CookData", chunk, FIRE_VOXEL_INDEX);
    }
};

TEST_F(FireCookingTest, ThreeFuelUnitsBurnSixtySecondsAndLeaveTwoByProducts) {
    LoadFires();
    FireCooking& fire = Fire();
    fire.FuelSlotItem = Stack("Log", 3.0f);
    fire.StartIgniteInFire();
    // Units end at 20 s and 40 s, so the third has half a second left. It still counts as 1
    // because a unit leaves the slot when it has burnt out, not when it starts.
    Seconds(59.5f);
    EXPECT_TRUE(fire.StartIgnite);
    EXPECT_EQ(fire.FuelSlotItem.quantity, 1.0f);
    Seconds(0.5f);
    EXPECT_FALSE(fire.StartIgnite);
    EXPECT_TRUE(fire.FuelSlotItem.IsEmpty());
    EXPECT_TRUE(HasMessage("PushNoFuel"));
    // By-products have a timer of their own, so three units don't have to leave three. They go
    // into the cooking slots, here merged in the first free one.
    EXPECT_THAT(FireSlots(fire), ElementsAre(Pair("Charcoal", 2.0f), Pair("", 0.0f), Pair("", 0.0f),
                                             Pair("", 0.0f)));
}

TEST_F(FireCookingTest, ABatchCooksWhenItsTimeHasBurnt) {
    LoadFires();
    FireCooking& fire = Fire();
    // The product already has a stack in slot 1, so this also shows that a cooked unit joins that
    // stack instead of taking the free slot 2.
    fire.FireSlotItems[0] = Stack("RawFish", 5.0f);
    fire.FireSlotItems[1] = Stack("CookedFish", 2.0f);
    fire.FuelSlotItem = Stack("Log", 1.0f);
    fire.StartIgniteInFire();
    Seconds(9.75f);
    EXPECT_THAT(FireSlots(fire)[0], Pair("RawFish", 5.0f));
    Seconds(0.25f);
    EXPECT_THAT(FireSlots(fire), ElementsAre(Pair("RawFish", 4.0f), Pair("CookedFish", 3.0f),
                                             Pair("", 0.0f), Pair("", 0.0f)));
    // The second batch is due at 20 s, the moment the only log runs out. It must still be cooked
    // before the fire goes out.
    Seconds(10.0f);
    EXPECT_THAT(FireSlots(fire)[0], Pair("RawFish", 3.0f));
}

TEST_F(FireCookingTest, ASlotTooSmallForABatchIsPassedOver) {
    LoadFires(CookingType::Oven);
    FireCooking& fire = Fire();
    // An oven has eight slots where a bonfire has four; the test stops here if the slots it fills
    // might not exist.
    ASSERT_EQ(fire.FireSlotItems.size(), 8u);
    // Dough needs three units a batch. With two it must neither cook nor keep the meat in the next
    // slot from cooking.
    fire.FireSlotItems[0] = Stack("Dough", 2.0f);
    fire.FireSlotItems[1] = Stack("RawMeat", 1.0f);
    fire.FuelSlotItem = Stack("Log", 1.0f);
    fire.StartIgniteInFire();
    Seconds(10.0f);
    EXPECT_THAT(FireSlots(fire)[0], Pair("Dough", 2.0f));
    EXPECT_THAT(FireSlots(fire)[1], Pair("CookedMeat", 1.0f))
        << "the used-up raw slot took the product";
    // The slot is topped up while the fire is burning, and the one log covers both waits of 10 s.
    // All three units go into the batch, so slot 0 is emptied and takes the bread itself.
    fire.FireSlotItems[0].quantity = 3.0f;
    Seconds(10.0f);
    EXPECT_THAT(FireSlots(fire)[0], Pair("Bread", 1.0f)) << "three units make one batch";
}

TEST_F(FireCookingTest, EachPlaceTakesOnlyWhatItCooksAndFuelGoesToTheFuelSlot) {
    // One row gives an item, a place and the expected answer for each of the two slot kinds. The
    // fuel answer doesn't depend on the place.
    struct Case {
        const char* item;
        CookingType place;
        bool cookingSlot;
        bool fuelSlot;
    };
    // RawMeat is listed for both places because it cooks in either, and Stone stands for items
    // that neither slot takes.
    const Case cases[] = {
        {"RawFish", CookingType::Fire, true, false}, {"RawFish", CookingType::Oven, false, false},
        {"Dough", CookingType::Oven, true, false},   {"Dough", CookingType::Fire, false, false},
        {"RawMeat", CookingType::Fire, true, false}, {"RawMeat", CookingType::Oven, true, false},
        {"Log", CookingType::Fire, false, true},     {"Stone", CookingType::Fire, false, false}};
    LoadFires();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(FireCooking::CanGoToCookingSlot(*Item(c.item), c.place), c.cookingSlot);
        EXPECT_EQ(FireCooking::CanGoToFuelSlot(*Item(c.item)), c.fuelSlot);
    }
    EXPECT_EQ(Fire().FireSlotItems.size(), 4u);
}

TEST_F(FireCookingTest, NoRoomForTheProductStopsTheFireSilentlyAndKeepsTheRawUnits) {
    LoadFires();
    FireCooking& fire = Fire();
    // No slot is free and none holds the product. One fish would leave slot 0 with two, so it
    // can't be emptied for the product as the meat slot is in the oven test.
    fire.FireSlotItems = {Stack("RawFish", 3.0f), Stack("Stone", 64.0f), Stack("Apple", 1.0f),
                          Stack("Planks", 9.0f)};
    fire.FuelSlotItem = Stack("Log", 2.0f);
    fire.StartIgniteInFire();
    // The first batch is due at 10 s, halfway through the first log, and that is when the lack of
    // room is noticed.
    Seconds(10.0f);
    EXPECT_FALSE(fire.StartIgnite);
    EXPECT_THAT(FireSlots(fire)[0], Pair("RawFish", 3.0f));
    // The half-burnt log stays in the slot, as a unit is only taken at its end.
    EXPECT_EQ(fire.FuelSlotItem.quantity, 2.0f);
    // Only running out of fuel gives this message, so a stop for lack of room must not raise it.
    EXPECT_FALSE(HasMessage("PushNoFuel"));
}

TEST_F(FireCookingTest, PuttingOutKeepsTheFuelAndLightingAgainStartsTheUnitOver) {
    LoadFires();
    FireCooking& fire = Fire();
    fire.FuelSlotItem = Stack("Log", 2.0f);
    fire.StartIgniteInFire();
    // 15 of the 20 s have burnt, which leaves 5 on the countdown.
    Seconds(15.0f);
    EXPECT_FLOAT_EQ(fire.GetCurrentIgniteTime(), 5.0f);
    fire.CancelIgniteInFire();
    Seconds(10.0f);
    EXPECT_FLOAT_EQ(fire.GetCurrentIgniteTime(), 5.0f) << "nothing burns while out";
    fire.StartIgniteInFire();
    // Lighting puts the countdown back to the full 20 s while the quantity stays at 2, so the 15 s
    // already burnt cost no fuel.
    EXPECT_EQ(fire.GetCurrentIgniteTime(), FireCooking::TIME_TO_IGNITE);
    EXPECT_EQ(fire.FuelSlotItem.quantity, 2.0f);
    EXPECT_FLOAT_EQ(fire.GetFireFuelTimer(), 15.0f) << "the by-product timer carries on";
}

TEST_F(FireCookingTest, TheWindowFollowsOnlyTheFireItShows) {
    LoadFires(CookingType::Fire, true);
    FireCooking& fire = Fire();
    FireCooking& other = Fire("Neighbour");
    fire.FuelSlotItem = Stack("Log", 1.0f);
    other.FuelSlotItem = Stack("Log", 1.0f);
    // The neighbour opens the window first, so the other fire's Action then meets a window already
    // in use.
    other.Action();
    EXPECT_EQ(Window().ShownFire(), &other);
    fire.Action();
    EXPECT_EQ(Window().ShownFire(), &other) << "an open window is not taken over";
    // Drops whatever opening the window recorded, so the lists below start at the lighting.
    Window().calls.clear();
    fire.StartIgniteInFire();
    // Covers the whole life of the unhidden fire's only log, from lighting to going out, without
    // one call to the window.
    Seconds(20.0f);
    EXPECT_TRUE(Window().calls.empty()) << "the shown fire is another one";
    other.StartIgniteInFire();
    Seconds(1.0f);
    // The slider shows the time left of the unit: 20 - 1 = 19.
    EXPECT_FLOAT_EQ(Window().slider, 19.0f);
    Seconds(19.0f);
    // The whole list is matched in order, over one unit from lighting to going out, so an added,
    // missing or swapped call fails here.
    EXPECT_THAT(Window().calls, ElementsAre("start 20", "cancel", "clear fuel", "complete",
                                            "burning", "cancel", "refresh"));
}

// The shipped world has no cooking window; one that goes while it shows a fire must not be
// told anything more, and the fire burns on.
TEST_F(FireCookingTest, AFireWhoseWindowIsGoneBurnsOnWithoutIt) {
    LoadFires();
    FireCooking& fire = Fire();
    fire.FuelSlotItem = Stack("Log", 1.0f);
    fire.Action();
    ASSERT_EQ(Window().ShownFire(), &fire);
    // A frame passes after the destroy call, and the assertion then makes sure that no window is
    // left for the fire to find.
    engine.Destroy(Window().GetGameObject());
    Frames(1);
    ASSERT_EQ(ActiveScene().FindFirstActiveComponent<ICookingWindow>(true), nullptr);

    // With no window to open, Action must simply return and leave the fire usable.
    fire.Action();
    fire.StartIgniteInFire();
    Seconds(1.0f);
    EXPECT_TRUE(fire.StartIgnite);
    // 1 + 19 s make up the full unit, so the fire ends at its usual time without a window.
    Seconds(19.0f);
    EXPECT_FALSE(fire.StartIgnite);
    EXPECT_TRUE(fire.FuelSlotItem.IsEmpty());
}

TEST_F(FireCookingTest, StacksMoveBetweenTheQuickPanelAndTheFireByItsRules) {
    LoadFires();
    FireCooking& fire = Fire();
    OperationsForItems& operations = Operations();
    Player().AddInventoryItem(Item("RawFish"), 5.0f, true);
    Player().AddInventoryItem(Item("Stone"), 7.0f, true);
    Player().AddInventoryItem(Item("Log"), 3.0f, true);

    // The quick panel slots follow the order of adding: 0 is the fish, 1 the stone, 2 the logs.
    // The active slot is the source of the move.
    operations.ActiveSlotInQuickPanel = SlotId{SlotGroup::QuickPanel, 1};
    EXPECT_FALSE(MoveQuickPanelToFire(operations, fire, {SlotGroup::FireCooking, 0}))
        << "stone does not cook";
    operations.ActiveSlotInQuickPanel = SlotId{SlotGroup::QuickPanel, 0};
    EXPECT_TRUE(MoveQuickPanelToFire(operations, fire, {SlotGroup::FireCooking, 0}));
    EXPECT_THAT(FireSlots(fire)[0], Pair("RawFish", 5.0f));
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 7.0f), Pair("Log", 3.0f)));
    // Quick slots hold indexes into the stack list, and -1 means empty. Taking stack 0 out moves
    // stone from 1 to 0 and logs from 2 to 1, so the indexes must drop by one for the slots to
    // show the same items.
    EXPECT_THAT(QuickIndexes(), ElementsAre(-1, 0, 1, -1, -1, -1, -1, -1))
        << "the stacks above the moved one keep their slots";

    // A portion of fuel goes in; taking it out again merges it into the stack it came from.
    Slots().QuickSlot(2).SplitItemCount = 2.0f;
    // With a split count of 2, only two of the three logs move and one stays behind.
    operations.ActiveSlotInQuickPanel = SlotId{SlotGroup::QuickPanel, 2};
    EXPECT_TRUE(MoveQuickPanelToFire(operations, fire, {SlotGroup::Fuel, 0}));
    EXPECT_EQ(fire.FuelSlotItem.quantity, 2.0f);
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 7.0f), Pair("Log", 1.0f)));
    // The fire slot has to be picked first, since the move back is given only the target quick
    // slot.
    PickFireSlot(operations, fire, {SlotGroup::Fuel, 0});
    EXPECT_TRUE(MoveFireToQuickPanel(operations, fire, 5));
    EXPECT_TRUE(fire.FuelSlotItem.IsEmpty());
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 7.0f), Pair("Log", 3.0f)));
    EXPECT_EQ(QuickIndexes()[5], -1) << "merged: the quick slot stays empty";

    // With the list full the fire keeps its stack.
    while (Player().GetPlayerItems().size() < PlayerAvatar::MAX_INVENTORY_CAPACITY)
        Player().AddNewItem(Item("Apple"), 64.0f);
    // No fish is left in the inventory to merge with, so the stack would need a place of its own
    // in the full list.
    PickFireSlot(operations, fire, {SlotGroup::FireCooking, 0});
    EXPECT_FALSE(MoveFireToQuickPanel(operations, fire, 6));
    EXPECT_THAT(FireSlots(fire)[0], Pair("RawFish", 5.0f));
    EXPECT_TRUE(HasMessage("PushInvFull"));
}

TEST_F(FireCookingTest, AFireComesBackAsItWasSaved) {
    LoadFires(CookingType::Oven);
    FireCooking& fire = Fire();
    fire.FireSlotItems[2] = Stack("RawMeat", 6.0f);
    fire.FireSlotItems[5] = Stack("Charcoal", 1.0f);
    fire.FuelSlotItem = Stack("Log", 4.0f);
    fire.StartIgniteInFire();
    // Stops before the first batch and the first fuel unit are done, so the quantities must come
    // back unchanged.
    Seconds(7.5f);
    fire.Save();
    const std::string stored = engine.Store().GetString(ChunkKey({0, 0, 0}));
    EXPECT_THAT(stored, HasSubstr(R"({"Title":null,"Quality":0.0})"));
    // The record keeps the quantity under "Quality", so both loading and saving have to use that
    // name.
    EXPECT_THAT(stored, HasSubstr(R"("FuelSlotItem":{"Title":"Log","Quality":4.0})"));

    Reload();
    Seconds(0.25f);
    // The fire is fetched again because the reload built a new one.
    FireCooking& loaded = Fire();
    ASSERT_TRUE(loaded.IsLoaded());
    EXPECT_TRUE(loaded.StartIgnite);
    EXPECT_THAT(FireSlots(loaded)[2], Pair("RawMeat", 6.0f));
    EXPECT_THAT(FireSlots(loaded)[5], Pair("Charcoal", 1.0f));
    EXPECT_EQ(loaded.FuelSlotItem.quantity, 4.0f);
    // It burns on from where it was: 7.5 s of the unit had burnt at the save, and both timers
    // have moved on together since the load.
    EXPECT_GT(loaded.GetCookTimer(), 7.5f);
    EXPECT_LT(loaded.GetCookTimer(), 7.75f);
    // One timer counts up and the other down: 7.5 + 12.5 = 20 at the save. The sum holds however
    // much time has passed since the load.
    EXPECT_FLOAT_EQ(loaded.GetCurrentIgniteTime() + loaded.GetCookTimer(), 20.0f);
}

TEST_F(FireCookingTest, FiresAtTheSameIndexInTwoChunksKeepTheirOwnRecords) {
    LoadFires(CookingType::Fire, true);
    Fire().FireSlotItems[0] = Stack("RawFish", 1.0f);
    // The slots are set directly, past the rules on what a bonfire takes; the two contents only
    // have to differ, so that a mixed-up record shows.
    Fire("Neighbour").FireSlotItems[0] = Stack("Dough", 2.0f);
    GameTool::SaveAll(ActiveScene());
    EXPECT_NE(engine.Store().GetString(ChunkKey({0, 0, 0})),
              engine.Store().GetString(ChunkKey({1, 0, 0})));
    Reload();
    Seconds(0.25f);
    EXPECT_THAT(FireSlots(Fire())[0], Pair("RawFish", 1.0f));
    EXPECT_THAT(FireSlots(Fire("Neighbour"))[0], Pair("Dough", 2.0f));
}

TEST_F(FireCookingTest, ARecordUnderTheDocumentedKeyStillLoadsAndMovesToTheChunkKey) {
    // This key has no chunk in it, so both fires would arrive at the same one.
    const std::string documented =
        PlacedObjectKey::Documented(TheWorld(), "CookData", FIRE_VOXEL_INDEX);
    EXPECT_EQ(documented, "WSurvivalModeCookData834");
    // The record has to be stored before the scene loads, as the fires look for theirs at
    // start-up.
    engine.Store().SetString(
        documented,
        R"({"StartIgnite":false,"FireSlotItems":[{"Title":"RawFish","Quality":3.0},)"
        R"({"Title":"Obsidian","Quality":2.0},{"Title":null,"Quality":0.0},)"
        R"({"Title":null,"Quality":0.0}],"FuelSlotItem":{"Title":"Log","Quality":1.0},)"
        R"("CookTimer":1.5,"FuelFireTimer":2.0,"TimeToReplaySound":0.0,"CurrentIgniteTime":20.0})");
    LoadFires(CookingType::Fire, true);
    EXPECT_THAT(FireSlots(Fire()), ElementsAre(Pair("RawFish", 3.0f), Pair("Obsidian", 2.0f),
                                               Pair("", 0.0f), Pair("", 0.0f)));
    // The record says the fire is out, so the timer must not have moved during the start-up wait.
    EXPECT_FLOAT_EQ(Fire().GetCookTimer(), 1.5f);
    EXPECT_TRUE(FireSlots(Fire("Neighbour"))[0].first.empty()) << "the record is claimed once";
    // Claiming the record removes the old key, so a later load can't hand it out again.
    EXPECT_FALSE(engine.Store().HasKey(documented));
    // The unknown title is written back, not lost.
    Fire().Save();
    EXPECT_THAT(engine.Store().GetString(ChunkKey({0, 0, 0})),
                HasSubstr(R"({"Title":"Obsidian","Quality":2.0})"));
}

TEST_F(FireCookingTest, ADamagedRecordIsKeptAsideAndTheFireStartsEmpty) {
    // The text is valid JSON, but the field holds a string where a boolean belongs, so it is the
    // type check that turns it down.
    engine.Store().SetString(ChunkKey({0, 0, 0}), R"({"StartIgnite":"yes"})");
    LoadFires();
    EXPECT_TRUE(Fire().FuelSlotItem.IsEmpty());
    // The stored text is kept unchanged under the same key with a suffix, so the fire's next save
    // can't overwrite it.
    EXPECT_EQ(engine.Store().GetString(ChunkKey({0, 0, 0}) + ".corrupt"),
              R"({"StartIgnite":"yes"})");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0], HasSubstr("StartIgnite: expected a boolean"));
}

} // namespace
} // namespace hm
