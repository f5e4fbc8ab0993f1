// The slot-index model: where new stacks go, how removals shift indexes, the redraw rule, the
// full-inventory test, clearing, the layout after a chest, and the saved index lists.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "items_scene.h"

namespace hm {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Checks how slots refer to stacks: the player owns one list of stacks, and the quick, backpack
// and armour slots each hold an index into it, with -1 for empty. The tests pick up items to fill
// the list, move indexes between slots by hand, then remove, clear, close a chest or load, and
// read the indexes back. Because slots hold positions and not stacks, whatever shortens or
// reorders the list has to be followed by a correction of the slots.
class SlotsManagerTest : public test::ItemsScene {
protected:
    void SetUp() override { Load(); }

    // Picks up `count` different stacks the way the world gives them.
    void PickUp(int count) {
        // The names repeat after five. With 64 pieces at a time, the sixth pick-up is Stone again
        // and still becomes a stack of its own, so `count` pick-ups give `count` new list entries.
        const char* names[] = {"Stone", "Planks", "Stick", "Apple", "Product"};
        for (int i = 0; i < count; ++i)
            Player().AddInventoryItem(Item(names[i % 5]), 64.0f, true);
    }
    // Reads the backpack through the list meant for saving: one entry for each of the 40 slots,
    // holding a stack index or -1.
    std::vector<int> BackPack() { return Slots().GetInventoryListIndexesOnSave(); }
};

TEST_F(SlotsManagerTest, TheFirstStackGoesToQuickSlotZeroAndIntoTheHand) {
    PickUp(1);
    EXPECT_EQ(QuickIndexes()[0], 0);
    EXPECT_TRUE(Slots().QuickSlot(0).IsQuickSlotActive);
    EXPECT_EQ(Slots().QuickSlot(0).ItemInQuickPanel.item, Item("Stone"));
    EXPECT_EQ(Player().GetSelectedItemIndex(), 0);
}

TEST_F(SlotsManagerTest, NewStacksFillTheQuickPanelThenTheBackpackWithoutMovingTheActiveSlot) {
    PickUp(5);
    // A slot other than the first or the newest is made active, so that a pick-up which wrongly
    // moved the selection would show up below.
    Slots().SelectQuickSlot(2);
    PickUp(1);
    EXPECT_THAT(QuickIndexes(), ElementsAre(0, 1, 2, 3, 4, 5, -1, -1));
    EXPECT_EQ(Slots().ActiveQuickSlot(), 2);
    EXPECT_EQ(Player().GetSelectedItemIndex(), 2);
    PickUp(3);
    EXPECT_EQ(BackPack()[0], 8) << "the ninth stack is the backpack's first";
    EXPECT_FALSE(Slots().IsInventoryFull());
    // 5 + 1 + 3 + 39 makes 48 stacks, exactly the 8 quick slots plus the 40 backpack slots.
    PickUp(39);
    EXPECT_TRUE(Slots().IsInventoryFull());
    // Filling the last slot is not an overflow. The message belongs to a stack that finds no slot.
    EXPECT_FALSE(HasMessage("PushInvFull"));
}

TEST_F(SlotsManagerTest, AFullQuickPanelIsNotAFullInventory) {
    PickUp(8);
    EXPECT_THAT(QuickIndexes(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    EXPECT_FALSE(Slots().IsInventoryFull());
}

TEST_F(SlotsManagerTest, AStackWithoutAFreeSlotStaysInTheListUntilARebuild) {
    PickUp(48);
    // An overflow appends past the capacity: no slot is left for it.
    Player().GetPlayerItems()[0].quantity = 60.0f;
    // Stack 0 has room for 4 of the 10 stones, as 60 + 4 = 64. The other 6 become stack number 49,
    // at index 48.
    Player().AddInventoryItem(Item("Stone"), 10.0f, true);
    EXPECT_EQ(Player().GetPlayerItems().size(), 49u);
    EXPECT_TRUE(HasMessage("PushInvFull"));
    EXPECT_THAT(BackPack(), ::testing::Not(::testing::Contains(48)));
}

TEST_F(SlotsManagerTest, RemovalLowersEveryHigherIndexIncludingWornArmour) {
    PickUp(3);
    // AddNewItem appends to the list without giving the stack a slot, so the helm at index 3
    // appears nowhere until the armour slot is pointed at it below.
    Player().AddNewItem(Item("Helm"), 1.0f);
    // Moves stack 2 from the quick panel to backpack slot 5 by hand: set the index in the new
    // slot, then empty the old one. The three kinds of slot now each hold an index that the
    // removal can affect.
    Slots().GetInventory().SetIndexInSlot(5, 2);
    Slots().QuickSlot(2).RemoveItem();
    Slots().ArmorSlot(SlotsManager::ArmorSlotNumber(ArmorType::Helm)).ShowIndex(3);
    // Taking all 64 uses stack 1 up and removes it from the list. Index 0 lies below it and stays,
    // the backpack's 2 becomes 1 and the helm's 3 becomes 2.
    Player().ChangeItemQuantity(1, -64.0f, Slots().QuickSlot(1));
    EXPECT_THAT(QuickIndexes(), ElementsAre(0, -1, -1, -1, -1, -1, -1, -1));
    EXPECT_EQ(BackPack()[5], 1);
    // Worn armour is a stack of the list: its slot follows the stack down.
    EXPECT_THAT(Slots().GetArmorListIndexesOnSave(), ElementsAre(-1, 2, -1, -1));
}

TEST_F(SlotsManagerTest, RedrawClearsUsedUpStacksButTheHiddenBackpackWaitsUntilShown) {
    PickUp(2);
    // Stack 1 moves to the backpack, so one used-up stack sits in a visible slot and the other in
    // a hidden one.
    Slots().GetInventory().SetIndexInSlot(0, 1);
    Slots().QuickSlot(1).RemoveItem();
    // The quantities are written directly into the list, past ChangeItemQuantity, so no slot hears
    // of it until the refresh event is raised.
    for (ItemStack& stack : Player().GetPlayerItems())
        stack.quantity = 0.0f;
    Player().OnRefreshInventoryContent.Raise();
    EXPECT_EQ(QuickIndexes()[0], -1);
    EXPECT_EQ(BackPack()[0], 1) << "the window is closed: the backpack is only marked";
    EXPECT_TRUE(Slots().IsBackPackRedrawPending());
    Slots().IsInventoryOpen = true;
    // Showing the backpack carries out the redraw that was put off, which clears the slot and the
    // pending mark together.
    Slots().OnBackPackShown();
    EXPECT_EQ(BackPack()[0], -1);
    EXPECT_FALSE(Slots().IsBackPackRedrawPending());
}

TEST_F(SlotsManagerTest, TouchingAnEmptyActiveSlotEmptiesTheHand) {
    PickUp(1);
    Slots().SelectQuickSlot(4);
    EXPECT_EQ(Slots().ActiveQuickSlot(), 4);
    // The selected index is a position in the item list, not a slot number, so -1 means that
    // nothing is held even though slot 4 is active.
    EXPECT_EQ(Player().GetSelectedItemIndex(), -1);
    Slots().SelectQuickSlot(0);
    EXPECT_EQ(Player().GetSelectedItemIndex(), 0);
}

TEST_F(SlotsManagerTest, ClearingEmptiesEverySlotAndTakesWornArmourOff) {
    PickUp(10);
    Player().AddNewItem(Item("Boots"), 1.0f);
    // The ten pick-ups take indexes 0 to 9, so the boots are stack 10.
    Slots().ArmorSlot(SlotsManager::ArmorSlotNumber(ArmorType::Boots)).ShowIndex(10);
    std::vector<std::string> takenOff;
    Subscription off(Slots().OnTakeOffArmor,
                     [&](const ItemDefinition& item) { takenOff.push_back(item.title); });
    Slots().ClearInventory();
    EXPECT_THAT(QuickIndexes(), Each(-1));
    EXPECT_THAT(BackPack(), Each(-1));
    EXPECT_THAT(Slots().GetArmorListIndexesOnSave(), Each(-1));
    EXPECT_THAT(takenOff, ElementsAre("Boots"));
}

TEST_F(SlotsManagerTest, AfterAChestTheListIsLaidOutInOrder) {
    PickUp(12);
    // Index 2 now stands both in quick slot 2 and in backpack slot 30. The new layout has to drop
    // the second copy, not just fill the gaps.
    Slots().GetInventory().SetIndexInSlot(30, 2);
    Slots().CurrentSection = InventorySection::Armor;
    // The empty argument says that no armour was worn, so every stack gets an ordinary slot.
    Slots().RefreshInventoryAfterClosedChest({});
    EXPECT_EQ(Slots().CurrentSection, InventorySection::BackPack);
    EXPECT_THAT(QuickIndexes(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    // Twelve stacks less the eight in the quick panel leave four: backpack slots 0 to 3 hold
    // indexes 8 to 11, and the other 36 stay at -1.
    std::vector<int> expected(40, -1);
    for (int j = 0; j < 4; ++j)
        expected[static_cast<std::size_t>(j)] = j + 8;
    EXPECT_THAT(BackPack(), ElementsAreArray(expected));
}

// The chest window changes the list with plain removals and appends, so the armour slots'
// indexes are stale when it closes; the worn pieces must stay worn wherever they moved.
TEST_F(SlotsManagerTest, ClosingAChestKeepsWornArmourWornWhereverItsStackMoved) {
    const int helm = SlotsManager::ArmorSlotNumber(ArmorType::Helm);
    const int boots = SlotsManager::ArmorSlotNumber(ArmorType::Boots);
    struct Case {
        const char* what;
        bool bootsGoToTheChest;
        std::vector<int> armor; // the armour list afterwards
        std::vector<std::string> takenOff;
    };
    const Case cases[] = {
        {"both stay carried", false, {-1, 0, -1, 2}, {}},
        {"the boots went into the chest", true, {-1, 0, -1, -1}, {"Boots"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is emptied as well as the slots, so that the indexes 1 and 3 used below mean
        // the same stacks in both cases.
        Player().GetPlayerItems().clear();
        Slots().ClearInventory();
        // Stone, Helm (worn), a spare Helm, Boots (worn), Planks.
        PickUp(1);
        Player().AddNewItem(Item("Helm"), 1.0f);
        Player().AddNewItem(Item("Helm"), 1.0f);
        Player().AddNewItem(Item("Boots"), 1.0f);
        PickUp(2);
        Slots().ArmorSlot(helm).ShowIndex(1);
        Slots().ArmorSlot(boots).ShowIndex(3);
        // The worn pieces have to be noted before the list changes. Once the stone at index 0 is
        // gone, the helm slot's old index 1 would point at the spare helm.
        const SlotsManager::WornArmor worn = Slots().WornArmorItems();
        std::vector<std::string> takenOff;
        Subscription off(Slots().OnTakeOffArmor,
                         [&](const ItemDefinition& item) { takenOff.push_back(item.title); });
        // The chest took the stone and gave an apple; maybe it took the boots too.
        Player().RemoveItem(0);
        Player().AddNewItemWithoutAddedQuantity(Item("Apple"), 3.0f);
        if (c.bootsGoToTheChest)
            Player().RemoveItem(2);
        Slots().RefreshInventoryAfterClosedChest(worn);
        EXPECT_THAT(Slots().GetArmorListIndexesOnSave(), ElementsAreArray(c.armor));
        // The spare helm has the same item as the worn one, so matching by item alone could pick
        // the wrong stack. The worn one is expected at index 0 and the spare stays an ordinary
        // stack at 1.
        EXPECT_EQ(Player().GetPlayerItems()[1].item, Item("Helm"));
        EXPECT_THAT(takenOff, ElementsAreArray(c.takenOff));
        // Every stack that is not worn has a slot of its own, in order.
        std::vector<int> shown;
        // The few stacks left fit into the eight quick slots, so it is enough to look there and
        // skip the empty ones.
        for (const int index : QuickIndexes()) {
            if (index >= 0)
                shown.push_back(index);
        }
        const int count = static_cast<int>(Player().GetPlayerItems().size());
        std::vector<int> expected;
        for (int i = 0; i < count; ++i) {
            // A worn stack is shown by its armour slot and must not take an ordinary slot too.
            if (std::find(c.armor.begin(), c.armor.end(), i) == c.armor.end())
                expected.push_back(i);
        }
        EXPECT_THAT(shown, ElementsAreArray(expected));
    }
}

TEST_F(SlotsManagerTest, IndexListsComeBackAsSavedAndAnEmptyQuickListChangesNothing) {
    PickUp(11);
    Player().AddNewItem(Item("Helm"), 1.0f);
    Slots().QuickSlot(3).RemoveItem();
    // Leaves a gap in the quick panel and a lone stack deep in the backpack. A load that laid the
    // list out afresh, instead of restoring the saved indexes, would not reproduce this.
    Slots().GetInventory().SetIndexInSlot(17, 3);
    Slots().ArmorSlot(SlotsManager::ArmorSlotNumber(ArmorType::Helm)).ShowIndex(11);
    const std::vector<int> backpack = BackPack();
    const std::vector<int> armour = Slots().GetArmorListIndexesOnSave();
    const std::vector<int> quick = QuickIndexes();
    ASSERT_EQ(backpack.size(), 40u);

    // Empties the slots but leaves the item list alone, so the saved indexes still have stacks to
    // point at, with the helm at 11.
    Slots().ClearInventory();
    std::vector<std::string> worn;
    Subscription wear(Slots().OnWearArmor,
                      [&](const ItemDefinition& item) { worn.push_back(item.title); });
    Slots().SetInventoryIndexesOnLoad(backpack);
    Slots().SetArmorIndexesOnLoad(armour);
    Slots().SetQuickPanelIndexesOnLoad(quick);
    // The three lists are all set before the refresh, which then matches the indexes to the
    // stacks. By the end the helm has been reported as worn exactly once.
    Slots().RefreshAfterLoad();
    EXPECT_EQ(BackPack(), backpack);
    EXPECT_EQ(Slots().GetArmorListIndexesOnSave(), armour);
    EXPECT_EQ(QuickIndexes(), quick);
    EXPECT_THAT(worn, ElementsAre("Helm"));

    // An empty quick list leaves the panel as it is, unlike a short backpack list, which empties
    // the slots it does not cover.
    Slots().SetQuickPanelIndexesOnLoad({});
    EXPECT_EQ(QuickIndexes(), quick);
    // A damaged list: short, and pointing past the items, is taken as it is.
    Slots().SetInventoryIndexesOnLoad({99});
    Slots().RefreshAfterLoad();
    EXPECT_EQ(BackPack()[0], 99);
    // This slot held stack 9 before. The one-entry list ends before it, so it becomes empty and
    // does not keep its old index.
    EXPECT_EQ(BackPack()[1], -1);
}

} // namespace
} // namespace hm
