// One frame of the first-person controller: look, a walking move against the voxels and the
// crosshair ray, on a stone floor, circling so the walk never leaves it.
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_collision_source.h"

namespace hm {
namespace {

// Builds a small voxel floor with a player on it and times the controller's update by itself.
// StoneCatalogue supplies the single kind the floor is made of, and BenchPlayer wires world,
// physics, player and camera together in its constructor. One engine tick must come before the
// timed loop, which then calls the controller directly, so the rest of the engine's frame stays
// out of the figure.
std::shared_ptr<const VoxelCatalogue> StoneCatalogue() {
    auto catalogue = std::make_shared<VoxelCatalogue>();
    VoxelKind stone;
    stone.name = "Stone";
    stone.title = "Stone";
    catalogue->AddKind(stone);
    return catalogue;
}

struct BenchPlayer {
    Engine engine;
    PhysicsWorld physics{engine};
    VoxelWorld* world = nullptr;
    std::unique_ptr<VoxelWorldCollisionSource> source;
    FirstPersonController* controller = nullptr;

    BenchPlayer() {
        GameObject& worldObject = engine.PersistentScene().CreateObject("World");
        world = &worldObject.AddComponent<VoxelWorld>(StoneCatalogue());
        // Chunk coordinates run from -2 to 1 on both axes, 16 columns around the origin, each with
        // a filled chunk below and a default-constructed one above for the player to walk in.
        for (int cz = -2; cz < 2; ++cz)
            for (int cx = -2; cx < 2; ++cx) {
                auto ground = std::make_unique<ChunkVoxels>();
                for (Voxel& v : ground->Voxels)
                    v.Kind = 1;
                world->InsertLoadedChunk({cx, 0, cz}, std::move(ground));
                world->InsertLoadedChunk({cx, 1, cz}, std::make_unique<ChunkVoxels>());
            }
        source = std::make_unique<VoxelWorldCollisionSource>(*world);
        // Physics receives a plain pointer, so source stays a member to keep the object alive
        // while the loop runs.
        physics.SetVoxelSource(source.get());

        GameObject& player = engine.PersistentScene().CreateObject("Player");
        player.SetLayer(9);
        player.GetTransform().SetPosition({0.5f, 16.0f, 0.5f});
        auto& character = player.AddComponent<CharacterController>();
        character.SetRadius(0.3f);
        character.SetHeight(1.8f);
        // The centre offset is half the height, 0.9 of 1.8, so the body spans 0 to 1.8 above the
        // object's position and its feet start at y 16.
        character.SetCenter({0.0f, 0.9f, 0.0f});
        player.AddComponent<PlayerAvatar>(world->SharedCatalogue());
        controller = &player.AddComponent<FirstPersonController>();
        controller->World = world;
        GameObject& camera = engine.PersistentScene().CreateObject("Camera");
        camera.GetTransform().SetParent(&player.GetTransform(), false);
        camera.GetTransform().SetLocalPosition({0.0f, 1.6f, 0.0f});
        controller->CameraObject = &camera;
        controller->SetLookAngles(0.0f, 40.0f);

        // One real frame starts everything and fixes the frame time the loop reuses.
        engine.Tick(1.0f / 60.0f);
        InputState& input = engine.Input();
        // Set once, after the tick: the loop writes no input, so each update sees the same forward
        // push and the same turn, which bends the walk into a circle.
        input.vertical = 1.0f;
        input.lookX = 1.0f;
    }
};

void BM_FirstPersonControllerFrame(benchmark::State& state) {
    BenchPlayer bench;
    for (auto _ : state) {
        bench.controller->Update();
        benchmark::DoNotOptimize(bench.controller->GetCrosshairHit());
    }
    // Both counters are read after the last update. A 0 shows that the player ended off the ground
    // or with the crosshair on no block, so the timing may not cover the intended work.
    state.counters["grounded"] = bench.controller->IsGrounded() ? 1.0 : 0.0;
    state.counters["onBlock"] = bench.controller->IsCrosshairOnBlock() ? 1.0 : 0.0;
}
BENCHMARK(BM_FirstPersonControllerFrame);

} // namespace
} // namespace hm

BENCHMARK_MAIN();
