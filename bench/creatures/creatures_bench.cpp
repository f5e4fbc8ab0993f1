// One main-thread frame of 64 creatures on a hilly stone field: their state machines, their
// navigation agents (paths included) and the physics step, with a player among them so that
// some chase, some flee and the rest wander.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/game_installer.h"
#include "core/object_pool.h"
#include "creatures/creature_prefabs.h"
#include "creatures/creature_template.h"
#include "creatures/enemy.h"
#include "creatures/enemy_stats_visualisator.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_world.h"
#include "platform/nav/voxel_nav_link.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_manager.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/world_definition.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {
namespace {

// Builds a small stone world inside a Field, spreads pooled creatures round a player, runs it for
// ten simulated seconds and then times single engine ticks. Height is the one source of the
// terrain: HillChunk fills voxels from it and Field stands the creatures on it, so the two agree.
// The order in the Field constructor matters: the scene is loaded and ticked, chunks go in,
// navigation is built over them, creatures leave their pools, and the warm-up runs last.
constexpr float FRAME = 1.0f / 60.0f;
constexpr int FIELD = 4; // chunks -FIELD..FIELD-1 on x and z
constexpr int CREATURES = 64;
// HillChunk writes this number straight into the voxels, so it has to be the index of the Stone
// kind that Field adds to the catalogue.
constexpr std::uint16_t STONE = 1;

// Gentle hills 4 to 9 high, so paths climb and drop.
int Height(int x, int z) {
    // Integer division and % round toward zero, so negative coordinates can leave a negative
    // remainder; adding the modulus and taking % again brings it back into range. For x = -10, z =
    // 0 the first term goes -70 / 16 = -4, -4 % 3 = -1, then 2; the second goes -1, then 3; the
    // height is 4 + 2 + 3 = 9.
    return 4 + ((x * 7 + z * 13) / 16 % 3 + 3) % 3 + ((x / 6 + z / 5) % 4 + 4) % 4;
}

std::unique_ptr<ChunkVoxels> HillChunk(int cx, int cz) {
    auto voxels = std::make_unique<ChunkVoxels>();
    // Heights are asked for in world coordinates, so the hills run on across chunk borders. The
    // tallest column fills y 0 to 8, which has to fit in one chunk.
    for (int z = 0; z < CHUNK_SIZE; ++z)
        for (int x = 0; x < CHUNK_SIZE; ++x)
            for (int y = 0; y < Height(cx * CHUNK_SIZE + x, cz * CHUNK_SIZE + z); ++y)
                voxels->At(x, y, z).Kind = STONE;
    return voxels;
}

CreatureTemplate Kind(std::string name, CreatureKind kind) {
    CreatureTemplate t;
    t.Name = std::move(name);
    t.Kind = kind;
    // Read from t.Name, since name has already been moved from.
    t.Rig = t.Name;
    t.MaxHealth = 10;
    t.WalkSpeed = 1.0f;
    t.RunSpeed = 3.5f;
    t.RangeOfView = 10.0f;
    t.MaxTimeToChangePoint = 3.0f;
    t.DistanceToCanAttack = 1.5f;
    t.Damage = 0;
    t.DistanceToRun = 5.0f;
    t.BoxSize = {0.8f, 1.2f, 0.8f};
    return t;
}

class Field {
public:
    Field() {
        Log::SetSink([](LogLevel, std::string_view) {});
        auto catalogue = std::make_shared<VoxelCatalogue>();
        VoxelKind stone;
        stone.name = "Stone";
        stone.title = "Stone";
        stone.IsSolid = true;
        catalogue->AddKind(stone);
        auto kinds = std::make_shared<CreatureTemplates>();
        kinds->Kinds = {Kind("Cow", CreatureKind::Harmless), Kind("Wolf", CreatureKind::Agressive),
                        Kind("Zombie", CreatureKind::Zombie)};
        RegisterCreaturePrefabs(engine.Prefabs(), kinds);
        engine.RegisterScene("World", [catalogue, kinds](Scene& scene) {
            scene.CreateObject("Installers").AddComponent<GameInstaller>();
            std::vector<PoolManagerEntry> pools;
            // Each pool could hold the whole crowd; the mix below takes 32 cows, 16 wolves and 16
            // zombies.
            for (const CreatureTemplate& kind : kinds->Kinds)
                pools.push_back({kind.Name, "Prefabs/" + kind.Name, CREATURES, false});
            scene.CreateObject("ObjectPool").AddComponent<ObjectPool>(pools);
            VoxelWorld& world =
                scene.CreateObject("VoxelWorld").AddComponent<VoxelWorld>(catalogue);
            WorldDefinition definition;
            definition.WaterLevel = 0;
            world.SetWorldDefinition(definition);
            GameObject& player = scene.CreateObject("Player");
            player.AddComponent<PlayerAvatar>(catalogue).SetLife(1000000);
            player.GetTransform().SetPosition({0.5f, 12.0f, 0.5f});
            world.PlayerObject = player;
        });
        engine.LoadScene("World");
        engine.Tick(FRAME);
        VoxelWorld& world = *VoxelWorld::Of(engine.ActiveScene());
        for (int cx = -FIELD; cx < FIELD; ++cx)
            for (int cz = -FIELD; cz < FIELD; ++cz)
                world.InsertLoadedChunk({cx, 0, cz}, HillChunk(cx, cz));
        link = std::make_unique<VoxelNavLink>(world, nav);
        link->BuildAllChunks();
        const char* pools[] = {"Cow", "Wolf", "Zombie", "Cow"};
        for (int i = 0; i < CREATURES; ++i) {
            GameObject* mob = ObjectPool::instance->TakeFromPool(pools[i % 4]);
            // A spiral round the player: the inner ones notice it, the outer ones wander.
            const float angle = static_cast<float>(i) * 0.9f;
            // The radius grows from 3 to 53.4, which must stay inside the field. With a view range
            // of 10, the first nine creatures (i = 8 gives 9.4) start within sight distance.
            const float radius = 3.0f + static_cast<float>(i) * 0.8f;
            const float x = std::cos(angle) * radius;
            const float z = std::sin(angle) * radius;
            // floor, not a bare cast, picks the column: x = -0.5 belongs to column -1, while a
            // cast would give 0.
            mob->GetTransform().SetPosition(
                {x,
                 static_cast<float>(
                     Height(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(z)))),
                 z});
        }
        // Past the wake-up and the first idle times, into steady play.
        for (int i = 0; i < 600; ++i)
            engine.Tick(FRAME);
    }
    ~Field() {
        // The link works on the scene's VoxelWorld, so it goes before the engine shuts down.
        link.reset();
        engine.Shutdown();
    }

    // The systems below take a reference to the engine, so it is declared first: built before them
    // and destroyed after them.
    Engine engine;
    NavWorld nav{engine};
    PhysicsWorld physics{engine};
    TweenManager tweens{engine};
    std::unique_ptr<VoxelNavLink> link;
};

void BM_Creatures64Frame(benchmark::State& state) {
    Field field;
    for (auto _ : state)
        field.engine.Tick(FRAME);
    std::vector<Enemy*> mobs;
    field.engine.ActiveScene()->FindAllComponents(mobs);
    state.counters["creatures"] = static_cast<double>(mobs.size());
}
BENCHMARK(BM_Creatures64Frame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hm

BENCHMARK_MAIN();
