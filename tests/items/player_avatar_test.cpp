// The avatar's item list: stacking and overflow, the capacity of 48, merging, splitting,
// consuming and the item in hand, with the events the slots listen to.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "items/slot_model.h"
#include "items_scene.h"

namespace hm {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Loads the scene for each test and records the player's events as short texts in the order they
// are raised. Tests can then compare a whole sequence, arguments included, with one ElementsAre.
// Tests that set up stacks first clear the list, so that they see just what the call under test
// raised.
class PlayerAvatarTest : public test::ItemsScene {
protected:
    void SetUp() override {
        Load();
        PlayerAvatar& player = Player();
        // Subscribing comes after Load, so the listeners that loading installs are already in
        // place and run ahead of these.
        subscriptions.emplace_back(player.OnAddNewItem, [this] { events.push_back("new"); });
        subscriptions.emplace_back(player.OnRefreshInventoryContent,
                                   [this] { events.push_back("refresh"); });
        subscriptions.emplace_back(player.OnRemoveAllItems, [this] { events.push_back("all"); });
        subscriptions.emplace_back(player.OnNeedChangeSlotsIndexes, [this](int index) {
            events.push_back("shift " + std::to_string(index));
        });
        subscriptions.emplace_back(player.OnItemSelectedChanged, [this](int now, int before) {
            events.push_back("select " + std::to_string(now) + " " + std::to_string(before));
        });
    }

    // Appends stacks without events, so a test starts from the list it states.
    void Give(const char* name, float quantity) { Player().AddNewItem(Item(name), quantity); }

    std::vector<std::string> events;
    // Declared after events, so it is destroyed first: the callbacks write to events and must not
    // outlive it.
    std::vector<Subscription> subscriptions;
};

TEST_F(PlayerAvatarTest, AddingPastTheMaximumFillsTheStackAndStartsAnOverflowStack) {
    Give("Stone", 60.0f);
    events.clear();
    // 60 + 10 = 70 against a maximum of 64: the first stack takes 4 and the other 6 start a stack
    // of their own. The result is false although everything was taken in; true is returned below
    // when a plain new stack is started, while merging, overflow and refusal all give false.
    // Callers cannot read false as a failure.
    EXPECT_FALSE(Player().AddInventoryItem(Item("Stone"), 10.0f, true));
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 64.0f), Pair("Stone", 6.0f)));
    // The overflow stack took the first free quick slot and, none being active, the hand; the
    // slots heard of it before this test's own listener.
    EXPECT_THAT(events, ElementsAre("select 1 -1", "new", "refresh"));
    EXPECT_EQ(QuickIndexes()[0], 1);
}

TEST_F(PlayerAvatarTest, NewStacksStartOnlyBelowTheCapacityOf48) {
    Give("Stone", 64.0f);
    // The 64 in the list leave no room, so the single unit becomes stack 1 by the ordinary route
    // and the result is true.
    EXPECT_TRUE(Player().AddInventoryItem(Item("Stone"), 1.0f, true))
        << "a full stack of the same item does not take more";
    EXPECT_FALSE(Player().AddInventoryItem(nullptr, 1.0f, true));
    // The list holds two Stone stacks here, so the loop appends 46 stacks of Planks and index 47
    // is one of them. It ends because AddNewItem appends a stack each time instead of merging.
    while (Player().GetPlayerItems().size() < PlayerAvatar::MAX_INVENTORY_CAPACITY)
        Give("Planks", 64.0f);
    events.clear();
    // No Apple stack exists to merge into, so a 49th stack would be needed. It is refused with a
    // message to the user, without any event and with the list untouched.
    EXPECT_FALSE(Player().AddInventoryItem(Item("Apple"), 1.0f, true));
    EXPECT_EQ(Player().GetPlayerItems().size(), 48u);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(HasMessage("PushInvFull"));
    // Merging into a stack with room still works when the list is full.
    Player().GetPlayerItems()[47].quantity = 10.0f;
    // 10 + 5 stays below 64, so the units go into stack 47 and no new stack is needed.
    EXPECT_FALSE(Player().AddInventoryItem(Item("Planks"), 5.0f, true));
    EXPECT_EQ(Player().GetPlayerItems()[47].quantity, 15.0f);
}

TEST_F(PlayerAvatarTest, UnionMovesWhatFitsAndRemovesAnEmptiedSource) {
    Give("Stone", 62.0f);
    Give("Stone", 5.0f);
    SlotModel source;
    source.ShowIndex(1);
    // The arguments are the quantity, the target's index, the source's index and the slot showing
    // the source. Stack 0 has room for 64 - 62 = 2, so 3 of the 5 units stay behind and the source
    // keeps both its stack and its slot.
    Player().UnionItem(5.0f, 0, 1, source);
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 64.0f), Pair("Stone", 3.0f)));
    EXPECT_EQ(source.IndexInInventory, 1);

    Give("Planks", 4.0f);
    Give("Planks", 2.0f);
    SlotModel emptied;
    emptied.ShowIndex(3);
    events.clear();
    // 4 + 2 = 6 fits, so stack 3 is used up and erased. The slot passed in is a local one that no
    // manager knows of, so UnionItem itself has to clear it.
    Player().UnionItem(2.0f, 2, 3, emptied);
    EXPECT_THAT(Stacks(),
                ElementsAre(Pair("Stone", 64.0f), Pair("Stone", 3.0f), Pair("Planks", 6.0f)));
    EXPECT_EQ(emptied.IndexInInventory, -1);
    EXPECT_FALSE(emptied.NotNull);
    // The shift is raised before the refresh, so slots have lowered their indexes by the time a
    // redraw reads the list through them.
    EXPECT_THAT(events, ElementsAre("shift 3", "refresh"));
}

TEST_F(PlayerAvatarTest, SplitAppendsAPortionAndReturnsWhereItLies) {
    Give("Stone", 10.0f);
    Give("Planks", 3.0f);
    SlotModel slot;
    slot.ShowIndex(0);
    // 10 - 4 leaves 6 in stack 0, and the portion is appended behind Planks, at index 2. The
    // result is the new stack's index, which the caller needs in order to show it in a slot.
    EXPECT_EQ(Player().SplitItem(Player().GetPlayerItems()[0], 4.0f, 0, slot), 2);
    EXPECT_THAT(Stacks(),
                ElementsAre(Pair("Stone", 6.0f), Pair("Planks", 3.0f), Pair("Stone", 4.0f)));
    // Units taken elsewhere (-2): nothing is subtracted.
    EXPECT_EQ(Player().SplitItem(ItemStack{Item("Apple"), 1.0f}, 2.0f, -2, slot), 3);
    // The Apple stack passed in was a temporary outside the list, so the 2 units were simply
    // appended as stack 3, and no stack of the list paid for them.
    EXPECT_EQ(Player().GetPlayerItems()[0].quantity, 6.0f);
    // Splitting off a whole stack removes the source; the new stack moved down with it.
    EXPECT_EQ(Player().SplitItem(Player().GetPlayerItems()[1], 3.0f, 1, slot), 3);
    // Planks are appended at index 4 and the emptied stack 1 is erased, which moves them to 3.
    // That is why 3 is returned and not 4; an index taken before the erase would point past the
    // end.
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 6.0f), Pair("Stone", 4.0f), Pair("Apple", 2.0f),
                                      Pair("Planks", 3.0f)));
    EXPECT_EQ(slot.IndexInInventory, -1);
}

TEST_F(PlayerAvatarTest, ChangingAQuantityToNothingKeepsTheStackUnlessASlotIsGiven) {
    Give("Stone", 2.0f);
    // Without a slot the stack stays in the list at 0, so no other stack's index moves.
    Player().ChangeItemQuantity(0, -2.0f);
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 0.0f)));
    SlotModel slot;
    slot.ShowIndex(0);
    // The quantity goes from 0 to -1. With a slot given, anything at or below zero removes the
    // stack and clears that slot.
    Player().ChangeItemQuantity(0, -1.0f, slot);
    EXPECT_TRUE(Player().GetPlayerItems().empty());
    EXPECT_EQ(slot.IndexInInventory, -1);
    // Index 5 lies outside the list, which is empty by now. The call has to return without
    // touching it; there is nothing to expect beyond getting through.
    Player().ChangeItemQuantity(5, 1.0f);
}

TEST_F(PlayerAvatarTest, SelectionReadsTheItemsPropertiesAndBareHandsRaiseNoEvent) {
    PlayerAvatar& player = Player();
    Give("Stone", 1.0f);
    Give("Sword", 1.0f);
    // Taking an item in hand copies its properties into the player's fields, so code that hits or
    // animates reads the fields and not the item. The values expected below are those of the
    // scene's Sword.
    EXPECT_TRUE(player.SetSelectedItemCustom(1));
    EXPECT_EQ(player.hitDamage, 7);
    EXPECT_FLOAT_EQ(player.hitDelay, 0.4f);
    EXPECT_FLOAT_EQ(player.hitRange, 4.5f);
    EXPECT_EQ(player.hitDamageRadius, 1);
    EXPECT_FLOAT_EQ(player.itemAnimateType, 2.0f);
    EXPECT_EQ(player.GetNewDamageIndex(), 3);
    EXPECT_EQ(player.ItemPos, Vec3(0.0f, 1.5f, -2.0f));
    EXPECT_EQ(player.ItemRot, Vec3(0.1f));
    EXPECT_FALSE(player.IsRightHand);
    EXPECT_THAT(player.WeaponSounds, ElementsAre("swing3"));
    EXPECT_TRUE(player.IsGroupAreSame(ToolGroup::Knife));

    EXPECT_TRUE(player.SetSelectedItemCustom(0));
    // Stone follows Sword here on purpose: fields its properties do not set must go back to the
    // bare-hand values, or the Sword's damage and sounds would stay in the hand.
    EXPECT_EQ(player.hitDamage, player.bareHandsHitDamage) << "no property: the bare-hand value";
    EXPECT_EQ(player.WeaponSounds, player.BareHandsSounds);
    EXPECT_TRUE(player.IsRightHand);

    events.clear();
    // The result is true even though stack 0 stays in hand, so true does not prove that the index
    // asked for is now held.
    EXPECT_TRUE(player.SetSelectedItemCustom(9)) << "beyond the list: nothing changes";
    EXPECT_EQ(player.GetSelectedItemIndex(), 0);
    EXPECT_TRUE(player.SetSelectedItemCustom(-1));
    EXPECT_EQ(player.GetSelectedItemIndex(), -1);
    // With nothing in hand no group matches, not even None.
    EXPECT_FALSE(player.IsGroupAreSame(ToolGroup::None));
    // This covers both calls since the clear: the index beyond the list, and the change from 0 to
    // -1, which does alter the selection but stays silent.
    EXPECT_TRUE(events.empty());

    // The hand is already empty at this point, so the refused selection has to leave it at -1.
    player.GetPlayerItems()[0].item = nullptr;
    EXPECT_FALSE(player.SetSelectedItemCustom(0)) << "a stack without an item cannot be held";
    EXPECT_EQ(player.GetSelectedItemIndex(), -1);
}

TEST_F(PlayerAvatarTest, EatingTheLastUnitRemovesTheStackAndShiftsTheBackpackSlots) {
    for (const char* name : {"Stone", "Planks", "Stick", "Apple", "Sword", "Helm"})
        Give(name, 1.0f);
    SlotsManager& slots = Slots();
    // The slots are filled by hand: quick slots 0 to 3 show stacks 0 to 3, and backpack slots 0
    // and 7 show Sword (4) and Helm (5). Both lie behind Apple in the list and have to move when
    // it goes.
    for (int k = 0; k < 4; ++k)
        slots.QuickSlot(k).ShowIndex(k);
    slots.GetInventory().SetIndexInSlot(0, 4);
    slots.GetInventory().SetIndexInSlot(7, 5);
    // Selecting the quick slot also puts its stack, index 3, in the hand, and ConsumeItemCustom
    // takes from the hand.
    slots.SelectQuickSlot(3);
    events.clear();

    // The result is a copy of the stack after the unit was taken: its quantity is 0, yet the item
    // is still set, so the caller can apply the food's effect although the stack has left the
    // list.
    const ItemStack eaten = Player().ConsumeItemCustom();
    EXPECT_EQ(eaten.item, Item("Apple"));
    EXPECT_EQ(eaten.quantity, 0.0f);
    // The refresh belongs to the lowered quantity and the shift to the erased stack. "all" comes
    // last and is raised although five other stacks remain.
    EXPECT_THAT(events, ElementsAre("refresh", "shift 3", "all"));
    // Indexes above 3 drop by one: 4 becomes 3 and 5 becomes 4. The slot that showed the eaten
    // stack is cleared, or it would now show Sword as well.
    EXPECT_EQ(slots.GetInventory().Slot(0).IndexInInventory, 3);
    EXPECT_EQ(slots.GetInventory().Slot(7).IndexInInventory, 4);
    EXPECT_EQ(slots.QuickSlot(3).IndexInInventory, -1);
    EXPECT_EQ(Player().GetSelectedItemIndex(), -1);
    EXPECT_EQ(Player().GetSelectedItem().item, nullptr);
}

TEST_F(PlayerAvatarTest, ConsumingNeedsAStackInHandAndTakesNothingInCreativeMode) {
    Give("Apple", 3.0f);
    EXPECT_TRUE(Player().ConsumeItemCustom().IsEmpty()) << "nothing in hand";
    Player().SetSelectedItem(0);
    events.clear();
    // 3 - 1 = 2 units remain, so the stack and its index stay and a refresh is the sole event.
    EXPECT_EQ(Player().ConsumeItemCustom().quantity, 2.0f);
    EXPECT_THAT(events, ElementsAre("refresh"));
    Player().Mode = GameMode::CreativeMode;
    // Creative mode gives back an empty stack, the same answer as for nothing in hand, and the
    // quantity stays at 2.
    EXPECT_TRUE(Player().ConsumeItemCustom().IsEmpty());
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Apple", 2.0f)));
}

TEST_F(PlayerAvatarTest, ArrowCountDownSelectsTheFirstStackWhenOneRunsOut) {
    Give("Stick", 1.0f);
    Give("Stone", 2.0f);
    Give("Stick", 4.0f);
    Player().SetSelectedItem(1);
    events.clear();
    // The first Stick stack holds one unit, so it is used up and erased while the one of 4 is left
    // alone. Stone moves from index 1 to 0, and the selection is set to 0, reported as "select 0
    // 1".
    Player().ChangeItemCountInInventory(Item("Stick"));
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 2.0f), Pair("Stick", 4.0f)));
    EXPECT_THAT(events, ElementsAre("select 0 1")) << "no index-shift event";
    Player().RemoveItem(0);
    EXPECT_EQ(Player().GetSelectedItemIndex(), -1) << "removal leaves bare hands";
}

TEST_F(PlayerAvatarTest, PickingUpPlaysTheItemsSoundAndIgnoresNothing) {
    std::vector<std::string> sounds;
    // The callback refers to the local list, so the subscription is declared after it and ends
    // before it.
    Subscription sound(Player().OnPlayPickUpSound,
                       [&](const ItemDefinition& item) { sounds.push_back(item.title); });
    // A quantity of 0 and a null item are both dropped before any sound or stack. Of the three
    // calls the last alone leaves a trace, hence one sound and one stack.
    Player().PickUpItem(Item("Stone"), 0.0f);
    Player().PickUpItem(nullptr, 3.0f);
    Player().PickUpItem(Item("Stone"), 3.0f);
    EXPECT_THAT(sounds, ElementsAre("Stone"));
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 3.0f)));
    EXPECT_EQ(Player().GetItemQuantity(Item("Stone")), 3.0f);
    EXPECT_TRUE(Player().HasItem(Item("Stone")));
}

TEST(ItemPropertyTextTest, VectorsAndFlagsReadLikeTheirRecords) {
    EXPECT_EQ(ParseItemVector("0 1.5 -2"), Vec3(0.0f, 1.5f, -2.0f));
    // A part that is not a number counts as 0 and keeps its place, so 3 still lands in z. A fourth
    // part is ignored, and missing parts, as in the next case, are 0.
    EXPECT_EQ(ParseItemVector("1 x 3 9"), Vec3(1.0f, 0.0f, 3.0f));
    EXPECT_EQ(ParseItemVector("4"), Vec3(4.0f, 0.0f, 0.0f));
    // The fallback passed here and in the next line is the opposite of the expected value, so
    // returning it unread would fail. Upper case is accepted.
    EXPECT_TRUE(ParseItemBool("TRUE", false));
    EXPECT_FALSE(ParseItemBool("false", true));
    EXPECT_TRUE(ParseItemBool("yes", true));
}

} // namespace
} // namespace hm
