// The cooking window in the real world scene: a bonfire placed by the player opens on the
// double tap, the quick panel's log goes to the fuel slot and the raw meat to a cooking slot,
// the ignite button lights it, and the cooked meat comes back to the quick panel. A placed
// workbench helps the craft while the player stands by it.
#include <string>

#include <gtest/gtest.h>

#include "crafting/craft.h"
#include "crafting/fire_cooking.h"
#include "crafting/fire_ui.h"
#include "crafting/work_bench.h"
#include "items/slots_manager.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/voxel_world.h"
#include "touch_hud_fixture.h"

namespace hm {
namespace {

class CookingWindowTest : public test::TouchHudTest {
protected:
    template <class T>
    T* Find() {
        return game.ActiveScene().FindFirstActiveComponent<T>(true);
    }
    PlayerAvatar& Player() { return *Find<SlotsManager>()->Player(); }
    void Give(const char* title, float quantity) {
        const VoxelWorld* world = VoxelWorld::Of(&game.ActiveScene());
        Player().PickUpItem(world->Catalogue().FindItem(title), quantity);
        game.Step();
    }
    void Click(InputButton button) {
        game.Press(button);
        game.Step();
        game.Release(button);
        game.StepSeconds(0.1);
    }
    void Press(const char* cell) {
        ASSERT_TRUE(game.PressWidget(std::string("UI/FireUI/Panel/Frame/") + cell)) << cell;
    }
};

TEST_F(CookingWindowTest, AMeatCookedOnAPlacedBonfireComesBackToTheQuickPanel) {
    Give("Bonfire", 1.0f);
    game.Look(0.0f, -11.25f);
    game.Step();
    Click(InputButton::Secondary);
    FireCooking* fire = Find<FireCooking>();
    ASSERT_NE(fire, nullptr) << "the placed bonfire carries its FireCooking";
    EXPECT_EQ(fire->Type, CookingType::Fire);
    game.StepSeconds(0.3);
    Give("OakLog", 2.0f);
    Give("RawMeat", 1.0f);
    Click(InputButton::Action);
    FireUI* window = Find<FireUI>();
    ASSERT_TRUE(window->IsOpen());
    EXPECT_TRUE(UIObserver::IsUIOpen);
    EXPECT_FALSE(game.ActiveScene().FindByPath("UI/FireUI/Panel/Frame/OvenOnly")->ActiveSelf())
        << "a bonfire has four cooking slots";

    // The meat is no fuel: refused by the fuel slot, taken by a cooking slot.
    Press("Quick1");
    Press("Fuel");
    EXPECT_EQ(fire->FuelSlotItem.item, nullptr);
    Press("Quick1");
    Press("Cook0");
    Press("Quick0");
    Press("Fuel");
    ASSERT_NE(fire->FuelSlotItem.item, nullptr);
    EXPECT_EQ(fire->FuelSlotItem.item->title, "OakLog");
    ASSERT_NE(fire->FireSlotItems[0].item, nullptr);
    EXPECT_EQ(fire->FireSlotItems[0].item->title, "RawMeat");
    Press("Ignite");
    EXPECT_TRUE(fire->StartIgnite);
    game.StepSeconds(fire->FireSlotItems[0].item->CookingTime + 0.5);
    ASSERT_NE(fire->FireSlotItems[0].item, nullptr);
    EXPECT_EQ(fire->FireSlotItems[0].item->title, "CookedMeat");

    Press("Cook0");
    Press("Quick5");
    EXPECT_EQ(fire->FireSlotItems[0].item, nullptr);
    bool hasCooked = false;
    for (const ItemStack& stack : Player().GetPlayerItems())
        hasCooked = hasCooked || (stack.item != nullptr && stack.item->title == "CookedMeat");
    EXPECT_TRUE(hasCooked);
    Press("Close");
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(UIObserver::IsUIOpen);
}

TEST_F(CookingWindowTest, APlacedWorkbenchHelpsTheCraftWhileThePlayerStandsByIt) {
    Give("Workbench", 1.0f);
    game.Look(0.0f, -11.25f);
    game.Step();
    Click(InputButton::Secondary);
    WorkBench* bench = Find<WorkBench>();
    ASSERT_NE(bench, nullptr) << "the placed workbench carries its component";
    Craft* craft = Find<Craft>();
    EXPECT_TRUE(bench->IsPlayerInZone());
    EXPECT_TRUE(craft->IsBrenchActive);
    GameObject* message = game.ActiveScene().FindByPath("UI/UniversalPopUp/Panel");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->ActiveSelf()) << "the bench's message stands while it helps";

    // Walking away ends it.
    game.SetAxes(0.0f, -1.0f);
    game.StepSeconds(2.0);
    game.SetAxes(0.0f, 0.0f);
    game.Step();
    EXPECT_FALSE(bench->IsPlayerInZone());
    EXPECT_FALSE(craft->IsBrenchActive);
    EXPECT_FALSE(message->ActiveSelf());
}

} // namespace
} // namespace hm
