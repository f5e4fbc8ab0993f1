// The client's main-thread work per frame that needs no GL, over generated terrain at visible
// distance 6: the presenter's pass over the chunks once everything is meshed, the start-area
// count, and the walk that finds the chunks the camera can see; plus the face links each mesh
// job adds on a worker.
#include <array>
#include <memory>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/client/world_presenter.h"
#include "platform/engine/worker_pool.h"
#include "platform/render/asset_manifest.h"
#include "platform/render/camera.h"
#include "platform/render/chunk_face_links.h"
#include "platform/render/chunk_mesh_store.h"
#include "platform/render/chunk_occlusion.h"
#include "platform/res/resources.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/world_definition.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {
namespace {

constexpr int DISTANCE = 6;
constexpr int REACH = DISTANCE + 1; // columns generated each way, the presenter's margin

// Keeps what a GPU would hold, without one.
class CountingStore final : public ChunkMeshStore {
public:
    void Upload(const ChunkCoord&, const ChunkMesh&) override { ++Uploads; }
    void Remove(const ChunkCoord&) override {}
    void SetFaceLinks(const ChunkCoord& coord, ChunkFaceLinks links) override {
        Occlusion.SetLinks(coord, links);
    }
    void SetOriginPivot(const DVec3&) override {}
    void Clear() override { Occlusion.Clear(); }

    long Uploads = 0;
    ChunkOcclusion Occlusion;
};

struct Terrain {
    std::unique_ptr<VoxelWorld> World;
    std::shared_ptr<const MeshKindTable> Kinds;
    WorkerPool Workers;
    WorkerPool::Group Pool{Workers};
    CountingStore Store;
    std::unique_ptr<WorldPresenter> Presenter;
    DVec3 Viewer{8.0, 0.0, 8.0};
};

Terrain& Generated() {
    static Terrain* terrain = [] {
        auto* t = new Terrain;
        const Resources resources = Resources::Default();
        const auto catalogue = VoxelCatalogue::Load(resources);
        t->World = std::make_unique<VoxelWorld>(catalogue);
        WorldDefinition definition =
            WorldDefinition::LoadByType(resources)[static_cast<int>(WorldGeneratorType::Standart)];
        definition.Seed = 31337;
        t->World->SetWorldDefinition(definition);
        t->World->ApplyWorldDefinition();
        for (int cz = -REACH; cz <= REACH; ++cz)
            for (int cx = -REACH; cx <= REACH; ++cx)
                for (int cy = WORLD_HEIGHT_CHUNKS - 1; cy >= 0; --cy)
                    t->World->GetOrCreateChunk(ChunkCoord{cx, cy, cz});
        t->Kinds = std::make_shared<MeshKindTable>(
            MeshKindTable::FromCatalogue(*catalogue, AssetManifest::Load(resources)));
        t->Presenter = std::make_unique<WorldPresenter>(t->Pool, t->Store, t->Kinds);
        // Eyes above the ground of the middle column.
        t->Viewer.y = t->World->GetTerrainHeight(8, 8) + 1.6;
        // Everything meshed and uploaded: what every frame looks like once the world stands.
        const PresenterBudget generous{1 << 20, 1 << 20};
        for (int frame = 0; frame < 100000; ++frame) {
            t->Presenter->Present(t->World.get(), t->Viewer, DISTANCE, generous);
            const WorldPresenter::Readiness r = t->Presenter->ReadinessAround(t->Viewer, DISTANCE);
            if (t->Presenter->Stats().InFlight == 0 && r.Ready == r.Needed && frame > 2)
                break;
            std::this_thread::yield();
        }
        return t;
    }();
    return *terrain;
}

void BM_PresenterFrameWhenEverythingIsMeshed(benchmark::State& state) {
    Terrain& t = Generated();
    for (auto _ : state)
        t.Presenter->Present(t.World.get(), t.Viewer, DISTANCE, PresenterBudget{});
    state.counters["resident"] = t.Presenter->Stats().Resident;
    state.counters["loaded"] = static_cast<double>(t.World->ChunkCount());
}
BENCHMARK(BM_PresenterFrameWhenEverythingIsMeshed)->Unit(benchmark::kMicrosecond);

void BM_StartAreaReadiness(benchmark::State& state) {
    Terrain& t = Generated();
    int needed = 0;
    for (auto _ : state) {
        const WorldPresenter::Readiness r = t.Presenter->ReadinessAround(t.Viewer, DISTANCE);
        needed = r.Needed;
        benchmark::DoNotOptimize(r);
    }
    state.counters["needed"] = needed;
}
BENCHMARK(BM_StartAreaReadiness)->Unit(benchmark::kMicrosecond);

// The renderer's walk for one frame, looking around at the client's field of view with the fog
// at the visible distance; arg 0 is the frustum and fog alone (no chunk closed).
void BM_VisibleChunkWalk(benchmark::State& state) {
    Terrain& t = Generated();
    ChunkOcclusion open;
    ChunkOcclusion& occlusion = state.range(0) != 0 ? t.Store.Occlusion : open;
    const float fogEnd = static_cast<float>((DISTANCE + 1) * CHUNK_SIZE);
    std::vector<std::array<Vec4, 6>> views;
    for (int k = 0; k < 8; ++k) {
        Camera camera;
        camera.Yaw = 45.0f * static_cast<float>(k);
        camera.Pitch = k % 2 == 0 ? 20.0f : -5.0f;
        camera.FieldOfView = 70.0f;
        camera.Far = fogEnd + 32.0f;
        views.push_back(FrustumPlanesOf(camera.RotationOnlyViewProjection()));
    }
    std::vector<ChunkCoord> visible;
    std::size_t k = 0, listed = 0;
    for (auto _ : state) {
        occlusion.Walk(t.Viewer, views[k], fogEnd, visible);
        listed += visible.size();
        k = (k + 1) % views.size();
    }
    state.counters["chunks listed"] =
        static_cast<double>(listed) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_VisibleChunkWalk)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// What a mesh job adds on its worker for the walk: the flood fill of one chunk's open voxels.
void BM_FaceLinksOfOneChunk(benchmark::State& state) {
    Terrain& t = Generated();
    std::vector<std::unique_ptr<ChunkMeshInput>> inputs;
    for (int cy = 0; cy < WORLD_HEIGHT_CHUNKS; ++cy)
        inputs.push_back(std::make_unique<ChunkMeshInput>(
            ChunkMeshInput::FromChunk(*t.World->GetChunk(ChunkCoord{0, cy, 0}))));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChunkFaceLinks::Of(*inputs[i], *t.Kinds));
        i = (i + 1) % inputs.size();
    }
}
BENCHMARK(BM_FaceLinksOfOneChunk)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hm
