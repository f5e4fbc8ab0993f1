// Physics costs: one fixed step of a busy scene, one character move, and one ray cast among
// many colliders.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_motion.h"
#include "platform/physics/cell_set_collision_source.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace hm {
namespace {

// Builds scenes from fixed random seeds and times physics calls on them, with the setup done
// before the timed loops. The step benchmark owns a BenchScene, which joins box and sphere
// colliders in the engine's persistent scene with voxel terrain. The capsule benchmark needs
// neither engine nor physics world: it moves a bare state through voxels. The ray benchmark casts
// at box colliders alone and must sync their transforms first. FLOOR_HALF sets the floor's extent
// and, through it, the start positions and the point where the capsule is sent back.
constexpr int FLOOR_HALF = 32;

// A walled 64 x 64 voxel floor with a few walls across it, `bodies` boxes moving on it, `triggers`
// pick-up zones and `statics` still crates.
struct BenchScene {
    Engine engine;
    // Built from engine, so engine has to be declared above it: members are constructed in
    // declaration order and destroyed in reverse.
    PhysicsWorld physics{engine};
    CellSetCollisionSource voxels;
    std::vector<Rigidbody*> bodies;
    // Bodies draw from it first, then zones, then crates, so the runs with 0 and 200 crates start
    // with the same bodies and zones.
    std::mt19937 random{42};

    BenchScene(int bodyCount, int triggerCount, int staticCount) {
        voxels.FillBox({-FLOOR_HALF, 0, -FLOOR_HALF}, {FLOOR_HALF, 1, FLOOR_HALF});
        // A border keeps every body on the floor, so none falls for ever.
        voxels.FillBox({-FLOOR_HALF, 1, -FLOOR_HALF}, {FLOOR_HALF, 4, -FLOOR_HALF + 1});
        voxels.FillBox({-FLOOR_HALF, 1, FLOOR_HALF - 1}, {FLOOR_HALF, 4, FLOOR_HALF});
        voxels.FillBox({-FLOOR_HALF, 1, -FLOOR_HALF}, {-FLOOR_HALF + 1, 4, FLOOR_HALF});
        voxels.FillBox({FLOOR_HALF - 1, 1, -FLOOR_HALF}, {FLOOR_HALF, 4, FLOOR_HALF});
        // Walls at x = -32, -24 and so on up to 24 end at z = 0, which leaves the other half of
        // the floor open.
        for (int i = -FLOOR_HALF; i < FLOOR_HALF; i += 8)
            voxels.FillBox({i, 1, -FLOOR_HALF}, {i + 1, 3, 0});
        physics.SetVoxelSource(&voxels);
        std::uniform_real_distribution<float> place(-FLOOR_HALF + 2.0f, FLOOR_HALF - 2.0f);
        hm::Scene& scene = engine.PersistentScene();
        for (int i = 0; i < bodyCount; ++i) {
            GameObject& go = scene.CreateObject("body");
            go.GetTransform().SetPosition({place(random), 1.0f + 3.0f * (i % 4), place(random)});
            go.AddComponent<BoxCollider>().SetSize(Vec3(0.6f));
            bodies.push_back(&go.AddComponent<Rigidbody>());
        }
        for (int i = 0; i < triggerCount; ++i) {
            GameObject& go = scene.CreateObject("zone");
            go.GetTransform().SetPosition({place(random), 1.5f, place(random)});
            // Centre height 1.5 and radius 1.5 span heights 0 to 3, so bodies lying on the floor's
            // top at 1 can be inside a zone.
            auto& sphere = go.AddComponent<SphereCollider>();
            sphere.SetRadius(1.5f);
            sphere.SetTrigger(true);
        }
        for (int i = 0; i < staticCount; ++i) {
            GameObject& go = scene.CreateObject("crate");
            go.GetTransform().SetPosition({place(random), 1.5f, place(random)});
            go.AddComponent<BoxCollider>();
        }
    }

    // Keeps every body busy: a sleeping one is kicked in a random direction.
    void KickSleepers() {
        std::uniform_real_distribution<float> speed(-4.0f, 4.0f);
        for (Rigidbody* body : bodies) {
            if (body->IsSleeping())
                body->SetVelocity({speed(random), 3.0f, speed(random)});
        }
    }
};

void BM_FixedStep64Bodies32Triggers(benchmark::State& state) {
    BenchScene scene(64, 32, static_cast<int>(state.range(0)));
    // Two simulated seconds pass untimed, so the measurement does not begin with the drop from the
    // start heights of 1, 4, 7 and 10.
    for (int i = 0; i < 100; ++i)
        scene.physics.Step(0.02f);
    for (auto _ : state) {
        // Timed along with the step. Without it the bodies would settle and the loop would measure
        // a scene at rest.
        scene.KickSleepers();
        scene.physics.Step(0.02f);
    }
    // Read once after the loop, so it is the count after the last step and not an average.
    state.counters["pairs"] = static_cast<double>(scene.physics.TriggerPairCount());
}
BENCHMARK(BM_FixedStep64Bodies32Triggers)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_MoveCapsuleWalking(benchmark::State& state) {
    CellSetCollisionSource voxels;
    voxels.FillBox({-FLOOR_HALF, 0, -FLOOR_HALF}, {FLOOR_HALF, 1, FLOOR_HALF});
    // A step and a wall on the way, so some moves climb and some slide.
    voxels.FillBox({4, 1, -FLOOR_HALF}, {5, 2, FLOOR_HALF});
    voxels.FillBox({12, 1, -FLOOR_HALF}, {13, 4, FLOOR_HALF});
    CapsuleState capsule;
    capsule.Radius = 0.3f;
    capsule.Height = 1.8f;
    // The floor's top at 1 plus half the height of 1.8 gives 1.9, so the capsule starts standing
    // on the floor.
    capsule.Center = {0.5f, 1.9f, 0.5f};
    // One frame of running at 6 m/s with gravity.
    const Vec3 delta{0.08f, -0.16f, 0.05f};
    for (auto _ : state) {
        const CapsuleMoveResult result = MoveCapsule(voxels, capsule, delta);
        benchmark::DoNotOptimize(result);
        // Relies on MoveCapsule advancing capsule.Center itself, as result is not written back.
        // The test is on z because the wall at x = 12 holds x back. From 0.5 to 28 at 0.05 a move
        // takes about 550 moves, and this floor has no border to stop the capsule.
        if (capsule.Center.z > FLOOR_HALF - 4.0f)
            capsule.Center = {0.5f, 1.9f, 0.5f};
    }
}
BENCHMARK(BM_MoveCapsuleWalking);

void BM_Raycast500Colliders(benchmark::State& state) {
    Engine engine;
    PhysicsWorld physics{engine};
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-50.0f, 50.0f);
    std::uniform_real_distribution<float> size(0.5f, 2.0f);
    for (int i = 0; i < 500; ++i) {
        GameObject& go = engine.PersistentScene().CreateObject("target");
        go.GetTransform().SetPosition({place(random), place(random) * 0.2f, place(random)});
        go.SetLayer(i % 16);
        go.AddComponent<BoxCollider>().SetSize({size(random), size(random), size(random)});
    }
    struct Ray {
        Vec3 origin;
        Vec3 direction;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 1024; ++i)
        rays.push_back({{place(random), place(random) * 0.2f, place(random)},
                        glm::normalize(Vec3(place(random), place(random) * 0.1f, place(random)))});
    // The targets were placed through their transforms and no step has run, so this brings the
    // colliders up to date before the first cast and keeps that cost out of the loop.
    physics.SyncTransforms();
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        // There are 1024 rays, a power of two, so the mask wraps the index without a division.
        const Ray& ray = rays[next++ & 1023];
        RaycastHit hit;
        // Argument 0 limits the ray to 30 units, which holds because directions are normalised;
        // argument 1 leaves it practically unlimited. In binary, -513 has every bit set except bit
        // 9.
        hits += physics.Raycast(ray.origin, ray.direction, hit, state.range(0) > 0 ? 1e30f : 30.0f,
                                -513);
        benchmark::DoNotOptimize(hit);
    }
    // kAvgIterations divides the hits by the iteration count, giving the share of rays that hit.
    state.counters["hit_rate"] =
        benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Raycast500Colliders)->Arg(0)->Arg(1);

} // namespace
} // namespace hm

BENCHMARK_MAIN();
