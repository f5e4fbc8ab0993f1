// The inventory window in the real world scene, by finger: opened by the HUD button, taps and
// drags that move stacks between the quick row, the backpack and the armour column, the count
// slider, the throw zone, and a craft through the craft panel.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "crafting/craft.h"
#include "inventory_window_fixture.h"
#include "items/inventory_ui.h"
#include "items/slots_manager.h"
#include "platform/ui/slider.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/item_drop.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Drives the window by simulated touches and judges the result from two sides: what the window
// shows in a slot, read by Shown, and what the player really holds, read by Stacks. Items are
// given before the window opens and fill the quick row from slot 0, which the later taps rely on.
// A move by tapping takes two taps, one that picks a slot and one that names the target. The tests
// step the game past each animation or craft time before they check its end state.
class InventoryWindowTest : public test::InventoryWindowFixture {
protected:
    // At puts the frame's path and a slash before whatever it is given, so the frame itself needs
    // its own lookup.
    GameObject& Frame() { return *game.ActiveScene().FindByPath("UI/InventoryUI/Panel/Frame"); }
    // An empty slot has no item definition and reads as an empty string, so tests compare with ""
    // instead of handling null.
    std::string Shown(SlotId slot) {
        const ItemDefinition* item = window->ShownItem(slot);
        return item != nullptr ? item->title : std::string();
    }
};

TEST_F(InventoryWindowTest, TheHudButtonOpensItAndWhileOpenTheWorldIgnoresTouches) {
    OpenByButton();
    EXPECT_TRUE(window->IsInventoryOpen());
    EXPECT_TRUE(UIObserver::IsUIOpen);
    EXPECT_TRUE(slots->IsInventoryOpen);
    EXPECT_TRUE(At("TabBackPack").ActiveSelf());
    EXPECT_FALSE(At("TabVoxel").ActiveSelf()) << "voxel recipes are for creative worlds";
    EXPECT_EQ(Frame().GetTransform().LocalScale().x, 1.0f) << "the opening animation ended";
    // On the open world a short tap like this would press Secondary, so its absence shows that the
    // open window holds touches back.
    Tap(2, OPEN_WORLD);
    EXPECT_NE(Press(InputButton::Secondary), ButtonPress::Down);

    TapAt("Close");
    EXPECT_TRUE(Frame().ActiveInHierarchy()) << "it shrinks away before it hides";
    game.StepSeconds(0.25);
    EXPECT_FALSE(window->IsInventoryOpen());
    EXPECT_FALSE(UIObserver::IsUIOpen);
    EXPECT_FALSE(slots->IsInventoryOpen);
    EXPECT_FALSE(game.ActiveScene().FindByPath("UI/InventoryUI/Panel")->ActiveSelf());
    // The E key opens it too.
    game.Press(InputButton::Inventory);
    // The key gets a step while down and another after its release, so the game sees both as
    // separate frames.
    game.Step();
    game.Release(InputButton::Inventory);
    game.Step();
    EXPECT_TRUE(window->IsInventoryOpen());
}

TEST_F(InventoryWindowTest, TapsAndDragsMoveStacksAndArmourGoesOnlyWhereItFits) {
    // The order of these two gifts matters: the stone lands in Quick0 and the helmet in Quick1,
    // where the taps below look for them.
    Give("Stone", 10.0f);
    Give("HelmetLeather", 1.0f);
    OpenByButton();
    TapAt("QuickRow/Quick0");
    ASSERT_EQ(window->Operations()->CacheSlot, (SlotId{SlotGroup::QuickPanel, 0}));
    TapAt("Grid/Content/Cell3");
    EXPECT_EQ(Shown({SlotGroup::BackPack, 3}), "Stone");
    EXPECT_EQ(Shown({SlotGroup::QuickPanel, 0}), "");
    EXPECT_FALSE(window->Operations()->CacheSlot) << "a move ends the pick";

    // A stone does not fit the helmet's place; the helmet does.
    const int helm = SlotsManager::ArmorSlotNumber(ArmorType::Helm);
    // The widget's name carries the armour slot's number, so the path follows ArmorSlotNumber and
    // not a fixed index.
    const std::string helmPath = "CharacterPanel/Armor" + std::to_string(helm);
    TapAt("Grid/Content/Cell3");
    TapAt(helmPath);
    EXPECT_EQ(Shown({SlotGroup::Armor, helm}), "");
    EXPECT_EQ(Shown({SlotGroup::BackPack, 3}), "Stone");
    TapAt("QuickRow/Quick1");
    TapAt(helmPath);
    EXPECT_EQ(Shown({SlotGroup::Armor, helm}), "HelmetLeather");

    // A drag carries the stone from the grid into quick slot 5.
    const Vec2 from = CentreOf("Grid/Content/Cell3");
    // Both ends of the drag are measured before the finger goes down.
    const Vec2 to = CentreOf("QuickRow/Quick5");
    game.Touch(TouchPhase::Began, 3, from);
    game.Step();
    for (int i = 1; i <= 6; ++i) {
        // Moves a sixth of the way each time, so step 6 lands exactly on the target slot's centre.
        const Vec2 finger = from + (to - from) * (static_cast<float>(i) / 6.0f);
        game.Touch(TouchPhase::Moved, 3, finger);
        game.Step();
        if (i == 1) {
            EXPECT_TRUE(At("DragIcon").ActiveSelf());
        }
        // The carried picture sits centred under the finger, not hanging from its corner.
        EXPECT_NEAR(CentreOf("DragIcon").x, finger.x, 1.0f) << "step " << i;
        EXPECT_NEAR(CentreOf("DragIcon").y, finger.y, 1.0f) << "step " << i;
    }
    game.Touch(TouchPhase::Ended, 3, to);
    game.Step();
    EXPECT_EQ(Shown({SlotGroup::QuickPanel, 5}), "Stone");
    EXPECT_EQ(Shown({SlotGroup::BackPack, 3}), "");
    EXPECT_FALSE(At("DragIcon").ActiveSelf());
}

TEST_F(InventoryWindowTest, TheSliderSplitsAPortionAndTheThrowZoneDropsIt) {
    Give("Stone", 10.0f);
    OpenByButton();
    EXPECT_FALSE(At("Portion").ActiveSelf());
    TapAt("QuickRow/Quick0");
    game.Step();
    Slider* portion = At("Portion").GetComponent<Slider>();
    ASSERT_TRUE(At("Portion").ActiveSelf());
    EXPECT_EQ(portion->MaxValue(), 10.0f);
    EXPECT_EQ(portion->Value(), 10.0f) << "a pick starts as the whole stack";
    // Of the 10 stones 4 are picked, so the tap on Cell0 leaves 6 in the quick slot and starts a
    // new stack of 4 in the backpack.
    portion->SetValue(4.0f);
    TapAt("Grid/Content/Cell0");
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 6.0f), Pair("Stone", 4.0f)));

    // The slider is left alone after this pick, so the whole stack of 4 is thrown and the 6 in the
    // quick row stay.
    TapAt("Grid/Content/Cell0");
    TapAt("Throw");
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 6.0f)));
    EXPECT_EQ(Shown({SlotGroup::BackPack, 0}), "");
    std::vector<ItemDrop*> drops;
    game.ActiveScene().FindAllComponents(drops);
    ASSERT_EQ(drops.size(), 1u) << "survival throws the stack into the world";
    EXPECT_EQ(drops[0]->Stack.quantity, 4.0f);
}

TEST_F(InventoryWindowTest, APlanksRecipeIsCraftedFromALogThroughTheCraftPanel) {
    Give("OakLog", 2.0f);
    OpenByButton();
    TapAt("TabTreatedResources");
    EXPECT_EQ(window->CurrentSection(), InventorySection::TreatedResources);
    EXPECT_FALSE(At("CharacterPanel").ActiveSelf());
    const Craft* craft = game.ActiveScene().FindFirstActiveComponent<Craft>(true);
    const std::vector<const Recipe*>& recipes =
        craft->GetRecipes(InventorySection::TreatedResources);
    // Stays at -1 when no recipe makes planks, which the assertion below turns into a clear
    // failure before the number is used as an index.
    int planks = -1;
    for (std::size_t k = 0; k < recipes.size(); ++k) {
        if (recipes[k]->ItemToAdd->title == "OakPlanks")
            planks = static_cast<int>(k);
    }
    ASSERT_GE(planks, 0);
    // A recipe's place in the list is also its slot number and its grid cell, so one index serves
    // the list, the shown item and the tap.
    EXPECT_EQ(Shown({SlotGroup::Recipe, planks}), "OakPlanks");
    TapAt("Grid/Content/Cell" + std::to_string(planks));
    ASSERT_TRUE(At("CraftPanel").ActiveSelf());
    TapAt("CraftPanel/CraftButton");
    EXPECT_TRUE(craft->IsCraftInProcess);
    // The extra tenth of a second carries the clock past the craft's end, so the product has been
    // handed over when the stacks are read.
    game.StepSeconds(craft->GetCurrentCraftTime() + 0.1);
    // One craft uses 1 of the 2 logs and yields 4 planks.
    EXPECT_THAT(Stacks(), ElementsAre(Pair("OakLog", 1.0f), Pair("OakPlanks", 4.0f)));
    TapAt("TabBackPack");
    EXPECT_TRUE(At("CharacterPanel").ActiveSelf());
}

} // namespace
} // namespace hm
