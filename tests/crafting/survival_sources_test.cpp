// Every recipe a survival player sees can be made from what survival gives: voxels of the
// generated terrain and what they drop, creature loot, the fishing catch, fires and furnaces,
// and recipes that need no daily gift. A recipe whose ingredients lead nowhere fails here.
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "chests/loot_spawn_table.h"
#include "crafting/recipe_book.h"
#include "platform/res/resources.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/world_definition.h"

namespace hm {
namespace {

using ::testing::IsEmpty;

// The item a catch gives (the fishing rod's salmon) and the rod that catches it.
constexpr const char* FISHING_ROD = "FishingRod";
// FindItem in Close() looks this name up, and the catch enters the set only once the rod itself
// can be had.
constexpr const char* CATCH = "CatchSalmon";

// Works out the set of items a survival player can get, all of it in the constructor: terrain
// drops and loot seed the set, then Close() grows it until it is stable. Has() and CanMake() are
// plain lookups afterwards. Items are compared by address, so the book, the loot and the items
// asked about must come from the same catalogue. The catalogue and the book are kept as raw
// pointers and must outlive the constructor's work; nothing here owns them.
class SurvivalSources {
public:
    SurvivalSources(const VoxelCatalogue& catalogue, const RecipeBook& book,
                    const std::vector<LootSpawnTable>& loot,
                    const std::vector<WorldDefinition>& worlds)
        : _catalogue(&catalogue), _book(&book) {
        for (const WorldDefinition& world : worlds)
            AddTerrain(world);
        for (const LootSpawnTable& table : loot) {
            for (const LootStruct& e : table.Loot)
                _have.insert(e.Item);
            for (const LootStruct& e : table.RandomLoot)
                _have.insert(e.Item);
            for (const AdditionalLootStruct& e : table.AdditionalLoot) {
                // A loot entry counts when it can give at least one item: 1 to 1 passes by its
                // minimum, 0 to 2 by the room above its minimum, and 0 to 0 adds nothing.
                if (e.MaxCountSpawn > e.MinCountSpawn || e.MinCountSpawn > 0)
                    _have.insert(e.Item);
            }
        }
        // Runs last because it only derives items from those already in the set.
        Close();
    }

    bool Has(const ItemDefinition* item) const { return _have.count(item) != 0; }
    bool CanMake(const std::vector<Ingredient>& ingredients) const {
        // Without this test the loop below would accept an empty list, and a recipe with no
        // ingredients would pass as makeable.
        if (ingredients.empty())
            return false;
        for (const Ingredient& i : ingredients) {
            // Only the kind of item matters; the amount the recipe asks for is not compared with
            // anything.
            if (!Has(i.Item))
                return false;
        }
        return true;
    }
    // One of the two lists must be complete by itself; ingredients from both are not mixed.
    bool CanMake(const Recipe& recipe) const {
        return CanMake(recipe.Ingredients) ||
               (recipe.AlternativeIngredients && CanMake(*recipe.AlternativeIngredients));
    }
    // The voxel tab is the creative palette; survival never shows it.
    static bool IsShownInSurvival(InventorySection section) {
        return section != InventorySection::Voxel;
    }
    // Asked only while the set grows. The test's own loop does not ask it, so a gift recipe must
    // still have obtainable ingredients, although its product does not count as a source for other
    // recipes.
    static bool IsOpenWithoutGift(const Recipe& recipe) {
        if (recipe.Receipt == ReceiptType::Gift)
            return false;
        // A free recipe that asks for videos is open only in creative worlds.
        return recipe.Receipt != ReceiptType::Free || recipe.VideoCost <= 0;
    }

private:
    void AddKind(const std::string& name) {
        const VoxelKind* kind = _catalogue->FindKind(name);
        // What enters the set is the drop, not the voxel. A name the catalogue doesn't know, or a
        // kind without a drop, adds nothing and raises no failure here.
        if (kind != nullptr && kind->Drop != nullptr)
            _have.insert(kind->Drop);
    }
    void AddTerrain(const WorldDefinition& world) {
        AddKind(world.Bedrock);
        for (const BiomeDefinition& biome : world.Biomes) {
            for (const std::string* name : {&biome.Surface, &biome.Subsurface, &biome.Stone,
                                            &biome.Shore, &biome.Cactus, &biome.Grass})
                AddKind(*name);
            for (const std::string& flower : biome.Flowers)
                AddKind(flower);
            for (const TreeSettings& tree : biome.Trees) {
                AddKind(tree.Trunk);
                AddKind(tree.Leaves);
            }
        }
        for (const OreSettings& ore : world.Ores)
            AddKind(ore.Kind);
        for (const LayerSettings& layer : world.Layers)
            AddKind(layer.Kind);
    }
    // Fires, furnaces, fishing and craftable recipes, until nothing new comes.
    void Close() {
        // Repeats because one source can open another. If recipe A needs the product of a recipe B
        // that comes later, the first pass adds B's product, the second A's, and a pass that adds
        // nothing ends the loop. It must end, since the set only grows and the items are finite.
        for (bool grew = true; grew;) {
            const std::size_t before = _have.size();
            // Walks a copy, as the body inserts into the set. Walking the set itself would visit a
            // new item or not depending on its address; this way it waits for the next pass.
            for (const ItemDefinition* item :
                 std::vector<const ItemDefinition*>(_have.begin(), _have.end())) {
                const bool isCooked = item->ActionCategory == ActionType::CanCooking &&
                                      !item->IsItemAsFuel && item->CookingType != CookingType::None;
                // Fuel that leaves something behind counts too, whatever its cooking type. Having
                // the item is enough; no furnace or fire is looked for in the set.
                if ((isCooked || item->IsItemAsFuel) && item->AddAfterCookItem != nullptr)
                    _have.insert(item->AddAfterCookItem);
                if (item->name == FISHING_ROD)
                    _have.insert(_catalogue->FindItem(CATCH));
            }
            for (const auto& [section, folder] : RecipeBook::SECTIONS) {
                if (!IsShownInSurvival(section))
                    continue;
                for (const Recipe& recipe : _book->Section(section)) {
                    if (IsOpenWithoutGift(recipe) && CanMake(recipe))
                        _have.insert(recipe.ItemToAdd);
                }
            }
            // Nothing is ever erased, so comparing sizes is enough to see whether this pass added
            // an item.
            grew = _have.size() > before;
        }
    }

    const VoxelCatalogue* _catalogue;
    const RecipeBook* _book;
    std::set<const ItemDefinition*> _have;
};

class SurvivalSourcesTest : public ::testing::Test {
protected:
    // Loaded once for the suite, since the tests only read the data. The catalogue comes first
    // because the recipes and the loot are resolved against it.
    static void SetUpTestSuite() {
        const Resources resources = Resources::Default();
        catalogue = VoxelCatalogue::Load(resources);
        book = RecipeBook::Load(resources, catalogue);
        loot = LootSpawnTable::LoadAll(resources, *catalogue);
        worlds = WorldDefinition::LoadByType(resources);
    }
    static void TearDownTestSuite() {
        book.reset();
        catalogue.reset();
        loot.clear();
        worlds.clear();
    }
    static inline std::shared_ptr<const VoxelCatalogue> catalogue;
    static inline std::shared_ptr<const RecipeBook> book;
    static inline std::vector<LootSpawnTable> loot;
    static inline std::vector<WorldDefinition> worlds;
};

TEST_F(SurvivalSourcesTest, EverySurvivalRecipeCanBeMadeFromWhatSurvivalGives) {
    const SurvivalSources sources(*catalogue, *book, loot, worlds);
    std::vector<std::string> deadEnds;
    for (const auto& [section, folder] : RecipeBook::SECTIONS) {
        if (!SurvivalSources::IsShownInSurvival(section))
            continue;
        for (const Recipe& recipe : book->Section(section)) {
            if (recipe.ItemToAdd->GameType == GameMode::CreativeMode)
                continue;
            // Collects each dead end as folder/item instead of stopping at the first, so a single
            // run shows them all.
            if (!sources.CanMake(recipe))
                deadEnds.push_back(std::string(folder) + "/" + recipe.ItemToAdd->name);
        }
    }
    EXPECT_THAT(deadEnds, IsEmpty());
}

// The sources the walk above relies on for the blocks that were once dead ends.
TEST_F(SurvivalSourcesTest, TheOnceMissingIngredientsHaveASurvivalSource) {
    const SurvivalSources sources(*catalogue, *book, loot, worlds);
    std::vector<std::string> missing;
    for (const char* name : {"Apple", "Stone", "Clay", "HayBale", "Paper", "GoldIngot", "WoolRed",
                             "WoolBlue", "WoolGreen", "Leather", "Feather", "Bone"}) {
        // Asks about the ingredient directly, so a lost source is named here itself and not only
        // through the recipes that depend on it.
        if (!sources.Has(catalogue->FindItem(name)))
            missing.emplace_back(name);
    }
    EXPECT_THAT(missing, IsEmpty());
}

} // namespace
} // namespace hm
