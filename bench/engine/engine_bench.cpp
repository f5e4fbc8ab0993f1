// Costs of the engine core: raising an event, resuming routines, and one frame of a scene.
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/event.h"
#include "platform/engine/routine_scheduler.h"

namespace hm {
namespace {

void BM_EventRaise8(benchmark::State& state) {
    Event<int> event;
    std::int64_t sum = 0;
    for (int i = 0; i < 8; ++i)
        event.Subscribe([&sum, i](int v) { sum += v + i; });
    int arg = 0;
    for (auto _ : state) {
        event.Raise(++arg);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EventRaise8);

// A reference argument, the damage-by-reference pattern.
void BM_EventRaise8ByReference(benchmark::State& state) {
    Event<float&> event;
    for (int i = 0; i < 8; ++i)
        event.Subscribe([](float& damage) { damage *= 0.999f; });
    float damage = 1.0f;
    for (auto _ : state) {
        event.Raise(damage);
        benchmark::DoNotOptimize(damage);
        if (damage < 1e-6f)
            damage = 1.0f;
    }
}
BENCHMARK(BM_EventRaise8ByReference);

Routine EveryFrame(std::uint64_t* steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}

Routine FarAway() {
    co_await WaitSeconds{1e9f};
}

// The scheduler alone: N routines parked on the next frame, all resumed by one step. The
// per-resume figure is the cost without any Engine::Tick around it.
void BM_RoutineResume(benchmark::State& state) {
    Time time;
    RoutineScheduler scheduler(time);
    std::uint64_t steps = 0;
    const auto count = static_cast<std::size_t>(state.range(0));
    for (std::size_t i = 0; i < count; ++i)
        scheduler.Start(nullptr, EveryFrame(&steps));
    for (auto _ : state) {
        ++time.frameCount;
        scheduler.ResumeTimed();
    }
    benchmark::DoNotOptimize(steps);
    state.counters["per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(1)->Arg(64)->Arg(4096);

// Routines parked on a wait that is not due: the cost of passing over them each step.
void BM_RoutineSkipParked(benchmark::State& state) {
    Time time;
    RoutineScheduler scheduler(time);
    const auto count = static_cast<std::size_t>(state.range(0));
    for (std::size_t i = 0; i < count; ++i)
        scheduler.Start(nullptr, FarAway());
    for (auto _ : state) {
        ++time.frameCount;
        scheduler.ResumeTimed();
    }
    state.counters["per_routine"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineSkipParked)->Arg(4096);

class Spinner : public Component {
public:
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    std::uint64_t updates = 0;
    std::uint64_t fixedUpdates = 0;
};

void LoadSceneOf(Engine& engine, int components) {
    engine.RegisterScene("Bench", [components](Scene& scene) {
        for (int i = 0; i < components; ++i)
            scene.CreateObject("Spinner").AddComponent<Spinner>();
    });
    engine.LoadScene("Bench");
    engine.Tick(0.02f);
}

// One frame with a fixed step in it (dt equals the fixed step).
void BM_Tick(benchmark::State& state) {
    Engine engine;
    LoadSceneOf(engine, static_cast<int>(state.range(0)));
    for (auto _ : state)
        engine.Tick(0.02f);
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Tick)->Arg(0)->Arg(1000);

// One Engine::Tick that resumes one parked routine: the routine's share is BM_RoutineResume/1.
void BM_TickWithOneRoutine(benchmark::State& state) {
    Engine engine;
    LoadSceneOf(engine, 1);
    std::uint64_t steps = 0;
    Component* owner = engine.ActiveScene()->FindFirstActiveComponent<Spinner>();
    owner->StartRoutine(EveryFrame(&steps));
    for (auto _ : state)
        engine.Tick(0.02f);
    benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_TickWithOneRoutine);

// Loading a scene of N objects (in chains of ten) and unloading it with the next load.
void BM_SceneReload(benchmark::State& state) {
    Engine engine;
    const int objects = static_cast<int>(state.range(0));
    engine.RegisterScene("Big", [objects](Scene& scene) {
        Transform* parent = nullptr;
        for (int i = 0; i < objects; ++i) {
            GameObject& go = scene.CreateObject("Block", i % 10 == 0 ? nullptr : parent);
            go.AddComponent<Spinner>();
            parent = &go.GetTransform();
        }
    });
    for (auto _ : state) {
        engine.LoadScene("Big");
        engine.Tick(0.02f);
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations() * objects),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneReload)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hm

BENCHMARK_MAIN();
