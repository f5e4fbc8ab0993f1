// The chest window in the real world scene: a chest placed by the player opens on the double
// tap, taps move stacks between the two sides, worn armour stays worn through it, and the
// contents and the player's items come back after the world is left and entered again.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "chests/back_pack.h"
#include "chests/chest.h"
#include "chests/chest_ui.h"
#include "items/slots_manager.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/voxel_world.h"
#include "touch_hud_fixture.h"
#include "worlds/auto_saver.h"
#include "worlds/world_exit.h"

namespace hm {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class ChestWindowTest : public test::TouchHudTest {
protected:
    template <class T>
    T* Find() {
        return game.ActiveScene().FindFirstActiveComponent<T>(true);
    }
    PlayerAvatar& Player() { return *Find<SlotsManager>()->Player(); }
    // A placed chest in the scene; the death backpacks waiting in their pool are chests too.
    Chest* PlacedChest() {
        std::vector<Chest*> chests;
        game.ActiveScene().FindAllComponents(chests);
        for (Chest* chest : chests) {
            if (dynamic_cast<BackPack*>(chest) == nullptr)
                return chest;
        }
        return nullptr;
    }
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
    bool PressCell(const char* side, int k) {
        return game.PressWidget(std::string("UI/ChestUI/Panel/Frame/") + side + "/Content/Cell" +
                                std::to_string(k));
    }
    static std::vector<std::pair<std::string, float>> Titles(const std::vector<ItemStack>& list) {
        std::vector<std::pair<std::string, float>> out;
        for (const ItemStack& stack : list)
            out.emplace_back(stack.SavedTitle(), stack.quantity);
        return out;
    }
    // The chest in hand goes down on the ground in front.
    Chest& PlaceAChest() {
        Give("Chest", 1.0f);
        game.Look(0.0f, -11.25f);
        game.Step();
        Click(InputButton::Secondary);
        Chest* chest = PlacedChest();
        EXPECT_NE(chest, nullptr) << "the placed chest carries its component";
        game.StepSeconds(0.3);
        return *chest;
    }
};

TEST_F(ChestWindowTest, StacksGoIntoAPlacedChestAndComeBackWithTheWorld) {
    Chest& chest = PlaceAChest();
    Give("Stone", 10.0f);
    Give("HelmetLeather", 1.0f);
    Give("OakLog", 3.0f);
    SlotsManager& slots = *Find<SlotsManager>();
    const int helm = SlotsManager::ArmorSlotNumber(ArmorType::Helm);
    slots.ArmorSlot(helm).ShowIndex(1);
    // The double tap on the chest in front opens it.
    Click(InputButton::Action);
    ChestUI* window = Find<ChestUI>();
    ASSERT_TRUE(window->IsChestOpen());
    EXPECT_TRUE(UIObserver::IsUIOpen);
    // The helmet is worn; the stone goes in, then the logs onto the chest's fourth cell (shown
    // as its second entry: a chest lists its stacks in order).
    ASSERT_TRUE(PressCell("Inventory", 0));
    ASSERT_TRUE(PressCell("Chest", 0));
    EXPECT_THAT(Titles(chest.GetItems()), ElementsAre(Pair("Stone", 10.0f)));
    ASSERT_TRUE(PressCell("Inventory", 1));
    ASSERT_TRUE(PressCell("Chest", 3));
    EXPECT_THAT(Titles(chest.GetItems()), ElementsAre(Pair("Stone", 10.0f), Pair("OakLog", 3.0f)));
    EXPECT_THAT(Titles(Player().GetPlayerItems()), ElementsAre(Pair("HelmetLeather", 1.0f)));
    // Taking a few back: the logs onto an empty inventory cell.
    ASSERT_TRUE(PressCell("Chest", 1));
    ASSERT_TRUE(PressCell("Inventory", 5));
    EXPECT_THAT(Titles(Player().GetPlayerItems()),
                ElementsAre(Pair("HelmetLeather", 1.0f), Pair("OakLog", 3.0f)));

    ASSERT_TRUE(game.PressWidget("UI/ChestUI/Panel/Frame/Close"));
    game.StepSeconds(0.3);
    EXPECT_FALSE(window->IsChestOpen());
    EXPECT_FALSE(UIObserver::IsUIOpen);
    EXPECT_EQ(slots.ArmorSlot(helm).IndexInInventory, 0) << "the helmet is still worn";
    EXPECT_EQ(slots.QuickSlot(0).IndexInInventory, 1) << "the logs are laid out in the quick panel";

    // Leaving through the pause window's exit saves; the world comes back as it was.
    Find<AutoSaver>()->StartRoutine(SaveAndLoadMainMenu(game.GetEngine()));
    game.StepSeconds(1.2);
    ASSERT_EQ(game.ActiveScene().Name(), "MainMenu");
    test::WorldChoice again;
    again.IsNeedLoadGame = true;
    test::EnterWorld(game, again);
    game.StepSeconds(0.6);
    Chest* loaded = PlacedChest();
    ASSERT_NE(loaded, nullptr);
    EXPECT_THAT(Titles(loaded->GetItems()), ElementsAre(Pair("Stone", 10.0f)));
    EXPECT_THAT(Titles(Player().GetPlayerItems()),
                ElementsAre(Pair("HelmetLeather", 1.0f), Pair("OakLog", 3.0f)));
    EXPECT_EQ(Find<SlotsManager>()->ArmorSlot(helm).IndexInInventory, 0);
}

} // namespace
} // namespace hm
