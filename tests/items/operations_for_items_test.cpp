// The second tap of a move: merge, split merge, move, swap, the rules of armour slots and of
// recipe sections, closed recipes, the creative give, and the pictures that fly.
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "items_scene.h"

namespace hm {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Exercises moves between slots as a player makes them: a source slot is remembered, then a target
// is tapped. A slot holds no stack itself but an index into the player's item list, with -1 for
// empty, so the tests check both the list and the indexes after a move. Place adds a stack and
// shows it in a slot, Move plays both taps, and the fixture records the icon flights that the
// operations announce. The short helpers here build slot ids for the four slot groups.
SlotId Quick(int k) {
    return {SlotGroup::QuickPanel, k};
}
SlotId Pack(int k) {
    return {SlotGroup::BackPack, k};
}
SlotId Armour(ArmorType type) {
    return {SlotGroup::Armor, SlotsManager::ArmorSlotNumber(type)};
}
SlotId Recipe(int k) {
    return {SlotGroup::Recipe, k};
}

class OperationsForItemsTest : public test::ItemsScene {
protected:
    // The scene must be loaded before anything else, because Slots and Operations look their
    // components up in it.
    void SetUp() override {
        Load();
        Slots().IsInventoryOpen = true;
        subscription = Subscription(Operations().OnMoveIcon, [this](SlotId from, SlotId to) {
            flights.emplace_back(from, to);
        });
    }

    // Puts a stack into the list and shows it in `slot`.
    int Place(SlotId slot, const char* name, float quantity) {
        // Relies on the new stack being appended, even when the same item is already in the list;
        // the last index is then the new stack. With two stacks present, the third gets index 2.
        Player().AddNewItem(Item(name), quantity);
        const int index = static_cast<int>(Player().GetPlayerItems().size()) - 1;
        Slots().Slot(slot)->ShowIndex(index);
        return index;
    }
    // A split of 0 moves the whole stack. It is written on each move, so a portion left from an
    // earlier one cannot leak in. A source without a slot model is allowed and just gets no
    // portion.
    void Move(SlotId from, SlotId to, float split = 0.0f) {
        if (SlotModel* slot = Slots().Slot(from))
            slot->SplitItemCount = split;
        Operations().CacheSlot = from;
        Operations().ReplaceSlots(to);
    }
    // The slot must show a stack: an index of -1 would turn into a huge position outside the list.
    const ItemStack& StackIn(SlotId slot) {
        return Player()
            .GetPlayerItems()[static_cast<std::size_t>(Slots().Slot(slot)->IndexInInventory)];
    }

    // Declared before the subscription, so it is destroyed after it.
    std::vector<std::pair<SlotId, SlotId>> flights;
    Subscription subscription;
};

TEST_F(OperationsForItemsTest, MergingTheSameItemFillsTheTargetUpToItsMaximum) {
    struct Case {
        float split;
        float target;
        float source;
    };
    // Stone stacks hold 64. Moving all 30 onto 50 fills the 14 free places, leaving 64 and 16;
    // moving a portion of 5 gives 55 and 25.
    for (const Case c : {Case{0.0f, 64.0f, 16.0f}, Case{5.0f, 55.0f, 25.0f}}) {
        SCOPED_TRACE(c.split);
        // Emptying the list makes the two stacks of each case start again at indexes 0 and 1.
        Player().GetPlayerItems().clear();
        Place(Pack(0), "Stone", 30.0f);
        Place(Pack(1), "Stone", 50.0f);
        Move(Pack(0), Pack(1), c.split);
        EXPECT_EQ(StackIn(Pack(1)).quantity, c.target);
        EXPECT_EQ(StackIn(Pack(0)).quantity, c.source);
        EXPECT_FALSE(Operations().CacheSlot.has_value());
    }
}

TEST_F(OperationsForItemsTest, MergingAWholeStackRemovesItAndShiftsTheOthers) {
    Place(Pack(0), "Stone", 10.0f);
    Place(Pack(1), "Stone", 20.0f);
    Place(Pack(2), "Planks", 5.0f);
    // All 10 fit, so the stack at index 0 is erased and the later ones move down: the target goes
    // from 1 to 0 and the planks from 2 to 1.
    Move(Pack(0), Pack(1));
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 30.0f), Pair("Planks", 5.0f)));
    EXPECT_EQ(Slots().Slot(Pack(0))->IndexInInventory, -1);
    EXPECT_EQ(Slots().Slot(Pack(1))->IndexInInventory, 0);
    EXPECT_EQ(Slots().Slot(Pack(2))->IndexInInventory, 1);
}

TEST_F(OperationsForItemsTest, MovingToAnEmptySlotMovesTheIndexAndAnActiveTargetTakesTheHand) {
    Place(Pack(3), "Stone", 10.0f);
    // The quick slot is selected while still empty, so the hand can only get the stone from the
    // move itself.
    Slots().SelectQuickSlot(6);
    Move(Pack(3), Quick(6));
    EXPECT_EQ(Slots().Slot(Pack(3))->IndexInInventory, -1);
    EXPECT_FALSE(Slots().Slot(Pack(3))->NotNull);
    EXPECT_EQ(Slots().QuickSlot(6).IndexInInventory, 0);
    EXPECT_EQ(Player().GetSelectedItemIndex(), 0);
    EXPECT_THAT(flights, ElementsAre(Pair(Pack(3), Quick(6))));
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 10.0f))) << "the list itself is untouched";
}

TEST_F(OperationsForItemsTest, MovingAPortionStartsANewStackInTheTarget) {
    Place(Pack(0), "Stone", 10.0f);
    // Four of the ten leave for a new stack at the end of the list, which is why the target shows
    // index 1.
    Move(Pack(0), Pack(9), 4.0f);
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 6.0f), Pair("Stone", 4.0f)));
    EXPECT_EQ(Slots().Slot(Pack(9))->IndexInInventory, 1);
    EXPECT_EQ(Slots().Slot(Pack(0))->SplitItemCount, 0.0f) << "the portion is used up";
}

TEST_F(OperationsForItemsTest, SwappingWithTheActiveSlotPutsTheNewStackIntoTheHand) {
    Place(Quick(0), "Stone", 10.0f);
    Place(Pack(4), "Planks", 3.0f);
    Slots().SelectQuickSlot(0);
    // A swap exchanges the indexes of the two slots, not the stacks in the list. The hand follows
    // its slot, so the selected index goes from 0 to 1, and each icon flies its own way.
    Move(Quick(0), Pack(4));
    EXPECT_EQ(Slots().QuickSlot(0).IndexInInventory, 1);
    EXPECT_EQ(Slots().Slot(Pack(4))->IndexInInventory, 0);
    EXPECT_EQ(Player().GetSelectedItemIndex(), 1);
    EXPECT_THAT(flights, ElementsAre(Pair(Quick(0), Pack(4)), Pair(Pack(4), Quick(0))));
}

TEST_F(OperationsForItemsTest, ARecipeSectionAllowsOnlyMovesThatTouchTheQuickPanel) {
    Place(Quick(1), "Stone", 10.0f);
    Place(Quick(2), "Planks", 3.0f);
    Place(Pack(0), "Apple", 2.0f);
    const std::vector<int> backpack = Slots().GetInventoryListIndexesOnSave();
    Slots().CurrentSection = InventorySection::Build;
    Move(Quick(1), Quick(2));
    // Quick slots 1 and 2 showed indexes 0 and 1 and now show 1 and 0.
    EXPECT_THAT(QuickIndexes(), ElementsAre(-1, 1, 0, -1, -1, -1, -1, -1));
    EXPECT_EQ(Slots().GetInventoryListIndexesOnSave(), backpack);
    // Neither end is on the quick panel, so the move is refused. The remembered slot is cleared
    // all the same, so the next tap starts afresh.
    Move(Pack(0), Pack(5));
    EXPECT_EQ(Slots().Slot(Pack(0))->IndexInInventory, 2) << "nothing moves";
    EXPECT_FALSE(Operations().CacheSlot.has_value());
}

TEST_F(OperationsForItemsTest, ArmourSlotsTakeOnlyTheirArmourAndWearIt) {
    std::vector<std::string> worn;
    std::vector<std::string> off;
    Subscription wear(Slots().OnWearArmor,
                      [&](const ItemDefinition& i) { worn.push_back(i.title); });
    Subscription remove(Slots().OnTakeOffArmor,
                        [&](const ItemDefinition& i) { off.push_back(i.title); });
    Place(Pack(0), "Helm", 1.0f);
    Place(Pack(1), "Sword", 1.0f);
    // Two refusals: a helmet in the boots slot, and a sword, which is no armour, in the helmet
    // slot.
    Move(Pack(0), Armour(ArmorType::Boots));
    Move(Pack(1), Armour(ArmorType::Helm));
    EXPECT_THAT(Slots().GetArmorListIndexesOnSave(), ElementsAre(-1, -1, -1, -1));
    Move(Pack(0), Armour(ArmorType::Helm));
    EXPECT_THAT(Slots().GetArmorListIndexesOnSave(), ElementsAre(-1, 0, -1, -1));
    EXPECT_THAT(worn, ElementsAre("Helm"));
    // Taking it back out to an empty backpack slot takes the model off.
    Move(Armour(ArmorType::Helm), Pack(7));
    EXPECT_EQ(Slots().Slot(Pack(7))->IndexInInventory, 0);
    EXPECT_THAT(off, ElementsAre("Helm"));
    EXPECT_EQ(Operations().CacheArmorSlot, Armour(ArmorType::Helm));
    // Swapping worn armour with a sword is refused: the sword cannot be worn.
    Move(Pack(7), Armour(ArmorType::Helm));
    Move(Armour(ArmorType::Helm), Pack(1));
    EXPECT_EQ(Slots().Slot(Pack(1))->IndexInInventory, 1);
}

TEST_F(OperationsForItemsTest, ClosedRecipesMoveNothingAndOpenOnesGiveAFullStackInCreative) {
    SetMode(GameMode::CreativeMode);
    Slots().CurrentSection = InventorySection::Build;
    // Recipe slot k refers to entry k of this grid; the flag tells whether the recipe is open.
    Operations().RecipeGrid = {{Item("Product"), false}, {Item("Product"), true}};
    Move(Recipe(0), Quick(3));
    EXPECT_TRUE(Player().GetPlayerItems().empty());
    Move(Recipe(1), Quick(3));
    // The amount is the item's MaxQuantity, 64 here. The quick slot that receives it also becomes
    // the active one.
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Product", 64.0f)));
    EXPECT_EQ(Slots().QuickSlot(3).IndexInInventory, 0);
    EXPECT_EQ(Slots().ActiveQuickSlot(), 3);
    EXPECT_EQ(Player().GetSelectedItemIndex(), 0);
    // Into an occupied quick slot the product replaces what it showed, without events.
    Place(Quick(4), "Stone", 3.0f);
    Operations().RecipeGrid[0].Product = Item("Apple");
    Operations().RecipeGrid[0].IsOpen = true;
    Move(Recipe(0), Quick(4));
    // The stone is gone from the list, not moved to another slot: the apples took over its place
    // at index 1.
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Product", 64.0f), Pair("Apple", 64.0f)));
    EXPECT_EQ(Slots().ActiveQuickSlot(), 4);
}

TEST_F(OperationsForItemsTest, QuickSlotsAreBoundAgainByItemAfterAReorder) {
    Place(Quick(0), "Stone", 1.0f);
    Place(Quick(1), "Stick", 5.0f);
    Place(Quick(2), "Planks", 2.0f);
    // Called while slots and list still agree, before the stone is used up.
    Slots().UpdateQuickPanel();
    // Used up without an index-shift event, as an arrow is.
    Player().ChangeItemCountInInventory(Item("Stone"));
    Operations().RefreshQuickPanel();
    // With the only stone gone, sticks and planks move down to indexes 0 and 1. Slot 0 is emptied
    // and the other two follow their items; left alone, slot 2 would point past the end of the
    // list.
    EXPECT_THAT(QuickIndexes(), ElementsAre(-1, 0, 1, -1, -1, -1, -1, -1));
}

} // namespace
} // namespace hm
