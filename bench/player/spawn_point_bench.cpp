// The free respawn's place search on a generated Standart world: with the start area loaded
// and the ring's far candidates answered by the generator, for a player standing on a hill
// (most candidates qualify), on the ground, and below the world (none does: the fallback and
// its lift out of the ground).
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/res/resources.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/world_definition.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_runtime.h"
#include "player/random_spawn_point.h"

namespace hm {
namespace {

class StandartWorld {
public:
    StandartWorld() {
        Log::SetMinimumLevel(LogLevel::Error);
        const Resources resources = Resources::Default();
        _catalogue = VoxelCatalogue::Load(resources);
        const std::vector<WorldDefinition> definitions = WorldDefinition::LoadByType(resources);
        _engine.RegisterScene("World", [&, definitions](Scene& scene) {
            GameObject& object = scene.CreateObject("VoxelWorld");
            World = &object.AddComponent<VoxelWorld>(_catalogue);
            WorldDefinition definition =
                definitions[static_cast<std::size_t>(WorldGeneratorType::Standart)];
            definition.Seed = 2024;
            World->SetWorldDefinition(definition);
            World->VisibleDistance = 4;
            object.AddComponent<VoxelWorldRuntime>(std::filesystem::temp_directory_path());
            World->PlayerObject = scene.CreateObject("Player");
        });
        _engine.LoadScene("World");
        _engine.Tick(1.0f / 60.0f);
    }
    ~StandartWorld() { _engine.Shutdown(); }

    VoxelWorld* World = nullptr;

private:
    std::shared_ptr<const VoxelCatalogue> _catalogue;
    Engine _engine;
};

StandartWorld& TheWorld() {
    static StandartWorld world;
    return world;
}

// Arg: the player's height above the ground at the origin (-1000: below the world).
void BM_RandomSpawnPoint(benchmark::State& state) {
    const VoxelWorld& world = *TheWorld().World;
    const float ground = static_cast<float>(world.GetTerrainHeight(DVec3{0.5, 0.0, 0.5}));
    const float above = static_cast<float>(state.range(0));
    const Vec3 player{0.5f, above < -100.0f ? -31.0f : ground + above, 0.5f};
    Random random(3);
    bool isFallback = false;
    for (auto _ : state) {
        SpawnPointResult found = RandomSpawnPoint(world, player, random);
        if (found.IsFallback)
            found.Point = LiftToFreeSpace(world, found.Point);
        isFallback = found.IsFallback;
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(isFallback ? "fallback" : "drawn");
}

BENCHMARK(BM_RandomSpawnPoint)->Arg(30)->Arg(0)->Arg(-1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hm

BENCHMARK_MAIN();
