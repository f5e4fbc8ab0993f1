// Speed of the voxel core: chunk generation per generator, voxel reads, torch light, ray casts
// and the floor cost of touching every voxel of a chunk.
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/res/resources.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/terrain_generator.h"
#include "platform/voxel/world/voxel_world.h"

namespace {

using namespace hm;

// Times chunk generation, voxel reads, light changes and ray casts on data made from fixed seeds,
// so runs can be compared. The catalogue and the world definitions are loaded on first use into
// function-local statics and shared from then on. Generation is measured on a bare
// TerrainGenerator and again through a VoxelWorld. The read and scan benchmarks share one
// LoadedWorld, which they must leave unchanged, while the torch and ray benchmarks build small
// worlds of their own because they edit them. Items processed turn the times into rates.
const std::shared_ptr<const VoxelCatalogue>& Catalogue() {
    static const std::shared_ptr<const VoxelCatalogue> catalogue =
        VoxelCatalogue::Load(Resources::Default());
    return catalogue;
}

// The enum's numeric value is the index, so the loaded list must follow the order of the enum.
const WorldDefinition& Definition(WorldGeneratorType type) {
    static const std::vector<WorldDefinition> definitions =
        WorldDefinition::LoadByType(Resources::Default());
    return definitions[static_cast<std::size_t>(type)];
}

TerrainGenerator MakeGenerator(WorldGeneratorType type) {
    // A copy, because the cached definition is shared and the seed is changed next.
    WorldDefinition definition = Definition(type);
    definition.Seed = type == WorldGeneratorType::Island ? 100 : 31337;
    return TerrainGenerator(definition, *Catalogue());
}

// Generates the chunks at `coords` one per iteration, round and round.
void GenerateInTurn(benchmark::State& state, const TerrainGenerator& generator,
                    const std::vector<ChunkCoord>& coords) {
    auto voxels = std::make_unique<ChunkVoxels>();
    std::size_t i = 0;
    for (auto _ : state) {
        ChunkGenerationInfo info;
        generator.Generate(coords[i], *voxels, info);
        benchmark::DoNotOptimize(voxels->Voxels[0]);
        if (++i == coords.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(WorldGeneratorTypeName(generator.Type())));
}

// Every chunk of an 8 x 8 area of columns, bottom to top: what a world loads around a player.
void BM_GenerateColumnChunks(benchmark::State& state) {
    const TerrainGenerator generator =
        MakeGenerator(static_cast<WorldGeneratorType>(state.range(0)));
    std::vector<ChunkCoord> coords;
    for (int cz = 0; cz < 8; ++cz)
        for (int cx = 0; cx < 8; ++cx)
            for (int cy = 0; cy < WORLD_HEIGHT_CHUNKS; ++cy)
                coords.push_back({cx, cy, cz});
    GenerateInTurn(state, generator, coords);
}
BENCHMARK(BM_GenerateColumnChunks)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// Only the chunks that the surface passes through: ground, water, trees and light all at once.
void BM_GenerateSurfaceChunks(benchmark::State& state) {
    const TerrainGenerator generator =
        MakeGenerator(static_cast<WorldGeneratorType>(state.range(0)));
    std::vector<ChunkCoord> coords;
    for (int cz = 0; cz < 8; ++cz)
        for (int cx = 0; cx < 8; ++cx) {
            const int h = generator.TerrainHeight(cx * CHUNK_SIZE + 8, cz * CHUNK_SIZE + 8);
            coords.push_back({cx, (h - 1) / CHUNK_SIZE, cz});
            coords.push_back({cx, (h + 6) / CHUNK_SIZE, cz});
        }
    GenerateInTurn(state, generator, coords);
}
BENCHMARK(BM_GenerateSurfaceChunks)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// Generation plus insertion: light joined with the loaded neighbours.
void BM_GenerateAndInsertChunk(benchmark::State& state) {
    VoxelWorld world(Catalogue());
    WorldDefinition definition = Definition(WorldGeneratorType::Standart);
    definition.Seed = 31337;
    world.SetWorldDefinition(definition);
    world.ApplyWorldDefinition();
    int n = 0;
    for (auto _ : state) {
        // Fills a 64 x 64 layer row by row: n = 130 gives {2, 4, 2}. Away from the edges, a new
        // chunk therefore finds its neighbours at x - 1 and z - 1 already loaded.
        const ChunkCoord coord{n % 64, 4, n / 64};
        benchmark::DoNotOptimize(world.GetOrCreateChunk(coord));
        // After 4096 chunks the layer is full. Emptying it lets n restart at 0 without
        // GetOrCreateChunk merely returning existing chunks, and the clock is stopped so that the
        // removal is not counted.
        if (++n == 64 * 64) {
            state.PauseTiming();
            world.RemoveAllChunks();
            n = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateAndInsertChunk)->Unit(benchmark::kMicrosecond);

// A small world of 8 x 4 x 8 chunks filled with generated terrain.
VoxelWorld& LoadedWorld() {
    // Held by a plain pointer for the life of the process, so no static destructor runs for it at
    // exit.
    static VoxelWorld* world = [] {
        auto* w = new VoxelWorld(Catalogue());
        WorldDefinition definition = Definition(WorldGeneratorType::Standart);
        definition.Seed = 31337;
        w->SetWorldDefinition(definition);
        w->ApplyWorldDefinition();
        // Columns are filled from chunk 7 down to chunk 2, which covers voxel heights 32 to 127
        // and x and z from 0 to 127. The benchmarks that use this world keep to these bounds.
        for (int cz = 0; cz < 8; ++cz)
            for (int cx = 0; cx < 8; ++cx)
                for (int cy = 7; cy >= 2; --cy)
                    w->GetOrCreateChunk(ChunkCoord{cx, cy, cz});
        return w;
    }();
    return *world;
}

void BM_VoxelReadByPositionRandom(benchmark::State& state) {
    const VoxelWorld& world = LoadedWorld();
    std::vector<DVec3> positions;
    // A linear congruential generator with a fixed start gives the same positions on every run.
    // The shift by 8 drops the low bits, which repeat with short periods. The results stay inside
    // the loaded world: x and z in voxels 0 to 127, y in 32 to 127.
    std::uint32_t h = 12345;
    for (int i = 0; i < 4096; ++i) {
        h = h * 1664525u + 1013904223u;
        const double x = (h >> 8) % 128 + 0.25;
        h = h * 1664525u + 1013904223u;
        const double y = 32 + (h >> 8) % 96 + 0.5;
        h = h * 1664525u + 1013904223u;
        const double z = (h >> 8) % 128 + 0.75;
        positions.push_back({x, y, z});
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.GetVoxel(positions[i]));
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VoxelReadByPositionRandom);

// Neighbouring positions, as a controller or a mesher reads them.
void BM_VoxelReadByPositionNearby(benchmark::State& state) {
    const VoxelWorld& world = LoadedWorld();
    double x = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.GetVoxel(DVec3(x, 70.5, 40.5)));
        // Less than a voxel per read, so two or three reads in a row fall in the same voxel.
        x += 0.37;
        if (x > 127.0)
            x = 0.5;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VoxelReadByPositionNearby);

// The stepping of the loop above alone: the position is carried from one read to the next
// (an add, then a compare and select for the wrap), and that chain is what bounds it.
void BM_NearbyPositionStepOnly(benchmark::State& state) {
    double x = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FloorToInt(x));
        x += 0.37;
        if (x > 127.0)
            x = 0.5;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NearbyPositionStepOnly);

// The same neighbouring positions read from a list, so no read waits for the last position:
// what one read by a nearby double position costs.
void BM_VoxelReadByPositionNearbyListed(benchmark::State& state) {
    const VoxelWorld& world = LoadedWorld();
    std::vector<DVec3> positions;
    for (double x = 0.5; positions.size() < 4096; x = x + 0.37 > 127.0 ? 0.5 : x + 0.37)
        positions.push_back({x, 70.5, 40.5});
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.GetVoxel(positions[i]));
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VoxelReadByPositionNearbyListed);

// Walks the same row as the nearby test, y 70 and z 40, but with whole voxel coordinates, so no
// position has to be converted.
void BM_VoxelReadByVoxelValue(benchmark::State& state) {
    const VoxelWorld& world = LoadedWorld();
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.GetVoxelAt({x, 70, 40}));
        x = (x + 1) & 127;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VoxelReadByVoxelValue);

// Only the kind, by a nearby double position: what collision and walking ask most.
void BM_VoxelKindByPositionNearby(benchmark::State& state) {
    const VoxelWorld& world = LoadedWorld();
    double x = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.GetVoxelKindIndex(VoxelPosition(DVec3(x, 70.5, 40.5))));
        x += 0.37;
        if (x > 127.0)
            x = 0.5;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VoxelKindByPositionNearby);

// A dark 32 x 32 x 32 cellar (2 x 2 x 2 chunks under a stone lid): a torch of level 14 in
// the middle, added then removed.
void BM_TorchAddRemove32(benchmark::State& state) {
    VoxelWorld world(Catalogue());
    // The result of FindKind is dereferenced at once, so the catalogue must contain "Stone".
    const std::uint16_t stone = Catalogue()->FindKind("Stone")->Index;
    // The lid at chunk height 2 goes in before the cellar below it, so the cellar's chunks already
    // have stone above them when their light is joined.
    for (int cz = 0; cz < 2; ++cz)
        for (int cx = 0; cx < 2; ++cx) {
            auto lid = std::make_unique<ChunkVoxels>();
            for (Voxel& v : lid->Voxels)
                v.Kind = stone;
            world.InsertLoadedChunk({cx, 2, cz}, std::move(lid));
        }
    for (int cz = 0; cz < 2; ++cz)
        for (int cy = 1; cy >= 0; --cy)
            for (int cx = 0; cx < 2; ++cx)
                world.InsertLoadedChunk({cx, cy, cz}, std::make_unique<ChunkVoxels>());
    for (auto _ : state) {
        // Voxel 16 is the first of the second chunk on each axis, so the torch sits where all
        // eight chunks meet and its light crosses their borders. Removing it leaves the cellar
        // dark for the next pass.
        world.AddTorchLight({16, 16, 16});
        world.RemoveTorchLight({16, 16, 16});
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TorchAddRemove32)->Unit(benchmark::kMicrosecond);

void BM_TorchAdd32(benchmark::State& state) {
    VoxelWorld world(Catalogue());
    const std::uint16_t stone = Catalogue()->FindKind("Stone")->Index;
    for (int cz = 0; cz < 2; ++cz)
        for (int cx = 0; cx < 2; ++cx) {
            auto lid = std::make_unique<ChunkVoxels>();
            for (Voxel& v : lid->Voxels)
                v.Kind = stone;
            world.InsertLoadedChunk({cx, 2, cz}, std::move(lid));
        }
    for (int cz = 0; cz < 2; ++cz)
        for (int cy = 1; cy >= 0; --cy)
            for (int cx = 0; cx < 2; ++cx)
                world.InsertLoadedChunk({cx, cy, cz}, std::make_unique<ChunkVoxels>());
    for (auto _ : state) {
        world.AddTorchLight({16, 16, 16});
        // The torch has to go before the next add, or that add would find the light already there.
        // Stopping and starting the clock has a cost of its own, which weighs on short iterations.
        state.PauseTiming();
        world.RemoveTorchLight({16, 16, 16});
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TorchAdd32)->Unit(benchmark::kMicrosecond);

// A ray that crosses 8 voxels (one chunk border among them) before it hits stone.
void BM_RayCast8(benchmark::State& state) {
    VoxelWorld world(Catalogue());
    for (int cx = 0; cx < 2; ++cx)
        world.InsertLoadedChunk({cx, 0, 0}, std::make_unique<ChunkVoxels>());
    world.SetVoxelKind({20, 5, 5}, Catalogue()->FindKind("Stone")->Index);
    // From x = 12.5 the ray passes voxels 12 to 19 and meets the stone at 20, crossing the chunk
    // border at 16. By then y has risen only to 5.45 and z to about 5.68, so it never leaves row
    // 5, 5.
    const Rayd ray({12.5, 5.3, 5.6}, {1.0f, 0.02f, 0.01f});
    VoxelHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.RayCast(ray, hit, 32.0));
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RayCast8);

// The floor of per-chunk loops: look at the kind of every voxel of one chunk once.
void BM_ScanChunk(benchmark::State& state) {
    const VoxelWorld& world = LoadedWorld();
    const ChunkStorage& storage = world.GetChunk(ChunkCoord{3, 4, 3})->Storage();
    for (auto _ : state) {
        const std::uint8_t* low = storage.Plane(VoxelPlane::KindLow);
        const std::uint8_t* high = storage.Plane(VoxelPlane::KindHigh);
        int solid = 0;
        for (int i = 0; i < CHUNK_VOLUME; ++i)
            solid += (low[i] | high[i]) != 0 ? 1 : 0;
        benchmark::DoNotOptimize(solid);
    }
    state.SetItemsProcessed(state.iterations() * CHUNK_VOLUME);
}
BENCHMARK(BM_ScanChunk);

// What the machine itself asks for the same count over one plain 4,096-byte array: the figure
// BM_ScanChunk, which reads two such planes, cannot go below.
void BM_ScanByteArray(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(CHUNK_VOLUME);
    for (int i = 0; i < CHUNK_VOLUME; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 7 == 0 ? 0 : i % 5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes.data());
        int solid = 0;
        for (const std::uint8_t b : bytes)
            solid += b != 0 ? 1 : 0;
        benchmark::DoNotOptimize(solid);
    }
    state.SetItemsProcessed(state.iterations() * CHUNK_VOLUME);
}
BENCHMARK(BM_ScanByteArray);

} // namespace

BENCHMARK_MAIN();
