// The living world's speed: a new world from the scene's start to its initialised notification
// (every chunk within the visible distance generated on all cores and joined), and the
// streaming that follows a player walking one chunk.
#include <algorithm>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/res/resources.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/world_definition.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_runtime.h"

namespace hm {
namespace {

struct GameData {
    std::shared_ptr<const VoxelCatalogue> Catalogue;
    std::vector<WorldDefinition> Definitions;
};

const GameData& Data() {
    static const GameData data = [] {
        Log::SetMinimumLevel(LogLevel::Error);
        const Resources resources = Resources::Default();
        return GameData{VoxelCatalogue::Load(resources), WorldDefinition::LoadByType(resources)};
    }();
    return data;
}

// A world scene of its own: the voxel world with its runtime and a player at the origin.
class BenchWorld {
public:
    BenchWorld(WorldGeneratorType type, int distance) {
        _engine.RegisterScene("World", [&](Scene& scene) {
            GameObject& object = scene.CreateObject("VoxelWorld");
            World = &object.AddComponent<VoxelWorld>(Data().Catalogue);
            WorldDefinition definition = Data().Definitions[static_cast<std::size_t>(type)];
            definition.Seed = 2024;
            World->SetWorldDefinition(definition);
            World->VisibleDistance = distance;
            Runtime =
                &object.AddComponent<VoxelWorldRuntime>(std::filesystem::temp_directory_path());
            Player = &scene.CreateObject("Player");
            World->PlayerObject = Player;
        });
    }
    ~BenchWorld() { _engine.Shutdown(); }

    void Start() {
        _engine.LoadScene("World");
        _engine.Tick(1.0f / 60.0f);
    }
    void Step() { _engine.Tick(1.0f / 60.0f); }

    VoxelWorld* World = nullptr;
    VoxelWorldRuntime* Runtime = nullptr;
    GameObject* Player = nullptr;

private:
    Engine _engine;
};

void BM_NewWorldToInitialised(benchmark::State& state) {
    const auto type = static_cast<WorldGeneratorType>(state.range(0));
    const int distance = static_cast<int>(state.range(1));
    Data();
    std::size_t chunks = 0, uniform = 0, shared = 0, bytes = 0;
    for (auto _ : state) {
        auto world = std::make_unique<BenchWorld>(type, distance);
        world->Start();
        if (!world->World->IsInitialised())
            state.SkipWithError("the world did not initialise in its first frame");
        chunks = world->World->ChunkCount();
        state.PauseTiming(); // tearing the world down is not part of starting it
        // Chunks whose every slot holds one record (open air, solid rock), and those of them
        // that read a shared buffer instead of their own.
        uniform = shared = bytes = 0;
        for (const WorldChunk* chunk : world->World->Chunks()) {
            const auto voxels = chunk->CopyVoxels();
            uniform += std::all_of(voxels->Voxels.begin(), voxels->Voxels.end(),
                                   [&](const Voxel& v) { return v == voxels->Voxels[0]; })
                           ? 1
                           : 0;
            shared += chunk->IsShared() ? 1 : 0;
            bytes += chunk->StorageBytes();
        }
        world.reset();
        state.ResumeTiming();
    }
    state.counters["chunks"] = static_cast<double>(chunks);
    state.counters["uniform"] = chunks ? static_cast<double>(uniform) / chunks : 0.0;
    state.counters["shared"] = chunks ? static_cast<double>(shared) / chunks : 0.0;
    // Mean voxel storage per chunk: only the planes a chunk owns; shared planes cost it nothing.
    state.counters["voxel_KiB"] = chunks ? static_cast<double>(bytes) / 1024.0 / chunks : 0.0;
    state.SetLabel(std::string(WorldGeneratorTypeName(type)));
}

void BM_StreamOneChunkStep(benchmark::State& state) {
    Data();
    BenchWorld world(WorldGeneratorType::Standart, static_cast<int>(state.range(0)));
    world.Start();
    float x = 0.5f;
    for (auto _ : state) {
        x += 16.0f;
        world.Player->GetTransform().SetPosition({x, 80.0f, 0.5f});
        do {
            world.Step();
        } while (!world.Runtime->Streamer().IsFilled(world.Runtime->FocusPosition()));
    }
}

BENCHMARK(BM_NewWorldToInitialised)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {4}})
    ->Args({0, 6})
    ->Args({0, 8})
    ->Args({0, 16})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_StreamOneChunkStep)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace hm

BENCHMARK_MAIN();
