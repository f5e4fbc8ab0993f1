// Meshing generated terrain chunks on one thread, with hidden faces culled and ambient
// occlusion: the mesher alone, the main thread's copy of a chunk and its rim, and both
// over a whole column of surface chunks.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/render/asset_manifest.h"
#include "platform/render/chunk_mesh.h"
#include "platform/res/resources.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/world_definition.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {
namespace {

// Times chunk meshing on generated terrain. Terrain() builds one world on first use and hands the
// same Scene to the three benchmarks, which ask for it before their timed loops, so world
// generation is not measured. While building, it meshes the inner 8 by 8 columns once to pick out
// the surface chunks. One benchmark then times BuildChunkMesh on snapshots made beforehand, one
// times FromChunk alone, and the last times both over the 16 chunks of a column.
struct Scene {
    std::unique_ptr<VoxelWorld> World;
    std::unique_ptr<MeshKindTable> Kinds;
    std::vector<WorldChunk*> Surface; // chunks the terrain's surface passes through
};

// How many one-voxel faces a part covers: merged quads count for every voxel under them.
std::size_t CoveredFaces(const MeshPart& part) {
    std::size_t faces = 0;
    for (std::size_t q = 0; q < part.QuadCount(); ++q) {
        Vec3 low = part.Vertices[q * 4].Position(), high = low;
        for (std::size_t k = 1; k < 4; ++k) {
            low = glm::min(low, part.Vertices[q * 4 + k].Position());
            high = glm::max(high, part.Vertices[q * 4 + k].Position());
        }
        const Vec3 size = glm::max(glm::round(high - low), Vec3(1.0f));
        faces += static_cast<std::size_t>(size.x * size.y * size.z);
    }
    return faces;
}

Scene& Terrain() {
    static Scene* scene = [] {
        auto* s = new Scene;
        const Resources resources = Resources::Default();
        const auto catalogue = VoxelCatalogue::Load(resources);
        s->World = std::make_unique<VoxelWorld>(catalogue);
        WorldDefinition definition =
            WorldDefinition::LoadByType(resources)[static_cast<int>(WorldGeneratorType::Standart)];
        definition.Seed = 31337;
        s->World->SetWorldDefinition(definition);
        s->World->ApplyWorldDefinition();
        for (int cz = -1; cz <= 8; ++cz)
            for (int cx = -1; cx <= 8; ++cx)
                for (int cy = 15; cy >= 0; --cy)
                    s->World->GetOrCreateChunk(ChunkCoord{cx, cy, cz});
        s->Kinds = std::make_unique<MeshKindTable>(
            MeshKindTable::FromCatalogue(*catalogue, AssetManifest::Load(resources)));
        for (WorldChunk* chunk : s->World->Chunks()) {
            const ChunkCoord c = chunk->Coord();
            // The bottom chunks are left out: their many faces are the floor of the world,
            // turned towards nothing below it.
            if (c.x < 0 || c.z < 0 || c.x > 7 || c.z > 7 || c.y == 0)
                continue;
            const ChunkMesh mesh = BuildChunkMesh(ChunkMeshInput::FromChunk(*chunk), *s->Kinds);
            if (CoveredFaces(mesh.Opaque) > 64)
                s->Surface.push_back(chunk);
        }
        return s;
    }();
    return *scene;
}

void BM_MeshSurfaceChunk(benchmark::State& state) {
    Scene& s = Terrain();
    std::vector<std::unique_ptr<ChunkMeshInput>> inputs;
    for (WorldChunk* chunk : s.Surface)
        inputs.push_back(std::make_unique<ChunkMeshInput>(ChunkMeshInput::FromChunk(*chunk)));
    std::size_t i = 0, quads = 0, opaque = 0;
    for (auto _ : state) {
        ChunkMesh mesh = BuildChunkMesh(*inputs[i], *s.Kinds);
        quads += mesh.Opaque.QuadCount() + mesh.Cutout.QuadCount() + mesh.Water.QuadCount();
        opaque += mesh.Opaque.QuadCount();
        benchmark::DoNotOptimize(mesh);
        i = (i + 1) % inputs.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["quads"] = static_cast<double>(quads) / static_cast<double>(state.iterations());
    state.counters["opaque"] =
        static_cast<double>(opaque) / static_cast<double>(state.iterations());
    state.counters["ns/voxel"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * CHUNK_VOLUME,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MeshSurfaceChunk)->Unit(benchmark::kMicrosecond);

void BM_SnapshotChunk(benchmark::State& state) {
    Scene& s = Terrain();
    auto input = std::make_unique<ChunkMeshInput>();
    std::size_t i = 0;
    for (auto _ : state) {
        *input = ChunkMeshInput::FromChunk(*s.Surface[i]);
        benchmark::DoNotOptimize(input->Voxels.data());
        i = (i + 1) % s.Surface.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnapshotChunk)->Unit(benchmark::kMicrosecond);

// All 16 chunks of a column, sky and deep stone included: what one column of the visible
// distance costs on one thread.
void BM_MeshWholeColumn(benchmark::State& state) {
    Scene& s = Terrain();
    int column = 0;
    for (auto _ : state) {
        // The index walks x first and wraps after 64 columns: column 9 gives cx 1, cz 1.
        const int cx = column % 8, cz = column / 8 % 8;
        for (int cy = 0; cy < 16; ++cy) {
            const WorldChunk* chunk = s.World->GetChunk(ChunkCoord{cx, cy, cz});
            ChunkMesh mesh = BuildChunkMesh(ChunkMeshInput::FromChunk(*chunk), *s.Kinds);
            benchmark::DoNotOptimize(mesh);
        }
        ++column;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeshWholeColumn)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hm

BENCHMARK_MAIN();
