// Costs of the world records and the world list: writing the player's record of a full
// inventory, and opening the menu's world list over ten saved worlds.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/game_runtime.h"
#include "items/slots_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/save_dictionary.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/pointer_dispatcher.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "worlds/in_world_saver.h"
#include "worlds/meta_data.h"
#include "worlds/meta_data_saver.h"
#include "worlds/survival_creative_window.h"

namespace hm {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The player's record with all 48 stacks carried, the slots holding their indexes.
void BM_SaveWorldDataOf48Stacks(benchmark::State& state) {
    auto catalogue = std::make_shared<VoxelCatalogue>();
    for (int i = 0; i < 48; ++i) {
        ItemDefinition item;
        item.name = item.title = "Item" + std::to_string(i);
        item.MaxQuantity = 64.0f;
        catalogue->AddItem(std::move(item));
    }
    Engine engine;
    InWorldSaver* saver = nullptr;
    engine.RegisterScene("World", [&](Scene& scene) {
        GameObject& player = scene.CreateObject("Player");
        PlayerAvatar& avatar = player.AddComponent<PlayerAvatar>(catalogue);
        player.AddComponent<SlotsManager>(Ref<PlayerAvatar>(avatar));
        saver = &scene.CreateObject("WorldData").AddComponent<InWorldSaver>();
    });
    engine.LoadScene("World");
    engine.Tick(FRAME);
    PlayerAvatar& avatar = *engine.ActiveScene()->FindFirstActiveComponent<PlayerAvatar>();
    for (int i = 0; i < 48; ++i)
        avatar.AddInventoryItem(catalogue->Items()[static_cast<std::size_t>(i)].item, 17.0f, true);
    SaveDictionary dictionary;
    for (auto _ : state) {
        saver->OnSaveGame(dictionary);
        benchmark::DoNotOptimize(dictionary);
    }
    state.counters["bytes"] = static_cast<double>(dictionary.Find("WorldData")->size());
}
BENCHMARK(BM_SaveWorldDataOf48Stacks);

// From entering the menu to the world list built and shown, with ten worlds on disk and in
// the store (the presets already installed), as a returning player sees it.
void BM_MenuStartToWorldListOfTenWorlds(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hm_worlds_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    RuntimeOptions options;
    options.dataDir = folder.string();
    options.memoryStore = true;
    GameRuntime runtime(options);
    Engine& engine = runtime.GetEngine();
    KeyValueStore& store = engine.Store();
    store.SetInt(SurvivalCreativeWindow::PRESET_KEY, 1);
    std::filesystem::create_directories(folder / "worlds" / "Survival");
    for (int i = 0; i < 10; ++i) {
        const std::string name = "World " + std::to_string(i);
        std::ofstream(folder / "worlds" / "Survival" / (name + ".bytes"))
            << std::string(40000, 'x');
        WriteMetaData(store, MetaDataSaver::MetaKey(GameMode::SurvivalMode, name),
                      MetaData("02/02/2026", GameMode::SurvivalMode, i, WorldGeneratorType::Flat));
    }
    std::size_t listed = 0;
    for (auto _ : state) {
        engine.LoadScene("MainMenu");
        engine.Tick(FRAME);
        PressWidget(engine, "UI/MainMenuWindow/Panel/Play");
        engine.Tick(FRAME);
        listed = engine.ActiveScene()
                     ->FindFirstActiveComponent<SurvivalCreativeWindow>()
                     ->Slots()
                     .size();
    }
    state.counters["listed"] = static_cast<double>(listed);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MenuStartToWorldListOfTenWorlds)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hm

BENCHMARK_MAIN();
