// Costs of navigation on hilly generated-looking terrain: building a chunk's floors, a path
// query between surface points up to 24 cells apart, and one frame of 64 walking agents.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/nav/box_nav_source.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_path_query.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/nav_world.h"

namespace hm {
namespace {

// Measures navigation on a fixed 256 by 256 hill map. Hash feeds ValueNoise, which shapes the
// columns of HillWorld, and World() builds that map once and shares it among the benchmarks. Each
// benchmark makes its own NavSurface or NavWorld over the shared source; those that search for
// paths call BuildAll before their timed loop, while the chunk benchmark builds inside it.
// RandomPairs supplies repeatable start and end points that lie on the hills.
constexpr int SIDE = 256;
constexpr int HEIGHT = 64;

// Converting to unsigned first makes the multiplications wrap in a defined way, for negative
// lattice coordinates too. The shifts then mix high bits into the low ones, which the callers mask
// out and use.
std::uint32_t Hash(int x, int z, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(z) * 0xD8163841u ^ seed;
    h ^= h >> 13;
    h *= 0x85EBCA6Bu;
    h ^= h >> 16;
    return h;
}

// Smoothly interpolated value noise in [0, 1] on a lattice of `cell` cells.
float ValueNoise(int x, int z, int cell, std::uint32_t seed) {
    // Floor rather than truncation keeps the fraction in 0 to 1 for negative coordinates as well.
    // With cell 32, x = 40 gives x0 = 1 and fx = 0.25.
    const int x0 = static_cast<int>(std::floor(static_cast<float>(x) / cell));
    const int z0 = static_cast<int>(std::floor(static_cast<float>(z) / cell));
    const float fx = static_cast<float>(x - x0 * cell) / cell;
    const float fz = static_cast<float>(z - z0 * cell) / cell;
    auto at = [&](int i, int j) {
        return static_cast<float>(Hash(x0 + i, z0 + j, seed) & 0xFFFF) / 65535.0f;
    };
    // The smoothing curve is flat at both ends, so slopes do not break at lattice lines; a
    // fraction of 0.25 becomes 0.15625.
    const float sx = fx * fx * (3 - 2 * fx);
    const float sz = fz * fz * (3 - 2 * fz);
    const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return a + (b - a) * sz;
}

// Rolling hills 12 to 40 high with steeper bumps and a sprinkle of trunks four high.
struct HillWorld {
    BoxNavSource source{{0, 0, 0}, {SIDE, HEIGHT, SIDE}};
    std::vector<int> height = std::vector<int>(SIDE * SIDE);

    HillWorld() {
        for (int z = 0; z < SIDE; ++z) {
            for (int x = 0; x < SIDE; ++x) {
                const float h =
                    12.0f + 22.0f * ValueNoise(x, z, 32, 1) + 6.0f * ValueNoise(x, z, 7, 2);
                const int top = static_cast<int>(h);
                // Only the hill's own top is stored, without a trunk, so Top() gives ground level
                // at the column's centre.
                height[x + z * SIDE] = top;
                source.SetColumnHeight(x, z, top);
                // About one column in 64 gets a trunk. The highest possible one ends at 40 + 4 =
                // 44, below HEIGHT.
                if ((Hash(x, z, 3) & 63) == 0)
                    source.FillBox({x, top, z}, {x + 1, top + 4, z + 1});
            }
        }
    }

    // Builds 4 layers of 16 by 16 chunks, 1024 in total, then settles the dirty ones and clears
    // the change record, so that queries start from a finished surface.
    void BuildAll(NavSurface& surface) const {
        for (int cy = 0; cy < HEIGHT / 16; ++cy)
            for (int cz = 0; cz < SIDE / 16; ++cz)
                for (int cx = 0; cx < SIDE / 16; ++cx)
                    surface.BuildChunk({cx, cy, cz});
        surface.RebuildDirty();
        surface.ClearChangedChunks();
    }

    DVec3 Top(int x, int z) const { return {x + 0.5, height[x + z * SIDE], z + 0.5}; }
};

const HillWorld& World() {
    // The static is built on the first call and keeps its address, which the surfaces rely on
    // because they are given a pointer to its source.
    static const HillWorld world;
    return world;
}

struct Pair {
    DVec3 from;
    DVec3 to;
};

std::vector<Pair> RandomPairs(int count, int maxApart) {
    std::vector<Pair> pairs;
    std::uint32_t state = 12345;
    auto next = [&](int range) {
        state = state * 1664525u + 1013904223u;
        // The low bits of this kind of generator repeat after short periods, so the lowest eight
        // are dropped before the remainder is taken.
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(range));
    };
    // Starts lie in 40 to 215. With maxApart 24 the ends stay within 16 to 239; a maxApart above
    // 40 could index outside the height map.
    const int margin = 40;
    while (static_cast<int>(pairs.size()) < count) {
        const int x = margin + next(SIDE - 2 * margin);
        const int z = margin + next(SIDE - 2 * margin);
        const int dx = next(2 * maxApart + 1) - maxApart;
        const int dz = next(2 * maxApart + 1) - maxApart;
        // Keeps ends within a circle instead of a square: offsets 20 and 20 give 800, more than 24
        // * 24 = 576, and are drawn again.
        if (dx * dx + dz * dz > maxApart * maxApart)
            continue;
        pairs.push_back({World().Top(x, z), World().Top(x + dx, z + dz)});
    }
    return pairs;
}

void BM_ChunkBuild(benchmark::State& state) {
    NavSurface surface(&World().source);
    int i = 0;
    for (auto _ : state) {
        // Surface chunks: the hills' tops lie in chunk layers 0 to 2.
        const int cx = i % (SIDE / 16);
        const int cz = (i / (SIDE / 16)) % (SIDE / 16);
        // The divisor works out as 16 * 256 / 16 = 256, so 256 passes sweep layer 1 and the next
        // 256 layer 2. Pass 273 builds cx 1, cy 2, cz 1.
        const int cy = 1 + (i / (SIDE / 16 * SIDE / 16)) % 2;
        surface.BuildChunk({cx, cy, cz});
        // Clearing inside the loop lets each pass start with no changes recorded.
        surface.ClearChangedChunks();
        ++i;
    }
}
BENCHMARK(BM_ChunkBuild)->Unit(benchmark::kMicrosecond);

void BM_PathQuery24(benchmark::State& state) {
    NavSurface surface(&World().source);
    World().BuildAll(surface);
    NavPathQuery query(surface);
    NavQuerySettings settings;
    // A radius of 32 exceeds the 24 cells between the ends, which leaves some room for detours.
    settings.SearchRadius = 32;
    settings.StepUp = 1;
    settings.DropDown = 3;
    const std::vector<Pair> pairs = RandomPairs(1024, 24);
    std::vector<DVec3> corners;
    std::size_t i = 0;
    std::int64_t complete = 0;
    std::int64_t expanded = 0;
    std::int64_t queries = 0;
    for (auto _ : state) {
        const Pair& p = pairs[i++ % pairs.size()];
        // Counting complete paths shows how much of the timing comes from searches that reached
        // their goal.
        complete +=
            query.FindPath(p.from, p.to, settings, corners) == NavPathStatus::Complete ? 1 : 0;
        expanded += query.LastExpandedCount();
        ++queries;
        benchmark::DoNotOptimize(corners.data());
    }
    state.counters["complete%"] =
        100.0 * static_cast<double>(complete) / static_cast<double>(queries);
    state.counters["expanded"] = static_cast<double>(expanded) / static_cast<double>(queries);
}
BENCHMARK(BM_PathQuery24)->Unit(benchmark::kMicrosecond);

// The worst case: an end far beyond the search box, so the search spends its whole node
// budget before it settles for the closest cell.
void BM_PathQueryOutOfReach(benchmark::State& state) {
    NavSurface surface(&World().source);
    World().BuildAll(surface);
    NavPathQuery query(surface);
    NavQuerySettings settings;
    settings.MaxNodes = static_cast<int>(state.range(0));
    const std::vector<Pair> pairs = RandomPairs(256, 24);
    std::vector<DVec3> corners;
    std::size_t i = 0;
    std::int64_t expanded = 0;
    std::int64_t queries = 0;
    for (auto _ : state) {
        const Pair& p = pairs[i++ % pairs.size()];
        // The end is the start mirrored across the map, so x = 40 becomes 215. Near the middle the
        // mirror point is close, 127 becoming 128, but the lift of 30 still holds the end well
        // above the ground.
        const DVec3 far = World().Top(SIDE - 1 - static_cast<int>(p.from.x),
                                      SIDE - 1 - static_cast<int>(p.from.z));
        query.FindPath(p.from, far + DVec3(0.0, 30.0, 0.0), settings, corners);
        expanded += query.LastExpandedCount();
        ++queries;
        benchmark::DoNotOptimize(corners.data());
    }
    state.counters["expanded"] = static_cast<double>(expanded) / static_cast<double>(queries);
}
BENCHMARK(BM_PathQueryOutOfReach)->Arg(1024)->Unit(benchmark::kMicrosecond);

// 64 agents wander between random surface points; each frame serves new paths (32 at most)
// and walks everyone.
void BM_Agents64Step(benchmark::State& state) {
    Engine engine;
    NavWorld world(engine);
    world.SetSource(&World().source);
    World().BuildAll(world.Surface());
    const std::vector<Pair> pairs = RandomPairs(64, 24);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 64; ++i) {
        GameObject& go = engine.PersistentScene().CreateObject("Agent");
        go.GetTransform().SetPosition(Vec3(pairs[static_cast<std::size_t>(i)].from));
        agents.push_back(&go.AddComponent<NavAgent>());
    }
    std::uint32_t seed = 99;
    auto offset = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Gives an offset from -20 to 20.
        return static_cast<int>((seed >> 8) % 41u) - 20;
    };
    std::int64_t requests = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (NavAgent* agent : agents) {
            // Dropping a finished path here lets the next check pick a new goal in the same frame.
            // An agent whose request is still pending is left alone, so its request is not
            // replaced while it waits.
            if (agent->HasPath() && agent->RemainingDistance() < 0.01f)
                agent->ResetPath();
            if (!agent->HasPath() && !agent->IsPathPending()) {
                // A new goal up to 20 cells away on each axis, kept inside the hills.
                const Vec3 p = agent->GetTransform().Position();
                // The clamp keeps goals in 8 to 247, inside the height map: 240 + 20 becomes 247.
                const int x = std::clamp(static_cast<int>(p.x) + offset(), 8, SIDE - 9);
                const int z = std::clamp(static_cast<int>(p.z) + offset(), 8, SIDE - 9);
                agent->SetDestination(Vec3(World().Top(x, z)));
            }
        }
        // Requests are counted before the step serves them, so an agent that has to wait for a
        // later frame is counted again there.
        for (const NavAgent* agent : agents)
            requests += agent->IsPathPending() ? 1 : 0;
        // Stepping the navigation world directly leaves the rest of an engine tick out of the
        // measurement.
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["paths/frame"] = static_cast<double>(requests) / static_cast<double>(frames);
}
BENCHMARK(BM_Agents64Step)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hm

BENCHMARK_MAIN();
