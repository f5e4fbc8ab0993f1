// The quick panel from keys in the real world scene: the wheel steps round the eight slots and
// wraps, a number takes that slot's stack (or nothing) into the hand, and an open window stops
// both.
#include <gtest/gtest.h>

#include "items/quick_slot_keys.h"
#include "items/slots_manager.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "ui/ui_observer.h"
#include "worlds/world_harness.h"

namespace hm {
namespace {

// Drives the quick panel of the real player in a loaded world, once through button presses and
// once through direct calls to Choose. SetUp empties the inventory and puts two known items into
// the first two slots, so each test can tell from the item title in the hand which slot was taken.
// Two separate flags block changes: the player's own inventory window and the global UIObserver
// flag.
class QuickSlotKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnterWorld(game, {});
        GameObject* player = test::World(game).PlayerObject.Get();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the three pointers without checking them.
        ASSERT_NE(player, nullptr);
        keys = player->GetComponent<QuickSlotKeys>();
        slots = player->GetComponent<SlotsManager>();
        avatar = player->GetComponent<PlayerAvatar>();
        ASSERT_TRUE(keys && slots && avatar);
        slots->ClearInventory();
        // Into quick slots 0 and 1, in that order.
        ASSERT_TRUE(
            avatar->AddInventoryItem(avatar->Catalogue()->FindItem("PickaxeIron"), 1, true));
        ASSERT_TRUE(avatar->AddInventoryItem(avatar->Catalogue()->FindItem("HelmetGold"), 1, true));
        game.Step();
    }

    // The release gets a step of its own, so that two taps in a row reach the game as two presses
    // and not as one long hold.
    void Tap(InputButton button) {
        game.Press(button);
        game.Step();
        game.Release(button);
        game.Step();
    }

    // An empty hand gives an empty title, which lets a test compare an empty slot and a filled one
    // in the same way.
    std::string InHand() const {
        const ItemStack held = avatar->GetSelectedItem();
        return held.item != nullptr ? held.item->title : "";
    }

    test::GameHarness game;
    QuickSlotKeys* keys = nullptr;
    SlotsManager* slots = nullptr;
    PlayerAvatar* avatar = nullptr;
};

TEST_F(QuickSlotKeysTest, TheWheelStepsRoundTheSlotsAndANumberTakesThatSlot) {
    ASSERT_TRUE(keys->Choose(0));
    EXPECT_EQ(InHand(), "PickaxeIron");
    Tap(InputButton::NextItem);
    EXPECT_EQ(slots->ActiveQuickSlot(), 1);
    EXPECT_EQ(InHand(), "HelmetGold");
    Tap(InputButton::NextItem);
    EXPECT_EQ(slots->ActiveQuickSlot(), 2);
    EXPECT_EQ(InHand(), "") << "an empty slot empties the hand";
    ASSERT_TRUE(keys->Choose(0));
    Tap(InputButton::PreviousItem);
    EXPECT_EQ(slots->ActiveQuickSlot(), SlotsManager::QUICK_PANEL_SLOT_COUNT - 1)
        << "stepping back from the first slot wraps to the last";
    // Valid slots run from 0 to the count minus one. A number just outside either end is refused,
    // and the slot chosen before stays active.
    EXPECT_FALSE(keys->Choose(SlotsManager::QUICK_PANEL_SLOT_COUNT));
    EXPECT_FALSE(keys->Choose(-1));
    EXPECT_EQ(slots->ActiveQuickSlot(), SlotsManager::QUICK_PANEL_SLOT_COUNT - 1);
}

TEST_F(QuickSlotKeysTest, AnOpenWindowKeepsTheHandAsItIs) {
    ASSERT_TRUE(keys->Choose(1));
    slots->IsInventoryOpen = true;
    // Slot 0 holds an item, so the refusal can come only from the open window and not from an
    // empty slot.
    EXPECT_FALSE(keys->Choose(0));
    Tap(InputButton::NextItem);
    EXPECT_EQ(slots->ActiveQuickSlot(), 1);
    slots->IsInventoryOpen = false;
    UIObserver::IsUIOpen = true;
    Tap(InputButton::PreviousItem);
    EXPECT_FALSE(keys->Choose(0));
    // The flag is static and would outlive this test, so it is put back before the last checks.
    UIObserver::IsUIOpen = false;
    EXPECT_EQ(slots->ActiveQuickSlot(), 1);
    EXPECT_EQ(InHand(), "HelmetGold");
}

} // namespace
} // namespace hm
