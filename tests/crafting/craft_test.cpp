// Crafting: the ingredient check with alternatives and its limit, crafting times with and
// without a workbench, the request's messages, completion into a full inventory, the mode's
// recipe lists, the open state, and the first start of the "RecipeData" record.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/game_save.h"
#include "crafting/craft.h"
#include "crafting/recipe_book.h"
#include "items/items_scene.h"
#include "platform/json/json.h"
#include "platform/res/data_error.h"
#include "platform/res/resources.h"
#include "platform/res/temp_tree.h"

namespace hm {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// Craft and the fixture share one recipe book. Tests put their recipes into it first and then load
// a scene, whose Craft component is handed the same book.
class CraftTest : public test::ItemsScene {
protected:
    // Returns the recipe stored in the book, so a test can still set its cost, receipt or
    // alternatives afterwards. Several such references are held while more recipes are added; a
    // deque, the type a section is read as, keeps them valid when it grows at its end.
    Recipe& AddRecipe(InventorySection section, const char* product,
                      std::vector<std::pair<const char*, int>> ingredients, float craftTime,
                      float benchTime) {
        Recipe recipe;
        recipe.SectionType = section;
        recipe.ItemToAdd = Item(product);
        for (const auto& [name, count] : ingredients)
            recipe.Ingredients.push_back({Item(name), count});
        recipe.CraftTime = craftTime;
        recipe.BenchCraftTime = benchTime;
        // The recipe is named after its product, so recipes for one product share a name and tests
        // tell them apart by reference or by position in the section.
        recipe.name = product;
        return book->Add(std::move(recipe));
    }

    void LoadWithCraft() {
        // The builder reads the book when the scene is built, which is why it captures the fixture
        // and not a recipe.
        Load([this](Scene& scene) { scene.CreateObject("Craft").AddComponent<Craft>(book); });
    }
    Craft& TheCraft() { return Find<Craft>(); }
    void Give(const char* name, float quantity) {
        Player().AddInventoryItem(Item(name), quantity, true);
    }
    // Every quick and backpack slot shows something, though the list is short.
    void FillEverySlot() {
        for (int k = 0; k < SlotsManager::QUICK_PANEL_SLOT_COUNT; ++k) {
            if (Slots().QuickSlot(k).IndexInInventory < 0)
                Slots().QuickSlot(k).ShowIndex(47);
        }
        for (int k = 0; k < Inventory::SLOT_COUNT; ++k) {
            if (Slots().GetInventory().Slot(k).IndexInInventory < 0)
                Slots().GetInventory().SetIndexInSlot(k, 47);
        }
    }

    std::shared_ptr<RecipeBook> book = std::make_shared<RecipeBook>(catalogue);
};

TEST_F(CraftTest, FourUnitsComeFromAStackOfThreeAndOneOfTwo) {
    AddRecipe(InventorySection::Build, "Product", {{"Planks", 4}}, 2.0f, 1.0f);
    LoadWithCraft();
    Give("Planks", 3.0f);
    Give("Stone", 1.0f);
    // AddNewItem opens a separate stack, so the list becomes Planks 3, Stone 1, Planks 2. The new
    // stack has index 2, which the next line shows in the first backpack cell.
    Player().AddNewItem(Item("Planks"), 2.0f);
    Slots().GetInventory().SetIndexInSlot(0, 2);
    Craft& craft = TheCraft();
    // The count runs over all stacks of the item: 3 + 2 = 5.
    EXPECT_EQ(craft.GetItemCount(Item("Planks")), 5);
    craft.OpenRecipe(*craft.GetBuildRecipes()[0]);
    EXPECT_EQ(craft.RequestCraft(), CraftRequest::Started);
    EXPECT_TRUE(craft.IsCraftInProcess);
    Seconds(1.5f);
    EXPECT_THAT(Stacks(),
                ElementsAre(Pair("Planks", 3.0f), Pair("Stone", 1.0f), Pair("Planks", 2.0f)))
        << "nothing is taken before the craft completes";
    Seconds(0.5f);
    EXPECT_FALSE(craft.IsCraftInProcess);
    // Four planks are taken in list order: all 3 of the first stack and 1 of the second, which
    // keeps 1. Stone then moves from index 1 to 0 and the remaining planks from 2 to 1, while
    // Product is appended at 2 and takes the quick slot that was freed.
    EXPECT_THAT(Stacks(),
                ElementsAre(Pair("Stone", 1.0f), Pair("Planks", 1.0f), Pair("Product", 1.0f)));
    // The emptied stack's quick slot was cleared and the indexes above it moved down.
    EXPECT_THAT(QuickIndexes(), ElementsAre(2, 0, -1, -1, -1, -1, -1, -1));
    EXPECT_EQ(Slots().GetInventory().Slot(0).IndexInInventory, 1);
}

TEST_F(CraftTest, MissingMainIngredientsFallBackToTheAlternatives) {
    Recipe& recipe = AddRecipe(InventorySection::Build, "Product", {{"Stone", 5}}, 1.0f, 1.0f);
    // The recipe wants 5 Stone and the player will have 4, so the main list fails; 2 of the 3
    // sticks satisfy the alternative one.
    recipe.AlternativeIngredients = std::vector<Ingredient>{{Item("Stick"), 2}};
    LoadWithCraft();
    Give("Stone", 4.0f);
    Give("Stick", 3.0f);
    Craft& craft = TheCraft();
    const std::vector<Ingredient>* shown = nullptr;
    // The result is the list that will be consumed, and the optional second argument receives the
    // list to display. Both are compared by address, so a copy would not pass.
    EXPECT_EQ(craft.FindIngredientsToUse(recipe, &shown), &*recipe.AlternativeIngredients);
    EXPECT_EQ(shown, &*recipe.AlternativeIngredients);
    craft.OpenRecipe(recipe);
    craft.RequestCraft();
    Seconds(1.0f);
    // Only the chosen list is consumed: the sticks go from 3 to 1, and the 4 Stone stay although
    // the main list names them.
    EXPECT_THAT(Stacks(),
                ElementsAre(Pair("Stone", 4.0f), Pair("Stick", 1.0f), Pair("Product", 1.0f)));
}

TEST_F(CraftTest, OnlyTheFirstFourIngredientsCountAndAnEmptyListNeverCrafts) {
    Recipe& five = AddRecipe(
        InventorySection::Build, "Product",
        {{"Stone", 1}, {"Planks", 1}, {"Stick", 1}, {"Apple", 1}, {"Sword", 1}}, 1.0f, 1.0f);
    Recipe& none = AddRecipe(InventorySection::Build, "Product", {}, 1.0f, 1.0f);
    LoadWithCraft();
    // The fifth ingredient, Sword, is deliberately never given. The stacks are added in this
    // order, which puts Apple at index 3 for the change further down.
    for (const char* name : {"Stone", "Planks", "Stick", "Apple"})
        Give(name, 1.0f);
    EXPECT_TRUE(TheCraft().CanCraft(five));
    EXPECT_FALSE(TheCraft().CanCraft(none));
    Give("Stone", 1.0f);
    // Apple is the fourth ingredient, the last one that counts, so lowering it to half a unit must
    // make the recipe impossible.
    Player().GetPlayerItems()[3].quantity = 0.5f;
    EXPECT_FALSE(TheCraft().CanCraft(five)) << "a half unit counts as none";
}

TEST_F(CraftTest, CraftingTimeDependsOnTheWorkbenchAndSomeRecipesNeedOne) {
    struct Case {
        float craftTime;
        float benchTime;
        bool atBench;
        float expected;
    };
    // The third row has a crafting time of zero, which marks a recipe that can be made only at a
    // workbench; it is used again after the loop.
    const Case cases[] = {
        {3.0f, 1.0f, false, 3.0f}, {3.0f, 1.0f, true, 1.0f}, {0.0f, 4.0f, true, 4.0f}};
    for (const Case& c : cases)
        AddRecipe(InventorySection::Build, "Product", {{"Stone", 1}}, c.craftTime, c.benchTime);
    LoadWithCraft();
    Craft& craft = TheCraft();
    // Case i belongs to recipe i of the Build section because the recipes were added in the same
    // order as the cases.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // The list and the slots are emptied together, since slots hold indexes into the list and
        // would otherwise point at stacks that are gone.
        Player().GetPlayerItems().clear();
        Slots().ClearInventory();
        Give("Stone", 1.0f);
        craft.IsBrenchActive = cases[i].atBench;
        craft.OpenRecipe(*craft.GetBuildRecipes()[i]);
        EXPECT_EQ(craft.GetCurrentCraftTime(), cases[i].expected);
        ASSERT_EQ(craft.RequestCraft(), CraftRequest::Started);
        // Stops a quarter second short and then completes the time, so both too short and too long
        // a craft fail. For the first case that is 2.75 s still running and done at 3 s.
        Seconds(cases[i].expected - 0.25f);
        EXPECT_TRUE(craft.IsCraftInProcess);
        Seconds(0.25f);
        EXPECT_FALSE(craft.IsCraftInProcess);
    }
    craft.IsBrenchActive = false;
    // The loop used up its Stone, so one more is given; the refusal below can then come only from
    // the workbench and not from a missing ingredient.
    Give("Stone", 1.0f);
    craft.OpenRecipe(*craft.GetBuildRecipes()[2]);
    EXPECT_EQ(craft.RequestCraft(), CraftRequest::NoWorkbench);
    EXPECT_TRUE(HasMessage("PushNoWorkbench"));
    EXPECT_FALSE(craft.IsCraftInProcess);
}

TEST_F(CraftTest, ASecondPressCancelsAndNothingIsConsumed) {
    AddRecipe(InventorySection::Build, "Product", {{"Stone", 2}}, 5.0f, 1.0f);
    LoadWithCraft();
    Give("Stone", 2.0f);
    Craft& craft = TheCraft();
    craft.OpenRecipe(*craft.GetBuildRecipes()[0]);
    ASSERT_EQ(craft.RequestCraft(), CraftRequest::Started);
    Seconds(2.0f);
    EXPECT_EQ(craft.RequestCraft(), CraftRequest::Cancelled);
    // Waits a whole crafting time past the cancel, so a timer that was still running would finish
    // and show its product.
    Seconds(5.0f);
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 2.0f)));
    // One Stone is left where two are needed, so the request neither starts a craft nor counts as
    // another cancel.
    Player().GetPlayerItems()[0].quantity = 1.0f;
    EXPECT_EQ(craft.RequestCraft(), CraftRequest::Nothing) << "not enough any more";
}

TEST_F(CraftTest, AFullInventoryRefusesTheRequestAndAProductCompletedIntoItIsThrown) {
    AddRecipe(InventorySection::Build, "Product", {{"Stone", 1}}, 1.0f, 1.0f);
    LoadWithCraft();
    Give("Stone", 3.0f);
    Craft& craft = TheCraft();
    std::vector<std::pair<std::string, float>> thrown;
    // Declared after the vector it writes to, so it is destroyed first and the callback never
    // outlives its target.
    Subscription throwing(craft.OnThrowItemToWorld, [&](const ItemStack& stack) {
        thrown.emplace_back(stack.item->title, stack.quantity);
    });
    craft.OpenRecipe(*craft.GetBuildRecipes()[0]);
    ASSERT_EQ(craft.RequestCraft(), CraftRequest::Started);
    // The order matters: the request is accepted while there is room and the slots are filled only
    // afterwards, so the product finds no place at completion. No stack is emptied by the craft
    // either, since one Stone of three is used.
    FillEverySlot();
    Seconds(1.0f);
    EXPECT_THAT(thrown, ElementsAre(Pair("Product", 1.0f)));
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 2.0f))) << "the ingredient is still consumed";
    EXPECT_EQ(craft.RequestCraft(), CraftRequest::InventoryFull);
    EXPECT_TRUE(HasMessage("PushInvFull"));
}

// The list is full at 48 stacks whatever slots show them: four worn armour pieces and 44 other
// stacks leave four backpack cells empty, and still no new stack can be added.
TEST_F(CraftTest, FullMeansNoNewStackFitsAndNoStackTakesTheProduct) {
    struct Case {
        const char* what;
        int otherStacks;      // full stacks of Stone besides the armour and the planks
        float productOnHand;  // units of a Product stack already held (0: none)
        int stacksBeforeDone; // Stone stacks picked up while the craft runs
        CraftRequest request;
        float thrown;       // Product thrown down at completion
        float productAfter; // Product units in the list afterwards
    };
    // Stacks at the request, counting 4 of armour and 1 of planks: 4+1+43 = 48, full; 4+1+42+1 =
    // 48, full, but the held Product grows from 10 to 11; 4+1+42 = 47, then a stack picked up
    // makes 48 and the product is thrown; 4+1+41 = 46, which leaves room at both moments.
    const Case cases[] = {
        {"armour fills the list", 43, 0.0f, 0, CraftRequest::InventoryFull, 0.0f, 0.0f},
        {"a stack below its maximum takes it", 42, 10.0f, 0, CraftRequest::Started, 0.0f, 11.0f},
        {"room at the request, none at the end", 42, 0.0f, 1, CraftRequest::Started, 1.0f, 0.0f},
        {"room at both", 41, 0.0f, 0, CraftRequest::Started, 0.0f, 1.0f},
    };
    AddRecipe(InventorySection::Build, "Product", {{"Planks", 1}}, 1.0f, 1.0f);
    LoadWithCraft();
    Craft& craft = TheCraft();
    float thrown = 0.0f;
    Subscription throwing(craft.OnThrowItemToWorld,
                          [&](const ItemStack& stack) { thrown += stack.quantity; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The subscription spans all cases, so the sum has to start again at zero for each.
        thrown = 0.0f;
        Player().GetPlayerItems().clear();
        Slots().ClearInventory();
        // The armour goes in before anything else, so piece k has index k in the list and slot k
        // can show it directly.
        for (int k = 0; k < SlotsManager::ARMOR_SLOT_COUNT; ++k) {
            Player().AddNewItem(Item(k % 2 == 0 ? "Helm" : "Boots"), 1.0f);
            Slots().ArmorSlot(k).ShowIndex(k);
        }
        // Four planks for a recipe that takes one: the stack drops to 3 and never empties, so the
        // craft itself cannot free a place and upset the stack counts.
        Give("Planks", 4.0f);
        // Stone is given a full stack at a time, so each call opens a new stack instead of topping
        // up the last one.
        for (int i = 0; i < c.otherStacks; ++i)
            Give("Stone", 64.0f);
        if (c.productOnHand > 0.0f)
            Give("Product", c.productOnHand);
        craft.OpenRecipe(*craft.GetBuildRecipes()[0]);
        ASSERT_EQ(craft.RequestCraft(), c.request);
        for (int i = 0; i < c.stacksBeforeDone; ++i)
            Give("Stone", 64.0f);
        Seconds(1.0f);
        EXPECT_FALSE(craft.IsCraftInProcess);
        EXPECT_EQ(thrown, c.thrown);
        float product = 0.0f;
        float planks = 0.0f;
        for (const ItemStack& stack : Player().GetPlayerItems()) {
            if (stack.item == Item("Product"))
                product += stack.quantity;
            if (stack.item == Item("Planks"))
                planks += stack.quantity;
        }
        EXPECT_EQ(product, c.productAfter);
        // A craft that started always costs one plank, even when its product ends up on the
        // ground; a refused request costs nothing.
        EXPECT_EQ(planks, c.request == CraftRequest::Started ? 3.0f : 4.0f);
        for (int k = 0; k < SlotsManager::ARMOR_SLOT_COUNT; ++k)
            EXPECT_EQ(Slots().ArmorSlot(k).IndexInInventory, k) << "still worn";
    }
}

TEST_F(CraftTest, AnIngredientGoneBeforeCompletionMakesNoProduct) {
    AddRecipe(InventorySection::Build, "Product", {{"Apple", 2}}, 2.0f, 1.0f);
    LoadWithCraft();
    Give("Apple", 2.0f);
    Craft& craft = TheCraft();
    craft.OpenRecipe(*craft.GetBuildRecipes()[0]);
    ASSERT_EQ(craft.RequestCraft(), CraftRequest::Started);
    // One of the two apples is eaten while the craft runs. The ingredients are checked again at
    // completion, so the craft ends with no product and the last apple is left alone.
    Player().SetSelectedItem(0);
    Player().ConsumeItemCustom();
    Seconds(2.0f);
    EXPECT_FALSE(craft.IsCraftInProcess);
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Apple", 1.0f)));
}

TEST_F(CraftTest, CreativeOnlyProductsAreListedInCreativeModeOnly) {
    AddRecipe(InventorySection::Voxel, "Creative", {}, 0.0f, 0.0f);
    AddRecipe(InventorySection::Voxel, "Stone", {}, 0.0f, 0.0f);
    LoadWithCraft();
    ASSERT_EQ(TheCraft().GetVoxelRecipes().size(), 1u);
    EXPECT_EQ(TheCraft().GetVoxelRecipes()[0]->ItemToAdd, Item("Stone"));
    SetMode(GameMode::CreativeMode);
    // The scene is loaded again after each change of mode or settings before the lists are read.
    Reload();
    EXPECT_EQ(TheCraft().GetVoxelRecipes().size(), 2u);
    RemoveWorldSettings();
    Reload();
    EXPECT_EQ(TheCraft().GetVoxelRecipes().size(), 2u) << "no world yet: nothing is left out";
}

TEST_F(CraftTest, TheOpenStateFollowsTheReceiptTheVideoCostAndTheRecord) {
    Recipe& free = AddRecipe(InventorySection::Build, "Stone", {}, 1.0f, 1.0f);
    Recipe& videos = AddRecipe(InventorySection::Build, "Planks", {}, 1.0f, 1.0f);
    // A free recipe that costs videos is closed, unlike the one above without a cost. Setting the
    // field here changes the recipe inside the book.
    videos.VideoCost = 2;
    Recipe& premium = AddRecipe(InventorySection::Armor, "Sword", {}, 1.0f, 1.0f);
    premium.Receipt = ReceiptType::Premium;
    premium.VideoCost = 3;
    Recipe& gift = AddRecipe(InventorySection::TreatedResources, "Apple", {}, 1.0f, 1.0f);
    gift.Receipt = ReceiptType::Gift;
    gift.DayToOpenGift = 1;
    LoadWithCraft();
    Craft& craft = TheCraft();
    EXPECT_TRUE(craft.IsRecipeOpen(free));
    EXPECT_FALSE(craft.IsRecipeOpen(videos));
    EXPECT_FALSE(craft.IsRecipeOpen(premium)) << "no record stored: closed";
    craft.LoadOrCreateRecipeData();
    EXPECT_FALSE(craft.IsRecipeOpen(premium));
    // Entry 0 is the Sword because the record starts with the Armor section. Opening it must not
    // open the gift, which has an entry of its own.
    GameSave::RecipeData.RecipesSaveData[0].IsOpen = true;
    EXPECT_TRUE(craft.IsRecipeOpen(premium));
    EXPECT_FALSE(craft.IsRecipeOpen(gift));
    SetMode(GameMode::CreativeMode);
    // Creative mode opens the recipe at once, with its video cost still set and no reload in
    // between.
    EXPECT_TRUE(craft.IsRecipeOpen(videos));
}

TEST_F(CraftTest, TheRecipeRecordIsMadeOnceInSectionOrderFromEveryRecipe) {
    auto locked = [&](InventorySection section, const char* product, ReceiptType receipt,
                      int cost) {
        Recipe& recipe = AddRecipe(section, product, {}, 1.0f, 1.0f);
        recipe.Receipt = receipt;
        recipe.VideoCost = cost;
        recipe.DayToOpenGift = receipt == ReceiptType::Gift ? 1 : 0;
    };
    // Added in an order that differs from the record's, so the expected text below can come only
    // from sorting by section. The creative-only product must be recorded as well, although the
    // recipe list hides it outside creative mode.
    locked(InventorySection::Voxel, "Creative", ReceiptType::Premium, 1);
    locked(InventorySection::Build, "Stone", ReceiptType::Gift, 0);
    locked(InventorySection::Build, "Planks", ReceiptType::Free, 2);
    locked(InventorySection::Armor, "Sword", ReceiptType::Premium, 3);
    locked(InventorySection::TreatedResources, "Apple", ReceiptType::Gift, 0);
    LoadWithCraft();
    ASSERT_FALSE(GameSave::IsHasRecipeDataSave());
    TheCraft().LoadOrCreateRecipeData();
    ASSERT_TRUE(GameSave::IsHasRecipeDataSave());
    // The text is compared whole, so field names, field order and the numbers of the enums are all
    // fixed by it. Sections come as Armor, Build, TreatedResources, Voxel. Planks is missing
    // because a Free recipe gets no entry, even with a video cost.
    EXPECT_EQ(
        engine.Store().GetString("RecipeData"),
        R"({"RecipesSaveData":[)"
        R"({"SectionType":1,"Receipt":1,"CountNeedWatchToOpen":3,"IsOpen":false,"Name":"Sword"},)"
        R"({"SectionType":0,"Receipt":2,"CountNeedWatchToOpen":0,"IsOpen":false,"Name":"Stone"},)"
        R"({"SectionType":2,"Receipt":2,"CountNeedWatchToOpen":0,"IsOpen":false,"Name":"Apple"},)"
        R"({"SectionType":3,"Receipt":1,"CountNeedWatchToOpen":1,"IsOpen":false,"Name":"Creative"}],)"
        R"("CountCostWatchTNT":0})");

    // A stored record is loaded as it is and never rebuilt.
    engine.Store().SetString("RecipeData",
                             R"({"RecipesSaveData":[{"Name":"Sword","IsOpen":true}]})");
    // Clears the copy in memory, so what is found next must have been read from the store. One
    // entry comes back where rebuilding from the book would give four.
    GameSave::RecipeData = {};
    TheCraft().LoadOrCreateRecipeData();
    ASSERT_EQ(GameSave::RecipeData.RecipesSaveData.size(), 1u);
    EXPECT_TRUE(GameSave::RecipeData.RecipesSaveData[0].IsOpen);

    // A damaged one is kept aside and made afresh.
    engine.Store().SetString("RecipeData", "{broken");
    // Text that cannot be parsed does not stop the game: the four entries are made again and the
    // damaged text is kept unchanged under a second key.
    TheCraft().LoadOrCreateRecipeData();
    EXPECT_EQ(GameSave::RecipeData.RecipesSaveData.size(), 4u);
    EXPECT_EQ(engine.Store().GetString("RecipeData.corrupt"), "{broken");
}

TEST(RecipeBookTest, ADamagedRecipeFileStopsTheLoadNamingTheFileAndTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each file fails for one reason, and the reason must name the field at fault, down to the
    // index in a list. The Voxel case is valid JSON, but the file lies in the Build folder, which
    // has to agree with its SectionType.
    const Case cases[] = {
        {R"({"ItemToAdd":"Nothing"})", "ItemToAdd: no item named \"Nothing\""},
        {R"({"ItemToAdd":"Stone","Ingredients":[{"Item":"Stone","NeedCount":0}]})",
         "Ingredients[0].NeedCount: 0 must be above 0"},
        {R"({"ItemToAdd":"Stone","Receipt":"Bought"})", "Receipt: \"Bought\" is not one of"},
        {R"({"ItemToAdd":"Stone","Receipt":"Gift","DayToOpenGift":8})", "DayToOpenGift: 8"},
        {R"({"SectionType":"Voxel","ItemToAdd":"Stone"})", "does not match the folder"},
        {R"({"ItemToAdd":"Stone",)", "malformed JSON"},
    };
    const auto catalogue = test::MakeRulesCatalogue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new tree for each case, so a bad file from one case cannot cause the failure expected
        // in the next.
        test::TempTree tree;
        // A good recipe stands beside the bad one to show that a single damaged file stops the
        // whole load instead of being skipped.
        tree.Write("Recipes/Build/Good.json", R"({"ItemToAdd":"Planks"})");
        const auto path = tree.Write("Recipes/Build/Bad.json", c.text);
        try {
            RecipeBook::Load(Resources({tree.Root()}), catalogue);
            // Reached only when nothing was thrown. An exception of another type passes the
            // handler below and fails the test by itself.
            ADD_FAILURE() << "loaded";
        } catch (const DataError& error) {
            EXPECT_EQ(error.Path(), path.string());
            EXPECT_THAT(error.Reason(), HasSubstr(c.reason));
        }
    }
}

TEST(RecipeBookTest, MissingTextsAndIconComeFromTheProduct) {
    // The catalogue is made by hand because the product needs an icon and texts that the recipe
    // can fall back on.
    auto catalogue = std::make_shared<VoxelCatalogue>();
    ItemDefinition product;
    product.name = product.title = "Product";
    product.icon = "Textures/Icons/Product";
    product.Description = ItemDescription{"ItemProduct", "ItemDescProduct", "", "", ""};
    catalogue->AddItem(product);
    ItemDefinition stone;
    stone.name = stone.title = "Stone";
    catalogue->AddItem(stone);
    test::TempTree tree;
    // The file names neither section, icon nor texts: the section comes from its folder, the
    // others from the product. The count of 3 is written in the file and must be kept.
    tree.Write(
        "Recipes/TreatedResources/Product.json",
        R"({"ItemToAdd":"Product","CountItemAdd":3,"Ingredients":[{"Item":"Stone","NeedCount":2}]})");
    const auto book = RecipeBook::Load(Resources({tree.Root()}), catalogue);
    const std::deque<Recipe>& recipes = book->Section(InventorySection::TreatedResources);
    ASSERT_EQ(recipes.size(), 1u);
    EXPECT_EQ(recipes[0].Icon, "Textures/Icons/Product");
    EXPECT_EQ(recipes[0].RecipeDesc.Name, "ItemProduct");
    EXPECT_EQ(recipes[0].CountItemAdd, 3);
    EXPECT_EQ(recipes[0].name, "Product");
    // A section with no folder in the tree is simply empty and does not make the load fail.
    EXPECT_TRUE(book->Section(InventorySection::BackPack).empty());
}

} // namespace
} // namespace hm
