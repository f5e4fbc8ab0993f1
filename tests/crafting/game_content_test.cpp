// The game's item, recipe and loot data as the rules need it: everything loads, every recipe
// names items that exist, tools fit the voxel kinds, and the items other parts of the game ask
// for by name are there.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "chests/loot_spawn_table.h"
#include "crafting/recipe_book.h"
#include "items/item_name.h"
#include "platform/loc/localization.h"
#include "platform/res/resources.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"

namespace hm {
namespace {

using ::testing::IsSubsetOf;

class GameContentTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, as the tests only read the data. The catalogue comes first
    // because recipes and loot tables are both loaded against it.
    static void SetUpTestSuite() {
        const Resources resources = Resources::Default();
        catalogue = VoxelCatalogue::Load(resources);
        book = RecipeBook::Load(resources, catalogue);
        loot = LootSpawnTable::LoadAll(resources, *catalogue);
    }
    // The statics would otherwise live until the program ends.
    static void TearDownTestSuite() {
        book.reset();
        catalogue.reset();
        loot.clear();
    }

    // The pointers lead to the loaded definitions themselves, so they are good only until the
    // suite is torn down.
    static std::vector<const ItemDefinition*> Items() {
        std::vector<const ItemDefinition*> items;
        for (const ItemStack& stack : catalogue->Items())
            items.push_back(stack.item);
        return items;
    }
    // Gathers the recipes of all sections in section order. They point into the book and must not
    // outlive it.
    static std::vector<const Recipe*> Recipes() {
        std::vector<const Recipe*> recipes;
        for (const auto& [section, folder] : RecipeBook::SECTIONS) {
            for (const Recipe& recipe : book->Section(section))
                recipes.push_back(&recipe);
        }
        return recipes;
    }
    // Compares addresses, not titles, so a recipe has to refer to the catalogue's own definition;
    // a copy with the same name would fail.
    static bool IsInCatalogue(const ItemDefinition* item) {
        for (const ItemStack& stack : catalogue->Items()) {
            if (stack.item == item)
                return true;
        }
        return false;
    }

    // Inline statics need no definition outside the class. The data is const because every test in
    // the suite shares it.
    static inline std::shared_ptr<const VoxelCatalogue> catalogue;
    static inline std::shared_ptr<const RecipeBook> book;
    static inline std::vector<LootSpawnTable> loot;
};

TEST_F(GameContentTest, EveryRecipeUsesAndMakesItemsOfTheCatalogue) {
    // An empty section would let the loop below pass without checking anything for it, so each one
    // must hold at least one recipe.
    for (const auto& [section, folder] : RecipeBook::SECTIONS)
        EXPECT_FALSE(book->Section(section).empty()) << folder;
    for (const Recipe* recipe : Recipes()) {
        SCOPED_TRACE(recipe->name);
        EXPECT_TRUE(IsInCatalogue(recipe->ItemToAdd));
        EXPECT_EQ(recipe->ItemToAdd->name, recipe->name)
            << "a recipe file is named after its product";
        // A fifth ingredient would be ignored when crafting, and the recipe would cost less than
        // it says.
        EXPECT_LE(recipe->Ingredients.size(), 4u) << "only four ingredients are looked at";
        for (const Ingredient& ingredient : recipe->Ingredients)
            EXPECT_TRUE(IsInCatalogue(ingredient.Item));
        // Alternatives are optional, so they are checked only where a recipe has them.
        if (recipe->AlternativeIngredients) {
            for (const Ingredient& ingredient : *recipe->AlternativeIngredients)
                EXPECT_TRUE(IsInCatalogue(ingredient.Item));
        }
        // Only the creative palette, whose tab survival never shows, may be free of ingredients.
        if (recipe->SectionType != InventorySection::Voxel) {
            EXPECT_FALSE(recipe->Ingredients.empty());
        }
        if (recipe->Receipt == ReceiptType::Premium) {
            EXPECT_GT(recipe->VideoCost, 0);
        }
    }
}

TEST_F(GameContentTest, TheRecipeSetHasEveryKindOfRecipeTheRulesKnow) {
    // Maps a day to the number of gifts that open on it.
    std::map<int, int> giftsByDay;
    int workbenchOnly = 0;
    int withAlternatives = 0;
    int creativeOnly = 0;
    const Recipe* tnt = nullptr;
    for (const Recipe* recipe : Recipes()) {
        workbenchOnly += recipe->IsWorkbenchOnly() ? 1 : 0;
        withAlternatives += recipe->AlternativeIngredients ? 1 : 0;
        creativeOnly += recipe->ItemToAdd->GameType == GameMode::CreativeMode ? 1 : 0;
        if (recipe->Receipt == ReceiptType::Gift) {
            // The main menu finds gifts among the treated resources.
            EXPECT_EQ(recipe->SectionType, InventorySection::TreatedResources) << recipe->name;
            ++giftsByDay[recipe->DayToOpenGift];
        }
        if (recipe->ItemToAdd->title == "TNT")
            tnt = recipe;
    }
    // Comparing the whole map asks for exactly one gift on each of days 1 to 7: a day left out, a
    // second gift on a day or a gift on day 8 all fail.
    EXPECT_EQ(giftsByDay,
              (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}));
    // These counts need only be above zero, so recipes can be added freely as long as each kind
    // stays represented.
    EXPECT_GT(workbenchOnly, 0);
    EXPECT_GT(withAlternatives, 0);
    EXPECT_GT(creativeOnly, 0);
    // Stops the test here when there is no such recipe, as the next lines read through the
    // pointer.
    ASSERT_NE(tnt, nullptr);
    // TNT is a free recipe that carries a video cost all the same, so the cost alone doesn't tell
    // a premium recipe.
    EXPECT_EQ(tnt->Receipt, ReceiptType::Free);
    EXPECT_GT(tnt->VideoCost, 0);
}

// A saved stack holds only the title and the quantity, so the title must lead back to exactly one
// item.
TEST_F(GameContentTest, EveryTitleIsItsAssetNameSoSavedStacksComeBack) {
    std::set<std::string> titles;
    for (const ItemDefinition* item : Items()) {
        EXPECT_EQ(item->title, item->name);
        // The insert reports false when the title is already in the set, which catches two items
        // sharing one.
        EXPECT_TRUE(titles.insert(item->title).second) << item->title << " twice";
    }
}

TEST_F(GameContentTest, ToolsFitTheVoxelKindsTheyMine) {
    const std::set<std::string> clips = {"swing1", "swing2", "swing3", "dig1",
                                         "dig2",   "place",  "pickup", "door"};
    const char* toolProperties[] = {
        "hitDamage",       "hitDelay", "hitRange", "hitDamageRadius", "SpecialDamageIndex",
        "itemAnimateType", "Pos",      "Rot",      "idInPool"};
    // Collects the distinct material indexes of each tool group. The sets are ordered, so the last
    // element is the best material, which the voxel check below relies on.
    std::map<ToolGroup, std::set<int>> indexesByGroup;
    for (const ItemDefinition* item : Items()) {
        // Sounds are checked for every item that has them, before the items that aren't tools are
        // skipped.
        if (item->WeaponSounds) {
            EXPECT_THAT(
                std::set<std::string>(item->WeaponSounds->begin(), item->WeaponSounds->end()),
                IsSubsetOf(clips))
                << item->name;
        }
        if (item->Group == ToolGroup::None)
            continue;
        SCOPED_TRACE(item->name);
        // Properties are looked up by their text name, so a misspelt one in the data would only
        // show as missing.
        for (const char* property : toolProperties)
            EXPECT_NE(item->FindProperty(property), nullptr) << property;
        EXPECT_TRUE(item->WeaponSounds.has_value());
        // The default of -1 stands for a missing property, which the loop above has then already
        // reported.
        indexesByGroup[item->Group].insert(
            item->GetPropertyValue<std::int32_t>("SpecialDamageIndex", -1));
    }
    EXPECT_EQ(indexesByGroup.size(), 4u) << "shovel, axe, pickaxe and knife";
    for (const auto& [group, indexes] : indexesByGroup)
        EXPECT_GE(indexes.size(), 3u) << "several materials of each tool";
    for (std::size_t k = 1; k < catalogue->KindCount(); ++k) {
        const VoxelKind& kind = catalogue->Kind(static_cast<std::uint16_t>(k));
        if (kind.Group == ToolGroup::None)
            continue;
        SCOPED_TRACE(kind.name);
        // Must stop here if the group is unknown: the lookup below would create an empty set, and
        // an empty set has no last element to read.
        ASSERT_TRUE(indexesByGroup.count(kind.Group)) << "a group no tool has";
        // A tool's index picks its entry in the kind's damage list, so the list must be longer
        // than the highest index. With a best index of 4 it needs at least five entries.
        EXPECT_GT(kind.SpecialDamage.size(),
                  static_cast<std::size_t>(*indexesByGroup[kind.Group].rbegin()));
        // Equal neighbours pass, so two materials may mine at the same speed: 1, 2, 2, 3 is fine,
        // while 1, 3, 2 is not.
        EXPECT_TRUE(std::is_sorted(kind.SpecialDamage.begin(), kind.SpecialDamage.end()))
            << "a better material never mines slower";
    }
}

TEST_F(GameContentTest, TheItemsOtherPartsAskForByNameExist) {
    // These names are written out in code elsewhere, so renaming one of the items means changing
    // its users too.
    for (const char* name :
         {"AxeIron",         "PickaxeIron", "ShovelIron",  "Sword",       "Bow",
          "Arrow",           "TNT",         "RawMeat",     "CatchSalmon", "Workbench",
          "Bonfire",         "Furnace",     "Chest",       "Door",        "Bed",
          "Torch",           "CarpetRed",   "WoodenTable", "SofaBlue",    "FlowerRed",
          "PictureLandscape"})
        EXPECT_NE(catalogue->FindItem(name), nullptr) << name;
    EXPECT_EQ(catalogue->FindItem("Bow")->WeaponType, WeaponCategory::Bow);
    EXPECT_EQ(catalogue->FindItem("CatchSalmon")->ActionCategory, ActionType::CanCooking)
        << "eaten as a catch only while it is raw food";
    // Rods are counted by their action and not by name, so any item with the fishing action will
    // do.
    int rods = 0;
    for (const ItemDefinition* item : Items())
        rods += item->ActionCategory == ActionType::Fishing ? 1 : 0;
    EXPECT_GT(rods, 0);
}

TEST_F(GameContentTest, FoodFuelsAndArmourCarryWhatTheirRulesRead) {
    std::map<ArmorType, int> armourBySlot;
    for (const ItemDefinition* item : Items()) {
        SCOPED_TRACE(item->name);
        if (item->ActionCategory == ActionType::CanCooking) {
            // Raw food without a product ends the test at once, while the other gaps are collected
            // over all items.
            ASSERT_NE(item->AddAfterCookItem, nullptr);
            EXPECT_GT(item->CookingTime, 0.0f);
            // A batch takes at least one raw unit; with zero, food would be cooked out of nothing.
            EXPECT_GE(item->CountToCanCook, 1);
            EXPECT_NE(item->CookingType, CookingType::None);
            // No item may be both: each of the two slot kinds has its own items, and the fire test
            // expects the same split.
            EXPECT_FALSE(item->IsItemAsFuel) << "a cooking slot takes no fuel";
        }
        if (item->IsItemAsFuel) {
            EXPECT_NE(item->AddAfterCookItem, nullptr) << "burnt fuel leaves a by-product";
            EXPECT_GT(item->CookingTime, 0.0f);
        }
        if (item->ActionCategory == ActionType::Eat) {
            // Either effect is enough, and it need only differ from zero, so food that takes
            // health away also passes.
            EXPECT_TRUE(item->AddHealth != 0 || item->AddHungry != 0);
        }
        if (item->ArmorCategory != ArmorType::None) {
            ++armourBySlot[item->ArmorCategory];
            EXPECT_NE(item->FindProperty("armorIdInPool"), nullptr);
        }
        if (item->ActionCategory == ActionType::MobeSpawner) {
            EXPECT_FALSE(item->MobIdInPool.empty());
        }
    }
    // The lookup gives 0 for a slot that no item fills, so a slot without armour fails the check
    // as well.
    for (const ArmorType slot :
         {ArmorType::Armor, ArmorType::Helm, ArmorType::Pants, ArmorType::Boots})
        EXPECT_GE(armourBySlot[slot], 3) << static_cast<int>(slot);
}

TEST_F(GameContentTest, EveryCreatureKindHasALootTableAndASpawner) {
    std::set<std::string> tables;
    for (const LootSpawnTable& table : loot)
        tables.insert(table.name);
    // A set, so several spawners of one kind count once.
    std::set<std::string> spawned;
    for (const ItemDefinition* item : Items()) {
        if (item->ActionCategory == ActionType::MobeSpawner)
            spawned.insert(item->MobIdInPool);
    }
    // Both sets must equal this list, which works in two directions: a kind without a table or
    // spawner fails, and so does a table or spawner for a kind not listed. A new creature
    // therefore needs all three.
    const std::set<std::string> kinds = {"Zombie", "Skeleton", "Wolf",   "Cow",
                                         "Pig",    "Sheep",    "Chicken"};
    EXPECT_EQ(tables, kinds);
    EXPECT_EQ(spawned, kinds);
}

TEST_F(GameContentTest, EveryDescriptionTermHasAnEnglishText) {
    Localization localization;
    localization.Load(Resources::Default());
    // The term checks mean nothing without a language, so the test ends here if English can't be
    // set.
    ASSERT_TRUE(localization.SetLanguage("en"));
    auto check = [&](const ItemDescription& description, const std::string& owner) {
        for (const std::string* term :
             {&description.Name, &description.Desc, &description.AttackSpeed}) {
            // An empty term means the description has no such text, so it is passed over; only a
            // term that is set must be found.
            if (!term->empty()) {
                EXPECT_TRUE(localization.HasTerm(*term)) << owner << ": " << *term;
            }
        }
    };
    // Counts the descriptions seen, so that the check can't pass merely because the items lost
    // theirs.
    int described = 0;
    for (const ItemDefinition* item : Items()) {
        if (item->Description) {
            check(*item->Description, item->name);
            ++described;
        }
    }
    for (const Recipe* recipe : Recipes())
        check(recipe->RecipeDesc, recipe->name);
    EXPECT_GT(described, 80);
}

// Stricter than the description check: no item is skipped, so each one must lead to a term with an
// English text.
TEST_F(GameContentTest, EveryItemHasANameThePlayerCanRead) {
    Localization localization;
    localization.Load(Resources::Default());
    ASSERT_TRUE(localization.SetLanguage("en"));
    // Blocks and raw resources carry no description; their name is found by their title.
    for (const ItemDefinition* item : Items())
        EXPECT_TRUE(localization.HasTerm(ItemNameTerm(*item))) << item->name;
}

} // namespace
} // namespace hm
