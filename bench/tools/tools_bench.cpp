// The player's tools on the main thread of the real game: one TNT blast of radius 4 (voxel
// damage, drops, light and remesh requests), ten TNT chained in one frame, and one fixed
// physics step with 200 arrows in flight.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game_runtime.h"
#include "app/sim_world.h"
#include "core/object_pool.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/voxel/world/item_drop.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_runtime.h"
#include "player/arrow.h"
#include "player/tnt.h"

namespace hm {
namespace {

// The game on a new flat world in a folder of its own, with the start's frames run.
class ToolsBenchWorld {
public:
    ToolsBenchWorld() {
        Log::SetMinimumLevel(LogLevel::Error);
        _folder = std::filesystem::temp_directory_path() / "hm_tools_bench";
        std::filesystem::remove_all(_folder);
        RuntimeOptions options;
        options.dataDir = _folder.string();
        options.memoryStore = true;
        _runtime = std::make_unique<GameRuntime>(options);
        PrepareSimWorld(*_runtime, {"Bench", WorldGeneratorType::Flat, GameMode::SurvivalMode}, 7);
        Engine& engine = _runtime->GetEngine();
        engine.LoadScene("World");
        for (int i = 0; i < 30; ++i)
            engine.Tick(1.0f / 60.0f);
        World = VoxelWorld::Of(engine.ActiveScene());
        Ground = World->GetTerrainHeight(0, 0);
    }
    ~ToolsBenchWorld() {
        _runtime.reset();
        std::filesystem::remove_all(_folder);
    }

    Engine& GetEngine() { return _runtime->GetEngine(); }

    TNT* PlaceTnt(const IVec3& cell, int radius) {
        const VoxelKind* kind = World->Catalogue().FindKind("TNT");
        if (!World->PlaceVoxel(cell, *kind, 0))
            return nullptr;
        WorldChunk* chunk = World->GetChunk(DVec3(cell));
        GameObject* model = World->GetModelObject(*chunk, LocalIndexOfVoxel(cell));
        TNT* tnt = model != nullptr ? model->GetComponent<TNT>() : nullptr;
        if (tnt != nullptr) {
            tnt->_minRadius = radius;
            tnt->_maxRadius = radius + 1;
        }
        return tnt;
    }
    // Lets the frame's destroy queue and the drops' physics settle between measured blasts.
    void Settle(int frames) {
        for (int i = 0; i < frames; ++i)
            GetEngine().Tick(1.0f / 60.0f);
    }
    // The blasts' drops would weigh on every later physics step; the next benchmark starts
    // without them.
    void ClearDrops() {
        for (ItemDrop* drop : World->Runtime()->Drops())
            GetEngine().Destroy(drop->GetGameObject());
        Settle(1);
    }

    VoxelWorld* World = nullptr;
    int Ground = 0;

private:
    std::filesystem::path _folder;
    std::unique_ptr<GameRuntime> _runtime;
};

ToolsBenchWorld& TheWorld() {
    static ToolsBenchWorld world;
    return world;
}

// Each blast gets fresh ground: the sites march along x, 12 cells apart, inside the start area.
IVec3 NextSite(int& site) {
    const int index = site++ % 36;
    return {-30 + 12 * (index % 6), TheWorld().Ground, -30 + 12 * (index / 6)};
}

void RestoreGround(const IVec3& centre, int reach) {
    VoxelWorld& world = *TheWorld().World;
    const std::uint16_t dirt = world.Catalogue().FindKind("Dirt")->Index;
    for (int x = -reach; x <= reach; ++x)
        for (int y = -reach; y <= reach; ++y)
            for (int z = -reach; z <= reach; ++z) {
                const IVec3 cell = centre + IVec3(x, y, z);
                if (cell.y < TheWorld().Ground)
                    world.SetVoxelKind(cell, dirt);
            }
}

// Voxels the blasts broke, as a counter beside the time.
struct BrokenCount {
    BrokenCount()
        : counting(TheWorld().World->OnVoxelDestroyed,
                   [this](WorldChunk&, int, const VoxelKind&) { ++broken; }) {}
    long broken = 0;
    Subscription counting;
};

void BM_TntBlastRadius4(benchmark::State& state) {
    ToolsBenchWorld& bench = TheWorld();
    BrokenCount count;
    int site = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const IVec3 cell = NextSite(site);
        RestoreGround(cell, 5);
        bench.Settle(2);
        TNT* tnt = bench.PlaceTnt(cell, 4);
        if (tnt == nullptr) {
            state.SkipWithError("the TNT was not placed");
            break;
        }
        state.ResumeTiming();
        tnt->ExplosionNow();
        state.PauseTiming();
        bench.Settle(2);
        state.ResumeTiming();
    }
    state.counters["broken"] =
        benchmark::Counter(static_cast<double>(count.broken), benchmark::Counter::kAvgIterations);
    bench.ClearDrops();
}
BENCHMARK(BM_TntBlastRadius4)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_TenTntChainedInOneFrame(benchmark::State& state) {
    ToolsBenchWorld& bench = TheWorld();
    BrokenCount count;
    int site = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const IVec3 start = NextSite(site);
        RestoreGround(start + IVec3(5, 0, 0), 10);
        bench.Settle(2);
        std::vector<TNT*> row;
        // Side by side, each with the largest radius: the worst of the draws.
        for (int i = 0; i < 10; ++i)
            row.push_back(bench.PlaceTnt(start + IVec3(i - 4, 0, 0), 4));
        state.ResumeTiming();
        row.front()->ExplosionNow();
        state.PauseTiming();
        bench.Settle(2);
        state.ResumeTiming();
    }
    state.counters["broken"] =
        benchmark::Counter(static_cast<double>(count.broken), benchmark::Counter::kAvgIterations);
    bench.ClearDrops();
}
BENCHMARK(BM_TenTntChainedInOneFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ArrowsInFlightPhysicsStep(benchmark::State& state) {
    ToolsBenchWorld& bench = TheWorld();
    const int count = static_cast<int>(state.range(0));
    Engine& engine = bench.GetEngine();
    PhysicsWorld* physics = engine.System<PhysicsWorld>();
    const float step = engine.GetTime().fixedDeltaTime;
    std::vector<Arrow*> arrows;
    for (int i = 0; i < count; ++i) {
        GameObject* object = ObjectPool::instance->TakeFromPool(Arrow::NAME_ARROW_IN_POOL);
        arrows.push_back(object->GetComponent<Arrow>());
    }
    auto launch = [&] {
        for (int i = 0; i < count; ++i) {
            Arrow& arrow = *arrows[static_cast<std::size_t>(i)];
            // Spread over the start area, high above the ground, flying level.
            const DVec3 from(-24.0 + (i % 20) * 2.5, bench.Ground + 12.0 + (i / 20) * 0.5,
                             -20.0 + (i % 7));
            arrow.GetTransform().SetPosition(bench.World->ToScenePosition(from));
            arrow.ActivateArrow(5, 1.0f, 1000.0f, 30.0f, {0.0f, 0.0f, 1.0f}, false);
        }
    };
    launch();
    int steps = 0;
    for (auto _ : state) {
        for (Arrow* arrow : arrows)
            arrow->FixedUpdate();
        physics->Step(step);
        if (++steps == 40) {
            state.PauseTiming();
            launch();
            steps = 0;
            state.ResumeTiming();
        }
    }
    for (Arrow* arrow : arrows)
        arrow->DeactivateArrow();
}
BENCHMARK(BM_ArrowsInFlightPhysicsStep)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hm

BENCHMARK_MAIN();
