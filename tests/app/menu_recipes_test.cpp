// The main menu's Craft: published in the menu's registry beside the daily gifts, it lists the
// gift ladder's recipes, opens a gift's recipe in the stored record and reads back what a
// world or an earlier visit stored; the dump shows all of it.
#include <nlohmann/json.hpp>
#include <string>

#include <gtest/gtest.h>

#include "app/state_dump.h"
#include "core/game_save.h"
#include "core/main_menu_installer.h"
#include "crafting/craft.h"
#include "crafting/gift_recipes.h"
#include "platform/store/key_value_store.h"
#include "support/game_harness.h"

namespace hm {
namespace {

class MenuRecipesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSave::RecipeData = {};
        game.LoadScene("MainMenu");
    }
    void TearDown() override { GameSave::RecipeData = {}; }

    Craft& MenuCraft() {
        Craft* craft = MainMenuInstaller::Link<Craft>().Get();
        EXPECT_NE(craft, nullptr);
        return *craft;
    }
    nlohmann::json Dump() { return nlohmann::json::parse(DumpGameState(game.GetEngine())); }
    const Recipe* Gift(int day) {
        return FindGiftRecipe(GiftRecipeList(MenuCraft(), true, InventorySection::Armor), day);
    }

    test::GameHarness game{test::HarnessOptions{true}};
};

TEST_F(MenuRecipesTest, TheMenusCraftIsPublishedAndListsTheGiftLadder) {
    const nlohmann::json dump = Dump();
    EXPECT_EQ(dump["registries"]["MainMenuInstaller"]["CraftLink"], "Reward");
    const nlohmann::json& recipes = dump["recipes"];
    EXPECT_EQ(recipes["craft"], "Reward");
    EXPECT_GT(recipes["sections"]["TreatedResources"].get<int>(), 7);
    EXPECT_GT(recipes["sections"]["Build"].get<int>(), 0);
    // The gift of each day, closed until collected.
    EXPECT_EQ(recipes["gifts"], nlohmann::json::parse(R"([
        {"day":1,"item":"Bread","open":false}, {"day":2,"item":"GoldIngot","open":false},
        {"day":3,"item":"Leather","open":false}, {"day":4,"item":"Charcoal","open":false},
        {"day":5,"item":"Paper","open":false}, {"day":6,"item":"GoldenApple","open":false},
        {"day":7,"item":"GoldenCarrot","open":false}])"));
    EXPECT_EQ(Gift(8), nullptr) << "no gift after the seventh day";
}

TEST_F(MenuRecipesTest, AGiftOpensItsRecipeInTheStoredRecordWhichTheNextVisitReads) {
    // Before any world wrote the record, a gift opens nothing and writes nothing.
    EXPECT_FALSE(OpenGiftRecipe(Gift(3)));
    EXPECT_FALSE(game.GetEngine().Store().HasKey(GameSave::SAVE_LOAD_RECIPE_KEY));

    // The record as a world's first start makes it.
    MenuCraft().LoadOrCreateRecipeData();
    ASSERT_TRUE(OpenGiftRecipe(Gift(3)));
    EXPECT_TRUE(MenuCraft().IsRecipeOpen(*Gift(3)));
    EXPECT_FALSE(MenuCraft().IsRecipeOpen(*Gift(4)));

    // Coming back: the menu reads the stored record, not what was left in memory.
    GameSave::RecipeData = {};
    game.Restart();
    game.LoadScene("MainMenu");
    const nlohmann::json gifts = Dump()["recipes"]["gifts"];
    ASSERT_EQ(gifts.size(), 7u);
    for (const nlohmann::json& gift : gifts)
        EXPECT_EQ(gift["open"], gift["day"] == 3) << gift.dump();
}

TEST_F(MenuRecipesTest, AGiftIsLookedUpInTheListTheSceneAndSectionChoose) {
    const Craft& craft = MenuCraft();
    const struct {
        bool IsMainMenu;
        InventorySection Current;
        const std::vector<const Recipe*>* Expected;
    } cases[] = {
        {true, InventorySection::Armor, &craft.GetTreatedResourcesRecipes()},
        {false, InventorySection::Armor, &craft.GetArmorRecipes()},
        {false, InventorySection::Build, &craft.GetBuildRecipes()},
        {false, InventorySection::Voxel, &craft.GetVoxelRecipes()},
        {false, InventorySection::TreatedResources, &craft.GetTreatedResourcesRecipes()},
        {false, InventorySection::BackPack, &craft.GetTreatedResourcesRecipes()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.IsMainMenu) + " " +
                     std::to_string(static_cast<int>(c.Current)));
        EXPECT_EQ(&GiftRecipeList(craft, c.IsMainMenu, c.Current), c.Expected);
    }
}

} // namespace
} // namespace hm
