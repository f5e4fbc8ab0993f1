// Costs of the item rules: adding to a nearly full item list, the ingredient check over a
// recipe section of the game's data, and one frame of 100 burning fires.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "crafting/craft.h"
#include "crafting/fire_cooking.h"
#include "crafting/recipe_book.h"
#include "items/slots_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/res/resources.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"

namespace hm {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// 48 kinds of item; their maximum is out of reach, so merges never overflow.
std::shared_ptr<VoxelCatalogue> ManyItems() {
    auto catalogue = std::make_shared<VoxelCatalogue>();
    for (int i = 0; i < 48; ++i) {
        ItemDefinition item;
        item.name = item.title = "Item" + std::to_string(i);
        item.MaxQuantity = 1.0e9f;
        catalogue->AddItem(std::move(item));
    }
    return catalogue;
}

// A world scene's player with 47 stacks of different items, the slots listening when asked.
struct InventoryScene {
    explicit InventoryScene(bool withSlots) {
        engine.RegisterScene("World", [&](Scene& scene) {
            GameObject& player = scene.CreateObject("Player");
            avatar = &player.AddComponent<PlayerAvatar>(catalogue);
            if (withSlots)
                scene.CreateObject("Inventory").AddComponent<SlotsManager>();
        });
        engine.LoadScene("World");
        engine.Tick(FRAME);
        for (int i = 0; i < 47; ++i)
            avatar->AddInventoryItem(catalogue->Items()[static_cast<std::size_t>(i)].item, 1.0f,
                                     true);
    }
    ~InventoryScene() { engine.Shutdown(); }

    Engine engine;
    std::shared_ptr<VoxelCatalogue> catalogue = ManyItems();
    PlayerAvatar* avatar = nullptr;
};

// The worst merge: the only stack of the item is the last of 47.
void BM_AddInventoryItemInto47Stacks(benchmark::State& state) {
    InventoryScene scene(state.range(0) != 0);
    const ItemDefinition* last = scene.catalogue->Items()[46].item;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.avatar->AddInventoryItem(last, 1.0f, true));
}
BENCHMARK(BM_AddInventoryItemInto47Stacks)->Arg(0)->Arg(1)->ArgName("slots");

// A 48th stack started (the slots give it the last backpack entry) and removed again.
void BM_AddInventoryItemNewStackAndRemoveIt(benchmark::State& state) {
    InventoryScene scene(true);
    SlotsManager* slots = scene.engine.ActiveScene()->FindFirstActiveComponent<SlotsManager>();
    const ItemDefinition* fresh = scene.catalogue->Items()[47].item;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.avatar->AddInventoryItem(fresh, 1.0f, true));
        scene.avatar->ChangeItemQuantity(47, -1.0f, slots->SlotShowing(47));
    }
}
BENCHMARK(BM_AddInventoryItemNewStackAndRemoveIt);

// The panel's check of every recipe of a section, with the game's recipes and a player holding
// a bit of everything the early game gathers.
void BM_IngredientCheckOfASection(benchmark::State& state) {
    const Resources resources = Resources::Default();
    const std::shared_ptr<const VoxelCatalogue> catalogue = VoxelCatalogue::Load(resources);
    const std::shared_ptr<const RecipeBook> book = RecipeBook::Load(resources, catalogue);
    const auto section = static_cast<InventorySection>(state.range(0));
    Engine engine;
    Craft* craft = nullptr;
    PlayerAvatar* avatar = nullptr;
    engine.RegisterScene("World", [&](Scene& scene) {
        avatar = &scene.CreateObject("Player").AddComponent<PlayerAvatar>(catalogue);
        scene.CreateObject("Inventory").AddComponent<SlotsManager>();
        craft = &scene.CreateObject("Craft").AddComponent<Craft>(book);
    });
    engine.LoadScene("World");
    engine.Tick(FRAME);
    for (const char* name : {"OakLog", "OakPlanks", "Stick", "Cobblestone", "Coal", "IronOre",
                             "IronIngot", "Sand", "Dirt", "WoolWhite", "String", "Leather",
                             "RawMeat", "Apple", "Feather", "Clay", "Stone", "HayBale"})
        avatar->AddInventoryItem(catalogue->FindItem(name), 20.0f, true);
    const std::vector<const Recipe*>& recipes = craft->GetRecipes(section);
    for (auto _ : state) {
        int craftable = 0;
        for (const Recipe* recipe : recipes)
            craftable += craft->FindIngredientsToUse(*recipe) != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(craftable);
    }
    state.counters["recipes"] = static_cast<double>(recipes.size());
    engine.Shutdown();
}
BENCHMARK(BM_IngredientCheckOfASection)
    ->Arg(static_cast<int>(InventorySection::Build))
    ->Arg(static_cast<int>(InventorySection::Armor))
    ->Arg(static_cast<int>(InventorySection::TreatedResources))
    ->Arg(static_cast<int>(InventorySection::Voxel))
    ->ArgName("section");

// 100 lit fires that never run out: fuel, raw food and room for what they make.
struct FireScene {
    FireScene() {
        ItemDefinition ash;
        ash.name = ash.title = "Ash";
        ash.MaxQuantity = 1.0e9f;
        const ItemDefinition& byProduct = catalogue->AddItem(ash);
        ItemDefinition log;
        log.name = log.title = "Log";
        log.MaxQuantity = 1.0e9f;
        log.IsItemAsFuel = true;
        log.CookingTime = 25.0f;
        log.AddAfterCookItem = &byProduct;
        fuel = &catalogue->AddItem(log);
        ItemDefinition cooked;
        cooked.name = cooked.title = "Cooked";
        cooked.MaxQuantity = 1.0e9f;
        const ItemDefinition& product = catalogue->AddItem(cooked);
        ItemDefinition raw;
        raw.name = raw.title = "Raw";
        raw.MaxQuantity = 1.0e9f;
        raw.ActionCategory = ActionType::CanCooking;
        raw.CookingType = CookingType::All;
        raw.CookingTime = 10.0f;
        raw.CountToCanCook = 1;
        raw.AddAfterCookItem = &product;
        food = &catalogue->AddItem(raw);

        engine.RegisterScene("World", [&](Scene& scene) {
            for (int i = 0; i < 100; ++i) {
                GameObject& object = scene.CreateObject("Fire");
                object.GetTransform().SetLocalPosition({static_cast<float>(i) * 3.0f, 60.0f, 0.0f});
                fires.push_back(&object.AddComponent<FireCooking>(i % 2 == 0 ? CookingType::Fire
                                                                             : CookingType::Oven));
            }
        });
        engine.LoadScene("World");
        engine.Tick(FRAME);
        for (FireCooking* fire : fires) {
            fire->FuelSlotItem = {fuel, 1.0e8f};
            fire->FireSlotItems[0] = {food, 1.0e8f};
            fire->StartIgniteInFire();
        }
        engine.Tick(FRAME);
    }
    ~FireScene() { engine.Shutdown(); }

    Engine engine;
    std::shared_ptr<VoxelCatalogue> catalogue = std::make_shared<VoxelCatalogue>();
    const ItemDefinition* fuel = nullptr;
    const ItemDefinition* food = nullptr;
    std::vector<FireCooking*> fires;
};

// The fires' own work in one frame.
void BM_HundredBurningFiresOneFrame(benchmark::State& state) {
    FireScene scene;
    for (auto _ : state) {
        for (FireCooking* fire : scene.fires)
            fire->Update();
    }
    state.counters["burning"] = static_cast<double>(scene.fires.size());
}
BENCHMARK(BM_HundredBurningFiresOneFrame);

// The same frame as the engine runs it, with its own per-frame steps around the fires.
void BM_HundredBurningFiresEngineTick(benchmark::State& state) {
    FireScene scene;
    for (auto _ : state)
        scene.engine.Tick(FRAME);
}
BENCHMARK(BM_HundredBurningFiresEngineTick);

} // namespace
} // namespace hm

BENCHMARK_MAIN();
