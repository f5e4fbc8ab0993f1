// A crowd of 100 walking models (players with armour and a held block, and every creature):
// posing them alone, writing their batch from ready poses, and both as one frame's work.
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/model/rig_library.h"
#include "platform/render/asset_manifest.h"
#include "platform/render/model_batch.h"
#include "platform/render/model_looks.h"
#include "platform/res/resources.h"
#include "platform/voxel/catalogue/voxel_kind.h"
#include "platform/voxel/items/item_definition.h"

namespace hm {
namespace {

// Times the two halves of drawing a crowd, posing and batching, apart and together. The benchmarks
// share one Crowd, built on first use, so its loading cost falls outside the timed loops. PoseAll
// moves each model's clock on and rewrites its pose in place; the batch then turns those poses
// into vertices. Clocks and poses carry over from one benchmark to the next.
constexpr int CROWD = 100;

// Models, Parameters and Clocks run in parallel: index i is the same model in all three. The draws
// point into Rigs and at Block, and Block points at Stone, so a filled Crowd must stay where it
// is.
struct Crowd {
    AssetManifest Manifest;
    RigLibrary Rigs;
    std::unique_ptr<ModelLooks> Looks;
    VoxelKind Stone;
    ItemDefinition Block;
    std::vector<ModelDraw> Models;
    std::vector<PoseParameters> Parameters;
    std::vector<PoseClock> Clocks;
};

Crowd& TheCrowd() {
    // Built once and never deleted, so the pointers held in the draws stay valid until the process
    // ends.
    static Crowd* crowd = [] {
        auto* c = new Crowd;
        const Resources resources = Resources::Default();
        c->Manifest = AssetManifest::Load(resources);
        std::vector<std::string> problems;
        c->Rigs = RigLibrary::Load(resources, problems);
        auto kinds = std::make_shared<MeshKindTable>();
        // Must equal the index given to kinds->Set below, which ties the held block to its cube
        // shape.
        c->Stone.Index = 1;
        MeshKind cube;
        cube.Shape = MeshShape::Cube;
        kinds->Set(1, cube);
        c->Looks = std::make_unique<ModelLooks>(c->Manifest, kinds);
        c->Block.voxelType = &c->Stone;
        const char* names[] = {"Player", "Zombie", "Skeleton", "Cow",
                               "Pig",    "Sheep",  "Chicken",  "Wolf"};
        for (int i = 0; i < CROWD; ++i) {
            ModelDraw draw;
            draw.RigData = c->Rigs.Find(names[i % 8]);
            // A grid of ten by ten, 2 apart; i / 10 is an integer division. Model 37 stands at x =
            // 14, z = 6.
            draw.World = glm::translate(Mat4(1.0f), Vec3(i % 10 * 2.0f, 64.0f, i / 10 * 2.0f));
            draw.SkinLayer =
                draw.RigData->Skin.empty() ? -1 : c->Looks->SkinLayer(draw.RigData->Skin);
            // Every eighth name is Player, so 13 of the 100 models carry the block and armour.
            if (i % 8 == 0) {
                draw.HeldItem = &c->Block;
                for (auto& piece : draw.Armor)
                    piece = ArmorLookOf("Iron");
            }
            PoseParameters p;
            p.Forward = 0.8f;
            p.IsWalk = true;
            p.IsAttack = i % 3 == 0;
            PoseClock clock;
            // Start times differ by up to 0.6 seconds, so the models are not all at the same point
            // of their walk.
            clock.Advance(p, draw.RigData->Poses, 0.1f * static_cast<float>(i % 7));
            // A first pose is stored here so that the batch benchmark has ready poses even when it
            // runs alone.
            draw.Pose = ComputePose(*draw.RigData, p, clock);
            c->Models.push_back(std::move(draw));
            c->Parameters.push_back(p);
            c->Clocks.push_back(clock);
        }
        return c;
    }();
    return *crowd;
}

void PoseAll(Crowd& c) {
    for (std::size_t i = 0; i < c.Models.size(); ++i) {
        c.Clocks[i].Advance(c.Parameters[i], c.Models[i].RigData->Poses, 1.0f / 60.0f);
        ComputePose(*c.Models[i].RigData, c.Parameters[i], c.Clocks[i], c.Models[i].Pose);
    }
}

void BM_Pose100Models(benchmark::State& state) {
    Crowd& c = TheCrowd();
    for (auto _ : state) {
        PoseAll(c);
        benchmark::DoNotOptimize(c.Models.back().Pose.Bones.data());
    }
    state.SetItemsProcessed(state.iterations() * CROWD);
}
BENCHMARK(BM_Pose100Models);

void BM_Batch100Models(benchmark::State& state) {
    Crowd& c = TheCrowd();
    ModelBatch batch(*c.Looks);
    batch.SetOrigin(Vec3(10.0f, 65.0f, 10.0f));
    for (auto _ : state) {
        // Without the clear, each iteration would add another 100 models to the last one's
        // vertices.
        batch.Clear();
        for (const ModelDraw& model : c.Models)
            batch.AddModel(model);
        benchmark::DoNotOptimize(batch.Vertices().data());
    }
    // Read after the loop, so it is the size of the last iteration's batch, not a sum.
    state.counters["vertices"] = static_cast<double>(batch.Vertices().size());
    state.SetItemsProcessed(state.iterations() * CROWD);
}
BENCHMARK(BM_Batch100Models);

void BM_PoseAndBatch100Models(benchmark::State& state) {
    Crowd& c = TheCrowd();
    ModelBatch batch(*c.Looks);
    for (auto _ : state) {
        PoseAll(c);
        batch.Clear();
        for (const ModelDraw& model : c.Models)
            batch.AddModel(model);
        benchmark::DoNotOptimize(batch.Vertices().data());
    }
    // Counts models, not frames, so the reported rate is models per second.
    state.SetItemsProcessed(state.iterations() * CROWD);
}
BENCHMARK(BM_PoseAndBatch100Models);

} // namespace
} // namespace hm
BENCHMARK_MAIN();
